/*
 * Tests siparisBakiyesiniSepeteEkle. After a confirmation question, it writes one basket line and
 * one cancellation row into tb_siparisbakiyeislem for an order-balance line. The fixture seeds
 * product B1 and a line of 7 units for one order. The tests cover the success path, three refusals
 * that must write nothing, and a race in which another line for B1 appears between the function's
 * existence check and its write.
 */
#include "SepetFixture.h"
#include "basket/SiparisBakiyeSepet.h"
#include "db/Connection.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace basket;
using sepettest::SepetVeritabani;

namespace {

class SiparisBakiyeTest : public ::testing::Test {
protected:
    // B1 has a minimum of 5 and a box of 12. The quantity 7 is not a multiple of 12, so the
    // success test can show that these rules are skipped on this path.
    void SetUp() override { v.urunEkle({.kod = QStringLiteral("B1"), .listeFiat = 10, .min = 5, .koli = 12}); }
    // Counts every cancellation row. Each refusal must leave this at 0.
    int iptalSayisi() { return v.deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisbakiyeislem")).toInt(); }

    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
    // Order number, stock code and the remaining quantity 7 that becomes the line's quantity.
    const SiparisBakiyeSatiri satir{QStringLiteral("SIP000000000123"), QStringLiteral("B1"), 7};
};

TEST_F(SiparisBakiyeTest, WritesTheCancellationAndTheLine)
{
    // Queues one "yes" for the confirmation question.
    host->answer({true});
    // The fixed date makes islem_tarih comparable exactly. The fourth argument is the flag that
    // the refusal table calls listeDolu; passing false there refuses.
    ASSERT_TRUE(siparisBakiyesiniSepeteEkle(*v.conn, SepetVeritabani::plasiyer(), satir, true, QDate(2024, 3, 5)));
    EXPECT_EQ(host->texts(), (QStringList{mesaj::bakiyeSepeteOnay, QStringLiteral("Sipariş Bakiyesi B1 Kodlu stok 7 adet olarak eklendi")}));
    EXPECT_EQ(host->messages.last().kind, 0);

    // No minimum (5) or box (12) rule on this path.
    const auto s = v.satir(QStringLiteral("C001"), QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(s.miktar, 7);
    EXPECT_EQ(s.spNot, QStringLiteral("Sipariş Bakiyeden"));
    // The line is stamped with the acting user P01, not with the customer C001.
    EXPECT_EQ(s.kayitId, QStringLiteral("P01"));
    EXPECT_DOUBLE_EQ(s.cepIsk, 0);

    QSqlQuery q(v.conn->qt());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum, ACIKLAMA, "
                                      "KAYITID, TERMINALNO FROM tb_siparisbakiyeislem")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("C001"));
    // The date is stored with a midnight time part.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("B1"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("SIP000000000123"));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 7);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("IPTAL"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("Sepete eklendi."));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("P01"));
    EXPECT_EQ(q.value(9).toInt(), 1);
    // Exactly one cancellation row per successful add.
    EXPECT_FALSE(q.next());
}

TEST_F(SiparisBakiyeTest, RefusalsWriteNothing)
{
    // Each case gives a trace name, whether B1 is already in the basket, the queued answers, the
    // list flag and the expected message texts.
    struct Case {
        const char* ad;
        bool sepetteVar;
        std::initializer_list<bool> cevap;
        bool listeDolu;
        QStringList mesajlar;
    } cases[] = {
        {"zaten_sepette", true, {true}, true, {mesaj::bakiyeZatenSepette}},
        {"hayir", false, {false}, true, {mesaj::bakiyeSepeteOnay}},
        {"liste_bos", false, {true}, false, {mesaj::bakiyeSepeteOnay}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        // The cases share one fixture, so each one starts from an empty basket.
        v.calistir(QStringLiteral("DELETE FROM tb_sepet"));
        if (c.sepetteVar)
            v.calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('C001', 'B1', 2)"));
        // Clears recorded messages so texts() sees only this case.
        host->clear();
        host->answer(c.cevap);
        EXPECT_FALSE(siparisBakiyesiniSepeteEkle(*v.conn, SepetVeritabani::musteri(), satir, c.listeDolu));
        EXPECT_EQ(host->texts(), c.mesajlar);
        EXPECT_EQ(iptalSayisi(), 0);
        // A line that existed before the call keeps its row, and a refused case adds none.
        EXPECT_EQ(v.satirSayisi(), c.sepetteVar ? 1 : 0);
        // Drops any answer no question consumed, so it cannot be served to the next case.
        host->answers.clear();
    }
}

TEST_F(SiparisBakiyeTest, LineAddedByAnotherUserAfterTheCheck)
{
    // Someone else puts the product into the basket between the check and the write: neither
    // the cancellation nor a second line is written, and the other line keeps its quantity.
    struct Araya : testsupport::RecordingDialogHost {
        SepetVeritabani* v = nullptr;
        bool sorguSor(const QString& t) override
        {
            v->calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('C001', 'B1', 2)"));
            messages << Message{t, SorguKind};
            return true;
        }
    };
    auto h = std::make_shared<Araya>();
    h->v = &v;
    // Replaces the host for this call only. It is reset at 100 so later code does not reach this
    // one.
    common::setDialogHost(h);
    EXPECT_FALSE(siparisBakiyesiniSepeteEkle(*v.conn, SepetVeritabani::musteri(), satir, true));
    common::setDialogHost(nullptr);
    // The second text shows that the function checks again after the question and reports the line
    // as already present.
    EXPECT_EQ(h->texts(), (QStringList{mesaj::bakiyeSepeteOnay, mesaj::bakiyeZatenSepette}));
    EXPECT_EQ(iptalSayisi(), 0);
    EXPECT_EQ(v.satirSayisi(), 1);
    // The competing quantity 2 is not overwritten with 7.
    EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("B1")).miktar, 2);
}

} // namespace
