/*
 * Defines the lookup guides (title, source view, columns with header and width, sort) and turns
 * one into a parameterised SELECT. The expected order is: rehberTanimi picks a definition,
 * kisitlar wraps extra SQL pieces, rehberSorgusu builds the lines and named values from the typed
 * filters, and rehberAra binds them and reads every row. The sources end in "where 1=1" so each
 * filter or restriction can be appended starting with " and".
 */
#include "Rehber.h"

#include "common/Utils.h"
#include "db/Connection.h"

#include <QHash>

namespace products {

namespace {
// Converts the literals from UTF-8 so Turkish headers such as "İlçe" display correctly.
RehberKolonu k(const char* alan, const char* baslik, int genislik)
{
    return RehberKolonu{QString::fromUtf8(alan), QString::fromUtf8(baslik), genislik};
}
} // namespace

const RehberTanimi& rehberTanimi(TRehberListType tur)
{
    // Built once on the first call as a function-local static, then shared by every later lookup.
    static const QHash<int, RehberTanimi> tablo = [] {
        QHash<int, RehberTanimi> t;
        t[rbCari] = {QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARIBAKIYE where 1=1"), QStringLiteral("cari_kod"),
                     {k("cari_kod", "Cari Kodu", 120), k("cari_isim", "Cari İsim", 200), k("tel1", "Telefon", 80),
                      k("il", "İl", 80), k("ilce", "İlçe", 80), k("BAKIYE_R", "Bakiye", 100),
                      k("PLASIYER_KODU", "Pls Kodu", 60), k("Kosul_Kodu", "Koşul Kodu", 60), k("GRUBU", "Grup Kodu", 60)},
                     QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 1080};
        t[rbStok] = {QStringLiteral("Stok Rehber"), QStringLiteral("vw_liste where 1=1"), QStringLiteral("stok_kodu"),
                     {k("stok_kodu", "Stok Kodu", 80), k("stok_adi", "Stok Adı", 200), k("grup_kodu", "Grup Kodu", 80),
                      k("kod_1", "Kod 1", 80), k("kod_2", "Kod 2", 80)},
                     QStringLiteral("stok_kodu"), QString(), 800};
        // Both open-basket guides for sales reps read vw_pls_aciksepet; they differ only in title,
        // column widths and total width.
        t[rbPlsAcikSepet] = {QStringLiteral("Plasiyer Açık Sepet Rehberi"), QStringLiteral("vw_pls_aciksepet where 1=1"),
                             QStringLiteral("cari_kodu"),
                             {k("cari_kodu", "Cari Kod", 100), k("cari_isim", "Cari İsim", 400), k("ilce", "ilçe", 100),
                              k("il", "İl", 100), k("PLASIYER_KODU", "Pls Kodu", 40), k("KALEMADET", "Adedi", 40),
                              k("TUTAR", "Tutarı", 60)},
                             QStringLiteral("cari_kodu"), QString(), 1100};
        t[rbTumAcikSepet] = {QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"), QStringLiteral("vw_pls_aciksepet where 1=1"),
                             QStringLiteral("cari_kodu"),
                             {k("cari_kodu", "Cari Kod", 80), k("cari_isim", "Cari İsim", 300), k("ilce", "ilçe", 100),
                              k("il", "İl", 100), k("PLASIYER_KODU", "Pls Kodu", 40), k("KALEMADET", "Adedi", 40),
                              k("TUTAR", "Tutarı", 60)},
                             QStringLiteral("cari_kodu"), QString(), 950};
        t[rbMusteriAcikSepet] = {QStringLiteral("Tüm Açık Sepet Rehberi"), QStringLiteral("vw_musteri_aciksepet where 1=1"),
                                 QStringLiteral("cari_kodu"),
                                 {k("cari_kodu", "Cari Kod", 80), k("cari_isim", "Cari İsim", 300), k("ilce", "ilçe", 100),
                                  k("il", "İl", 100), k("PLASIYER_KODU", "Pls Kodu", 60), k("GRUBU", "Grup Kodu", 60),
                                  k("KAYITTARIH", "Son Ekleme", 80), k("KALEMADET", "Adedi", 40), k("TUTAR", "Tutarı", 70)},
                                 QStringLiteral("cari_kodu"), QString(), 1120};
        // The two order guides sort newest first by date.
        t[rbBekleyenSip] = {QStringLiteral("Bekleyen Sipariş Rehberi"), QStringLiteral("VW_SIPARIS_TESLIM where 1=1"),
                            QStringLiteral("sipno"),
                            {k("sipno", "Sipariş No", 120), k("cari_kod", "Cari Kodu", 100), k("cari_isim", "Cari İsim", 220),
                             k("Tarih", "Tarih", 100)},
                            QStringLiteral("TARIH DESC"), QStringLiteral("Tarih"), 700};
        t[rbMusteriSiparis] = {QStringLiteral("Müşteri Sipariş Rehberi"), QStringLiteral("VW_MUSTERI_SIPARIS where 1=1"),
                               QStringLiteral("FATIRS_NO"),
                               {k("FATIRS_NO", "Sipariş No", 120), k("CARI_KOD", "Cari Kodu", 100),
                                k("CARI_ISIM", "Cari İsim", 220), k("TARIH", "Tarih", 100)},
                               QStringLiteral("TARIH DESC"), QStringLiteral("TARIH"), 700};
        // Shares vw_liste with the stock guide and adds the MUADIL_GRUP column.
        t[rbMuadil] = {QStringLiteral("Muadil Rehberi"), QStringLiteral("vw_liste where 1=1"), QStringLiteral("MUADIL_GRUP"),
                       {k("stok_kodu", "Stok Kodu", 80), k("stok_adi", "Stok Adı", 200), k("grup_kodu", "Grup Kodu", 80),
                        k("kod_1", "Kod 1", 80), k("kod_2", "Kod 2", 80), k("MUADIL_GRUP", "Muadil Grup", 80)},
                       QStringLiteral("MUADIL_GRUP"), QStringLiteral("stok_adi"), 800};
        t[rbTamamlayici] = {QStringLiteral("Tamamlayıcı Rehberi"), QStringLiteral("TB_TAMAMLAYICI_URUN WHERE 1=1"),
                            QStringLiteral("TAMAMLAYICI_ID"),
                            {k("TAMAMLAYICI_ID", "Tamamlayıcı ID", 100), k("ACIKLAMA", "Tamamlayıcı Grubu", 300)},
                            QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("ACIKLAMA"), 500};
        // Same title as rbCari but reads VW_CARI and shows the condition code instead of balances.
        t[rbMusteri] = {QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARI where 1=1"), QStringLiteral("cari_kod"),
                        {k("cari_kod", "Cari Kodu", 80), k("cari_isim", "Cari İsim", 200), k("KOSUL_KODU", "Koşul Kodu", 80)},
                        QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 580};
        t[rbMarka] = {QStringLiteral("Marka Rehberi"), QStringLiteral("VW_MARKA where 1=1"), QStringLiteral("MARKA"),
                      {k("MARKA", "MARKA", 300)}, QString(), QStringLiteral("MARKA"), 700};
        return t;
    }();
    // The enum value is the key, stored as int.
    return *tablo.constFind(int(tur));
}

// Blank or whitespace-only pieces are dropped so they add no empty lines; each other piece is
// wrapped by RehberKisit::metin.
QList<RehberKisit> kisitlar(const QStringList& sqlParcalari)
{
    QList<RehberKisit> l;
    for (const QString& s : sqlParcalari)
        if (!s.trimmed().isEmpty())
            l << RehberKisit::metin(s);
    return l;
}

RehberSorgusu rehberSorgusu(const RehberTanimi& t, const QMap<QString, QString>& filtreler,
                            const QList<RehberKisit>& kisit)
{
    RehberSorgusu s;
    QStringList alanlar;
    for (const RehberKolonu& kol : t.kolonlar)
        alanlar << kol.alan;
    // The select lists exactly the configured fields, in column order, so result columns line up
    // with the grid's.
    s.satirlar << QStringLiteral("select ") + alanlar.join(u',') + QStringLiteral(" from ") + t.kaynak;
    // n counts only filters actually used, so the names stay consecutive: text for cari_kod and
    // cari_isim but none for tel1 gives RF0 and RF1.
    int n = 0;
    for (const RehberKolonu& kol : t.kolonlar) {
        // Filters are looked up by field name, so their order follows the definition's columns,
        // not the map.
        const QString metin = filtreler.value(kol.alan);
        if (metin.isEmpty())
            continue;
        // The typed text is a bound value; only the configured field name is SQL text.
        const QString ad = QStringLiteral("RF%1").arg(n++);
        // The column and the pattern both pass through dbo.af_EngChange, so they are compared in
        // the same form.
        s.satirlar << QStringLiteral(" and dbo.af_EngChange(") + kol.alan + QStringLiteral(",'') LIKE dbo.af_EngChange(:") +
                          ad + QStringLiteral(",'')");
        // The text is wrapped in '%' for a substring match: "ank" becomes "%ank%".
        s.parametreler.insert(ad, QStringLiteral("%") + common::TurkceKarakterCevir(metin) + QStringLiteral("%"));
    }
    // Restrictions come after the column filters, and their own named values are merged into the
    // same parameter set.
    for (const RehberKisit& k : kisit) {
        s.satirlar << k.sql;
        for (auto it = k.parametreler.begin(); it != k.parametreler.end(); ++it)
            s.parametreler.insert(it.key(), it.value());
    }
    // ORDER BY is appended last, after every where piece, and only when the definition gives a
    // sort.
    if (!t.siralama.isEmpty())
        s.satirlar << QStringLiteral(" ORDER BY ") + t.siralama;
    return s;
}

db::ResultSet rehberAra(db::Connection& c, const RehberSorgusu& s)
{
    // The lines go to the query as a list, as in the other multi-line queries here.
    auto q = c.query(s.satirlar);
    for (auto it = s.parametreler.begin(); it != s.parametreler.end(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.readAll();
}

} // namespace products
