// The average due-date calculator against hand-computed cases.
#include "accounts/VadeHesabi.h"

#include <QDate>
#include <gtest/gtest.h>

using accounts::VadeHesabi;
using basket::Ondalik;

namespace {

// The result of Ondalik::parse is dereferenced without a check, so each literal handed to od must
// be one that parse accepts; the cases use plain digits with an optional minus sign and a dot
// before the cents.
Ondalik od(const char* s)
{
    return *Ondalik::parse(QString::fromLatin1(s));
}
// Parses "yyyy-MM-dd" only. It is called just for Ekle and Baz steps and for expected dates, which
// always fill tarih, so it never receives the nullptr left in Sil steps.
QDate t(const char* s)
{
    return QDate::fromString(QString::fromLatin1(s), Qt::ISODate);
}

// One step replayed against the calculator: tur picks the method called in the loop below, and
// only the fields that kind of step needs are read.
struct Islem {
    // Ekle adds an entry, Sil removes a row, Baz moves the base date and Ac reopens the table.
    enum Tur { Ekle, Sil, Baz, Ac } tur;
    const char* tarih = nullptr;  // due date (Ekle) or new base (Baz)
    const char* tutar = nullptr;  // Ekle
    // Zero-based row index passed to sil; the cases also use indexes past the end and -1 to check
    // that nothing changes.
    int satir = 0;                // Sil
};
// Expected state of one row after the replay: no is the entry number, toplam the running total up
// to this row, gun the running weighted average in days from the base and ortVade the base date
// plus gun.
struct Satir {
    int no;
    const char* toplam;
    int gun;
    const char* ortVade;
};
// One named case: the base date, the steps to replay, the rows expected afterwards and the
// expected result boxes.
struct Durum {
    const char* ad;
    const char* baz;
    QList<Islem> islemler;
    QList<Satir> satirlar;
    // The result boxes afterwards.
    const char* toplam;
    int ortGun;
    const char* ortVade;
    // Expected entry counter. Sil and Ac do not reset it, which is why the reopened table's only
    // row carries number 2.
    int sayac;
};

TEST(VadeHesabi, HandComputedCases)
{
    // Every expected toplam is written as toString renders it, with trailing zeros dropped, so an
    // entry of "0.50" is expected as "0.5".
    const QList<Durum> durumlar{
        // 1 000 × 30 + 3 000 × 60 = 210 000 over 4 000: 52.5 goes to the even 52.
        {"two rows, a half rounds to even", "2026-03-01",
         {{Islem::Ekle, "2026-03-31", "1000"}, {Islem::Ekle, "2026-04-30", "3000"}},
         {{1, "1000", 30, "2026-03-31"}, {2, "4000", 52, "2026-04-22"}},
         "4000", 52, "2026-04-22", 2},
        // 53.5 goes up to 54: it is rounding, not cutting.
        {"a half rounds up to an even neighbour", "2026-01-01",
         {{Islem::Ekle, "2026-02-23", "100"}, {Islem::Ekle, "2026-02-24", "100"}},
         {{1, "100", 53, "2026-02-23"}, {2, "200", 54, "2026-02-24"}},
         "200", 54, "2026-02-24", 2},
        {"single row with cents", "2026-01-10",
         {{Islem::Ekle, "2026-02-09", "250.75"}},
         {{1, "250.75", 30, "2026-02-09"}},
         "250.75", 30, "2026-02-09", 1},
        {"due on the base date", "2026-06-15",
         {{Islem::Ekle, "2026-06-15", "0.01"}},
         {{1, "0.01", 0, "2026-06-15"}},
         "0.01", 0, "2026-06-15", 1},
        // Amounts of 0 or less add nothing and take no entry number.
        {"an amount of 0 or less adds nothing", "2026-03-01",
         {{Islem::Ekle, "2026-03-31", "0"}, {Islem::Ekle, "2026-03-31", "-5"}, {Islem::Ekle, "2026-03-11", "10"},
          {Islem::Ekle, "2026-12-31", "0.00"}},
         {{1, "10", 10, "2026-03-11"}},
         "10", 10, "2026-03-11", 1},
        // −30 × 100 − 5 × 300 = −4 500 over 400: −11.25 → −11, eleven days before the base.
        {"base date after the due dates", "2026-05-01",
         {{Islem::Ekle, "2026-04-01", "100"}, {Islem::Ekle, "2026-04-26", "300"}},
         {{1, "100", -30, "2026-04-01"}, {2, "400", -11, "2026-04-20"}},
         "400", -11, "2026-04-20", 2},
        // −1.5 goes to the even −2, not towards zero.
        {"a negative half rounds to even", "2026-05-01",
         {{Islem::Ekle, "2026-04-30", "100"}, {Islem::Ekle, "2026-04-29", "100"}},
         {{1, "100", -1, "2026-04-30"}, {2, "200", -2, "2026-04-29"}},
         "200", -2, "2026-04-29", 2},
        // The result boxes keep the last values; the next entry starts from an empty sum.
        {"deleting the only row", "2026-03-01",
         {{Islem::Ekle, "2026-03-21", "500"}, {Islem::Sil, nullptr, nullptr, 0}},
         {},
         "500", 20, "2026-03-21", 1},
        {"after the only row is deleted the sums start again", "2026-03-01",
         {{Islem::Ekle, "2026-03-21", "500"}, {Islem::Sil, nullptr, nullptr, 0}, {Islem::Ekle, "2026-03-06", "70"}},
         {{2, "70", 5, "2026-03-06"}},
         "70", 5, "2026-03-06", 2},
        // 1 000 × 30 + 2 000 × 10 = 50 000 over 3 000: 16.67 → 17.
        {"deleting a middle row recomputes the rest", "2026-03-01",
         {{Islem::Ekle, "2026-03-31", "1000"}, {Islem::Ekle, "2026-04-30", "3000"}, {Islem::Ekle, "2026-03-11", "2000"},
          {Islem::Sil, nullptr, nullptr, 1}},
         {{1, "1000", 30, "2026-03-31"}, {3, "3000", 17, "2026-03-18"}},
         "3000", 17, "2026-03-18", 3},
        {"deleting a row that is not there changes nothing", "2026-03-01",
         {{Islem::Ekle, "2026-03-31", "1000"}, {Islem::Sil, nullptr, nullptr, 1}, {Islem::Sil, nullptr, nullptr, -1}},
         {{1, "1000", 30, "2026-03-31"}},
         "1000", 30, "2026-03-31", 1},
        // One day later: 29 × 1 000 + 59 × 3 000 = 206 000 over 4 000 = 51.5 → 52 from 2 March,
        // 23 April; shifting the old result by a day would give 21 April.
        {"a new base recomputes every row", "2026-03-01",
         {{Islem::Ekle, "2026-03-31", "1000"}, {Islem::Ekle, "2026-04-30", "3000"}, {Islem::Baz, "2026-03-02"}},
         {{1, "1000", 29, "2026-03-31"}, {2, "4000", 52, "2026-04-23"}},
         "4000", 52, "2026-04-23", 2},
        // −40 × 1 000 − 10 × 3 000 = −70 000 over 4 000 = −17.5 → −18.
        {"a base after every due date", "2026-03-01",
         {{Islem::Ekle, "2026-03-31", "1000"}, {Islem::Ekle, "2026-04-30", "3000"}, {Islem::Baz, "2026-05-10"}},
         {{1, "1000", -40, "2026-03-31"}, {2, "4000", -18, "2026-04-22"}},
         "4000", -18, "2026-04-22", 2},
        // Emptying the table: T and A back to 0, the counter goes on.
        {"reopening the table", "2026-03-01",
         {{Islem::Ekle, "2026-03-31", "1000"}, {Islem::Ac}, {Islem::Ekle, "2026-03-03", "0.50"}},
         {{2, "0.5", 2, "2026-03-03"}},
         "0.5", 2, "2026-03-03", 2},
        // Amounts with cents weigh exactly: 0.10 × 1 + 0.20 × 2 = 0.50 over 0.30 → 1.67 → 2.
        {"cents weigh exactly", "2026-03-01",
         {{Islem::Ekle, "2026-03-02", "0.10"}, {Islem::Ekle, "2026-03-03", "0.20"}, {Islem::Ekle, "2026-03-01", "0.20"}},
         {{1, "0.1", 1, "2026-03-02"}, {2, "0.3", 2, "2026-03-03"}, {3, "0.5", 1, "2026-03-02"}},
         "0.5", 1, "2026-03-02", 3},
    };
    // Each case builds its own calculator, so no state carries over from one case to the next.
    for (const Durum& d : durumlar) {
        // Names the case in any failure message, because all the cases run inside one test.
        SCOPED_TRACE(d.ad);
        VadeHesabi h(t(d.baz));
        // Every case starts from an opened, empty table before its steps run.
        h.ac();
        for (const Islem& i : d.islemler) {
            switch (i.tur) {
            case Islem::Ekle: h.ekle(t(i.tarih), od(i.tutar)); break;
            case Islem::Sil: h.sil(i.satir); break;
            case Islem::Baz: h.bazDegistir(t(i.tarih)); break;
            case Islem::Ac: h.ac(); break;
            }
        }
        // ASSERT stops the whole test on a row-count mismatch, so the indexing below never goes
        // out of range; any cases after a failing one are not run.
        ASSERT_EQ(h.satirlar().size(), d.satirlar.size());
        for (int r = 0; r < d.satirlar.size(); ++r) {
            SCOPED_TRACE(r);
            const auto& s = h.satirlar()[r];
            EXPECT_EQ(s.INC_KEYNO, d.satirlar[r].no);
            // VD_TOPLAM is compared through its text form, so the check covers exact decimal
            // digits rather than a rounded double.
            EXPECT_EQ(s.VD_TOPLAM.toString(), QString::fromLatin1(d.satirlar[r].toplam));
            EXPECT_EQ(s.VD_GUN, d.satirlar[r].gun);
            EXPECT_EQ(s.VD_ORTVADE, t(d.satirlar[r].ortVade));
        }
        // The result boxes are public members read directly, not through accessors.
        EXPECT_EQ(h.toplam.toString(), QString::fromLatin1(d.toplam));
        EXPECT_EQ(h.ortGun, d.ortGun);
        EXPECT_EQ(h.ortVade, t(d.ortVade));
        EXPECT_EQ(h.sayac(), d.sayac);
    }
}

// Checks the return values of ekle and sil directly, without going through a replayed case.
TEST(VadeHesabi, ZeroOrNegativeAmountIsRefusedAndEmptyTableHasNoSums)
{
    VadeHesabi h(t("2026-03-01"));
    h.ac();
    // A default-constructed Ondalik is refused, just as a negative amount of one cent is.
    EXPECT_FALSE(h.ekle(t("2026-03-31"), Ondalik()));
    EXPECT_FALSE(h.ekle(t("2026-03-31"), od("-0.01")));
    EXPECT_TRUE(h.ekle(t("2026-03-31"), od("0.01")));
    // sil(0) succeeds while one row exists; after that the table is empty and the same index is
    // refused.
    EXPECT_TRUE(h.sil(0));
    EXPECT_FALSE(h.sil(0));
    // Once the only row is gone, both T() and A() report zero.
    EXPECT_TRUE(h.T().sifirMi());
    EXPECT_TRUE(h.A().sifirMi());
}

} // namespace
