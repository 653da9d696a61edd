/*
 * Reads and maintains one order of the program's own order tables: the header, the lines, the
 * representatives, the customer's ERP balance and a margin grade. When a line is changed, the line
 * editor calls kalemGuncelle or kalemSil, then toplamlariYenile, which reads the lines back, has
 * toplamlariHesapla recompute every header amount and writes them to the header. Amounts are read
 * through ondalik and computed as Ondalik decimals, and are turned back into doubles only when
 * bound for writing. Approval and deletion change only header flags, each in its own transaction.
 */
#include "SiparisDetay.h"

#include "db/Connection.h"
#include "session/Properties.h"

namespace orders {

using basket::Ondalik;

namespace {

// Fields arrive as doubles from the embedded engine and may arrive as decimal text over ODBC.
Ondalik ondalik(const db::Value& v)
{
    // A null field reads as zero, so a missing sum or discount adds nothing.
    if (v.isNull())
        return {};
    // Text that Ondalik::parse rejects is not treated as zero; it falls through to the double
    // conversion below.
    if (v.variant().typeId() == QMetaType::QString)
        if (auto p = Ondalik::parse(v.toString()))
            return *p;
    return Ondalik::fromDouble(v.toDouble());
}

// Built once on first use and shared by yuzde and the margin formula.
const Ondalik& yuz()
{
    static const Ondalik y = Ondalik::tamsayi(100);
    return y;
}

// x / 100; a percentage with up to 22 decimals stays exact.
Ondalik yuzde(const Ondalik& x)
{
    // The dereference relies on the divisor being the constant 100, which is never zero.
    return *Ondalik::bol(x, yuz(), Ondalik::kEnBuyukOlcek);
}

// The share a discount leaves of an amount, e.g. 15 gives 0.85; a zero or null rate gives 1.
Ondalik kalan(const Ondalik& oran)
{
    return Ondalik::tamsayi(1) - yuzde(oran);
}

} // namespace

// Copies each flag of SiparisDetayAyarlari from the session properties, so the window does not
// keep a reference to them.
SiparisDetayAyarlari siparisDetayAyarlari(const session::TProperties& p)
{
    SiparisDetayAyarlari a;
    a.IsPrintCheck = p.IsPrintCheck;
    a.SeriNo = p.SeriNo;
    a.MuhasebeOnay = p.MuhasebeOnay;
    a.IsPlasiyerChange = p.IsPlasiyerChange;
    a.SiparisDegisim = p.SiparisDegisim;
    a.SiparisIskontoDegistiremesin = p.SiparisIskontoDegistiremesin;
    a.Yaslandirma = p.Yaslandirma;
    return a;
}

// ISKOSUL is 1 when the customer card has a non-empty condition code. satir_isk is the order's
// total discount minus the three general discount amounts, and aratoplam is the gross total minus
// the discount. The header is joined to tb_carisabit on the customer code, so an order whose
// customer has no card row returns no row.
QStringList siparisUstSorgusu()
{
    return {
        QStringLiteral("select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
                       "ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,"
                       "tb_siparis.kosul_kodu,ISNAKLIYE,"),
        QStringLiteral("tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,"
                       "CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,"),
        QStringLiteral("(tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis."
                       "iskonto) as aratoplam,"),
        QStringLiteral("kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o"),
        QStringLiteral(",genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where "
                       "siparis_no=:siparis_no"),
        QStringLiteral("and tb_siparis.cari_kodu=tb_carisabit.cari_kod"),
    };
}

db::ResultSet siparisUstu(db::Connection& c, int siparisNo)
{
    db::Query q = c.query(siparisUstSorgusu());
    q.bind(QStringLiteral("siparis_no"), siparisNo).exec();
    return q.readAll();
}

db::ResultSet siparisKalemleri(db::Connection& c, int siparisNo)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    q.bind(QStringLiteral("siparis_no"), siparisNo).exec();
    return q.readAll();
}

db::ResultSet plasiyerler(db::Connection& c)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_GetPlasiyer"));
    q.exec();
    return q.readAll();
}

// Negative sums are shown as 0, and both sums are rounded to two decimals before the balance is
// taken. With no ledger rows, all three values stay zero.
CariBakiye cariBakiye(db::Connection& c, const QString& kayitCariKodu)
{
    db::Query q = c.query(QStringList{
        QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "),
        QStringLiteral(",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "),
        QStringLiteral(" from tblcahar where cari_kod=:cari_kod")});
    q.bind(QStringLiteral("cari_kod"), kayitCariKodu).exec();
    CariBakiye b;
    if (q.next()) {
        b.borc = ondalik(q.value(QStringLiteral("TBORC"))).yuvarla(2);
        b.alacak = ondalik(q.value(QStringLiteral("TALACAK"))).yuvarla(2);
    }
    // The sign is dropped, so a debit of 150 against a credit of 200 and the reverse both show a
    // balance of 50.
    const Ondalik fark = b.borc - b.alacak;
    b.bakiye = fark.negatifMi() ? -fark : fark;
    return b;
}

std::optional<Ondalik> marjYuzdesi(const Ondalik& netToplam, const Ondalik& alisToplam)
{
    // A zero or negative net total would make the division meaningless, so no margin is returned.
    if (netToplam <= Ondalik())
        return std::nullopt;
    return Ondalik::bol((netToplam - alisToplam) * yuz(), netToplam, 20);
}

QString marjPuani(const Ondalik& netToplam, const Ondalik& alisToplam)
{
    // Each step is an upper bound, checked in order, with the bound itself included. Example: net
    // 200 and purchase 180 give (20 × 100) / 200 = 10, which fails the 5 step and meets the 10
    // step, so the grade is F. A margin above 30 gets A, and a margin of zero or less gets H.
    const std::optional<Ondalik> m = marjYuzdesi(netToplam, alisToplam);
    if (!m || *m <= Ondalik())
        return QStringLiteral("H");
    static const struct {
        int sinir;
        const char* puan;
    } basamaklar[] = {{5, "G"}, {10, "F"}, {15, "E"}, {20, "D"}, {25, "C"}, {30, "B"}};
    for (const auto& b : basamaklar)
        if (*m <= Ondalik::tamsayi(b.sinir))
            return QString::fromLatin1(b.puan);
    return QStringLiteral("A");
}

QString siparisPuani(db::Connection& c, int siparisNo)
{
    db::Query q = c.query(QStringList{
        QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from "
                       "tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no "),
        QStringLiteral("and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu")});
    q.bind(QStringLiteral("siparis_no"), siparisNo).exec();
    // Without a row, and also with null sums, the net total is zero, so the grade is H.
    if (!q.next())
        return marjPuani({}, {});
    // The sums are binary on the server; six decimals keep an exact 5 % from reading as 5.0000000001.
    return marjPuani(ondalik(q.value(QStringLiteral("nettoplam"))).yuvarla(6),
                     ondalik(q.value(QStringLiteral("alistoplam"))).yuvarla(6));
}

Ondalik genelIskontoCarpani(const Ondalik& o1, const Ondalik& o2, const Ondalik& o3)
{
    return kalan(o1) * kalan(o2) * kalan(o3);
}

SiparisToplamlari toplamlariHesapla(const QList<KalemTutari>& kalemler, const Ondalik& o1, const Ondalik& o2,
                                    const Ondalik& o3)
{
    // The sums are kept unrounded across all lines and rounded to the kuruş only at the end.
    // Example: one line of 2 × 50 with isk1 10 and o1 10 gives L 0.9 and F 0.9. The discount is
    // 100 × (1 − 0.81) = 19, VAT at 20 is 100 × 0.81 × 0.2 = 16.2, the line discount is 10 and the
    // grand total is 97.2.
    SiparisToplamlari t;
    t.F = genelIskontoCarpani(o1, o2, o3);
    const Ondalik bir = Ondalik::tamsayi(1);
    Ondalik brut, iskonto, kdv, satir;
    for (const KalemTutari& k : kalemler) {
        // L is what the six line discounts leave, applied one after another rather than added,
        // e.g. 10 and 10 leave 0.81 and not 0.8.
        Ondalik L = bir;
        for (const Ondalik& i : k.isk)
            L = (L * kalan(i));
        const Ondalik tutar = k.miktar * k.brutfiyat;
        brut = brut + tutar;
        // The total discount covers both the line discounts and the general discounts, since F × L
        // is what is left after all of them.
        iskonto = iskonto + tutar * (bir - t.F * L);
        kdv = kdv + tutar * t.F * L * yuzde(k.kdvOrani);
        satir = satir + tutar * (bir - L);
    }
    t.brutToplam = basket::paraYuvarla(brut);
    t.iskonto = basket::paraYuvarla(iskonto);
    t.kdv = basket::paraYuvarla(kdv);
    t.satirIskonto = basket::paraYuvarla(satir);
    // Built from the already rounded parts, so it matches the figures written next to it on the
    // header.
    t.genelToplam = t.brutToplam - t.iskonto + t.kdv;
    // The general discounts apply to the amount after line discounts, each on what the previous
    // one left. With S 90 and o1 10, genelIsk1t is 9 and o2 would apply to 81.
    const Ondalik S = t.brutToplam - t.satirIskonto;
    t.genelIsk1t = basket::paraYuvarla(yuzde(o1) * S);
    t.genelIsk2t = basket::paraYuvarla(yuzde(o2) * (S - t.genelIsk1t));
    t.genelIsk3t = basket::paraYuvarla(yuzde(o3) * (S - t.genelIsk1t - t.genelIsk2t));
    return t;
}

// The reads and the header update share one transaction.
SiparisToplamlari toplamlariYenile(db::Connection& c, int siparisNo, const QString& cariKodu)
{
    db::Transaction tx(c);
    db::Query u = c.query(QStringLiteral(
            "SELECT genel_isk1o, genel_isk2o, genel_isk3o FROM tb_siparis WHERE siparis_no=:siparis_no"));
    u.bind(QStringLiteral("siparis_no"), siparisNo).exec();
    Ondalik o[3];
    // Without a header row, all three general discounts stay zero.
    if (u.next())
        for (int i = 0; i < 3; ++i)
            o[i] = ondalik(u.value(i));

    // Lines are selected by both customer and order number, so lines stored under another customer
    // code are not counted.
    db::Query q = c.query(QStringList{
        QStringLiteral("SELECT brutfiyat, miktar, isk1, isk2, isk3, isk4, isk5, isk6, kdv_orani"),
        QStringLiteral(" from tb_siparisdetay"),
        QStringLiteral("WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no")});
    q.bind(QStringLiteral("cari_kodu"), cariKodu).bind(QStringLiteral("siparis_no"), siparisNo).exec();
    QList<KalemTutari> kalemler;
    while (q.next()) {
        KalemTutari k;
        k.brutfiyat = ondalik(q.value(QStringLiteral("brutfiyat")));
        k.miktar = ondalik(q.value(QStringLiteral("miktar")));
        k.kdvOrani = ondalik(q.value(QStringLiteral("kdv_orani")));
        for (int i = 0; i < 6; ++i)
            k.isk[i] = ondalik(q.value(QStringLiteral("isk%1").arg(i + 1)));
        kalemler << k;
    }
    const SiparisToplamlari t = toplamlariHesapla(kalemler, o[0], o[1], o[2]);

    // satirIskonto and F are not written; the header query derives satir_isk from the stored
    // discount totals.
    db::Query w = c.query(QStringList{
        QStringLiteral("update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,genel_toplam=:genel_toplam,"
                       "iskonto=:iskonto,"),
        QStringLiteral("genel_isk1t=:genel_isk1t,genel_isk2t=:genel_isk2t,genel_isk3t=:genel_isk3t"),
        QStringLiteral("where siparis_no=:siparis_no")});
    w.bind(QStringLiteral("brut_toplam"), t.brutToplam.toDouble())
        .bind(QStringLiteral("kdv"), t.kdv.toDouble())
        .bind(QStringLiteral("genel_toplam"), t.genelToplam.toDouble())
        .bind(QStringLiteral("iskonto"), t.iskonto.toDouble())
        .bind(QStringLiteral("genel_isk1t"), t.genelIsk1t.toDouble())
        .bind(QStringLiteral("genel_isk2t"), t.genelIsk2t.toDouble())
        .bind(QStringLiteral("genel_isk3t"), t.genelIsk3t.toDouble())
        .bind(QStringLiteral("siparis_no"), siparisNo)
        .exec();
    tx.commit();
    return t;
}

void kalemGuncelle(db::Connection& c, const KalemDegisikligi& d)
{
    db::Transaction tx(c);
    db::Query q = c.query(QStringList{QStringLiteral("update  tb_siparisdetay set"), QStringLiteral("miktar=:miktar,"),
                                      QStringLiteral("ISK1 =:ISK1,"), QStringLiteral("ISK2 =:ISK2,"),
                                      QStringLiteral("ISK3 =:ISK3,"), QStringLiteral("ISK4 =:ISK4,"),
                                      QStringLiteral("ISK5 =:ISK5,"), QStringLiteral("ISK6 =:ISK6"),
                                      QStringLiteral("where"), QStringLiteral("inckeyno =:inckeyno")});
    // The quantity and the discounts are bound as doubles, exactly as the editor supplied them.
    q.bind(QStringLiteral("miktar"), d.miktar);
    for (int i = 0; i < 6; ++i)
        q.bind(QStringLiteral("ISK%1").arg(i + 1), d.isk[i]);
    q.bind(QStringLiteral("inckeyno"), d.inckeyno).exec();
    tx.commit();
}

void kalemSil(db::Connection& c, qlonglong inckeyno)
{
    db::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"),
              {{QStringLiteral("inckeyno"), inckeyno}});
    tx.commit();
}

void muhasebeOnayla(db::Connection& c, int siparisNo, const QString& onaylayan)
{
    db::Transaction tx(c);
    // Only the flag and the approver are written; the checks before approving are left to the
    // caller.
    c.execute(QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where siparis_no=:siparis_no"),
              {{QStringLiteral("onaylayan"), onaylayan}, {QStringLiteral("siparis_no"), siparisNo}});
    tx.commit();
}

void siparisSil(db::Connection& c, int siparisNo, const QString& onaylayan)
{
    db::Transaction tx(c);
    // Sets the deleted mark 'S', the user and the server's own time in the approval columns, so
    // the order remains readable.
    c.execute(QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() where "
                             "siparis_no=:siparis_no"),
              {{QStringLiteral("ONAYLAYAN"), onaylayan}, {QStringLiteral("siparis_no"), siparisNo}});
    tx.commit();
}

} // namespace orders
