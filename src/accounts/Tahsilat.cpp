/*
 * Records a customer's visits in TB_ZIYARET and collections in TB_TAHSILATLISTESI, reads a day's
 * entries back and sums them for the status bar. ziyaretOku finds an existing visit and
 * yeniZiyaret builds a fresh one; either is written by ziyaretKaydet, whose yeni flag picks insert
 * or update, and ziyaretKapanisi decides on window close whether to write it. Every write runs in
 * its own db::Transaction, committed after the statement executes. tahsilatOzeti works on the rows
 * gunTahsilatlari returns.
 */
#include "Tahsilat.h"

#include "basket/Ondalik.h"
#include "db/Connection.h"
#include "db/Value.h"

#include <QLocale>

namespace accounts {

using basket::Ondalik;

const QStringList& tahsilatSekilleri()
{
    static const QStringList l{QStringLiteral("Nakit"),   QStringLiteral("Çek"),
                               QStringLiteral("Senet"),   QStringLiteral("Havale"),
                               QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"),
                               QStringLiteral("Virman")};
    return l;
}

bool vadeDegistirilebilir(const QString& sekil)
{
    // An empty method also leaves the due date editable, so nothing is locked before a method is
    // chosen.
    return sekil.isEmpty() || sekil == u"Çek" || sekil == u"Senet";
}

std::optional<Ziyaret> ziyaretOku(db::Connection& c, const QString& cariKod, const QDate& gun)
{
    db::Query q = c.query(QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"));
    q.bind(QStringLiteral("cari_kod"), cariKod).bind(QStringLiteral("tarih"), gun).exec();
    // Only the first row is read, since there is one visit per customer and day.
    if (!q.next())
        return std::nullopt;
    Ziyaret z;
    z.cariKod = q.value(QStringLiteral("cari_kod")).toString();
    z.tarih = q.value(QStringLiteral("tarih")).toDate();
    z.girisTarih = q.value(QStringLiteral("giristarih")).toDateTime();
    z.cikisTarih = q.value(QStringLiteral("cikistarih")).toDateTime();
    z.notlar = q.value(QStringLiteral("notlar")).toString();
    // When the result has no PLASIYER_KODU column, plasiyerKodu stays empty.
    if (q.hasColumn(QStringLiteral("PLASIYER_KODU")))
        z.plasiyerKodu = q.value(QStringLiteral("PLASIYER_KODU")).toString();
    return z;
}

Ziyaret yeniZiyaret(const QString& cariKod, const QString& plasiyerKodu, const QDateTime& simdi)
{
    Ziyaret z;
    z.cariKod = cariKod;
    // Entry and exit start equal; a later update moves only the exit time.
    z.tarih = simdi.date();
    z.girisTarih = simdi;
    z.cikisTarih = simdi;
    z.plasiyerKodu = plasiyerKodu;
    return z;
}

void ziyaretKaydet(db::Connection& c, const Ziyaret& z, bool yeni)
{
    db::Transaction t(c);
    // The update matches on customer and date and writes only the exit time and notes, so the
    // entry time and representative keep their inserted values.
    db::Query q = c.query(
        yeni ? QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar, PLASIYER_KODU) "
                              "VALUES (:CARIKOD, :TARIH, :GIRIS, :CIKIS, :NOTLAR, :PLASIYER)")
             : QStringLiteral("UPDATE TB_ZIYARET SET cikistarih = :CIKIS, notlar = :NOTLAR "
                              "WHERE cari_kod = :CARIKOD AND tarih = :TARIH"));
    q.bind(QStringLiteral("CARIKOD"), z.cariKod)
        .bind(QStringLiteral("TARIH"), z.tarih)
        .bind(QStringLiteral("CIKIS"), z.cikisTarih)
        .bind(QStringLiteral("NOTLAR"), z.notlar);
    // GIRIS and PLASIYER are bound only for the insert, the sole statement with those
    // placeholders; an empty representative code is sent as a typed string NULL.
    if (yeni)
        q.bind(QStringLiteral("GIRIS"), z.girisTarih)
            .bind(QStringLiteral("PLASIYER"), z.plasiyerKodu.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                       : QVariant(z.plasiyerKodu));
    q.exec();
    t.commit();
}

bool tahsilatKaydet(db::Connection& c, const TahsilatGirdisi& t)
{
    // The check works in whole cents: 0.004 gives qRound64(0.4) = 0 and is refused, while 0.01
    // gives 1 and is recorded; negative amounts pass.
    if (qRound64(t.miktar * 100) == 0)
        return false;
    db::Transaction tx(c);
    db::Query q = c.query(QStringList{
        QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN)"),
        QStringLiteral("VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)")});
    q.bind(QStringLiteral("CARIKOD"), t.cariKod)
        .bind(QStringLiteral("TARIH"), t.tarih)
        .bind(QStringLiteral("TAHSILATSEKLI"), t.sekil)
        .bind(QStringLiteral("VADE"), t.vade)
        .bind(QStringLiteral("MIKTAR"), t.miktar)
        .bind(QStringLiteral("NOT"), t.notMetni)
        .bind(QStringLiteral("KAYDEDEN"), t.kaydeden)
        .exec();
    tx.commit();
    return true;
}

// A key that matches no row deletes nothing and still commits.
void tahsilatSil(db::Connection& c, qint64 incKeyNo)
{
    db::Transaction t(c);
    db::Query q = c.query(QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno"));
    q.bind(QStringLiteral("inckeyno"), incKeyNo).exec();
    t.commit();
}

db::ResultSet gunTahsilatlari(db::Connection& c, const QString& cariKod, const QDate& gun)
{
    db::Query q = c.query(QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"));
    q.bind(QStringLiteral("CARIKOD"), cariKod).bind(QStringLiteral("TARIH"), gun).exec();
    return q.readAll();
}

std::optional<TahsilatOzeti> tahsilatOzeti(const db::ResultSet& rs, const QDate& bugun)
{
    if (rs.rows.isEmpty())
        return std::nullopt;
    const int m = rs.columnIndex(QStringLiteral("TL_MIKTAR"));
    const int v = rs.columnIndex(QStringLiteral("TL_VADE"));
    Ondalik S, A;
    for (const auto& r : rs.rows) {
        // Amounts are accumulated as Ondalik so the sum and the weighted sum stay exact instead of
        // drifting in double.
        const Ondalik miktar = Ondalik::fromDouble(db::Value(r.value(m)).toDouble());
        const QDate vade = db::Value(r.value(v)).toDate();
        // The weight is days from today to the due date: past dates count negative and a missing
        // date counts as today. Example: 100 due in 10 days and 100 due in 20 gives S = 200, A =
        // 3000, so A / S = 15 days.
        const long long g = vade.isValid() ? bugun.daysTo(vade) : 0;
        S = S + miktar;
        A = A + Ondalik::tamsayi(g) * miktar;
    }
    TahsilatOzeti o;
    o.adet = int(rs.rows.size());
    // Built once on first use: the Turkish locale writes a decimal comma with no grouping, so
    // 1234.5 becomes "1234,5", with up to 15 significant digits.
    static const QLocale tr = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    o.toplam = tr.toString(S.toDouble(), 'g', 15);
    // Amounts that cancel out have no average date.
    if (!S.sifirMi())
        if (const auto gun = Ondalik::bol(A, S, 0))
            o.ortalamaVade = bugun.addDays(qint64(gun->toDouble()));
    return o;
}

ZiyaretKapanisi ziyaretKapanisi(bool yeniZiyaret, bool listeAcik, int tahsilatAdedi, bool degisti)
{
    // A new visit is dropped when the collection list was never opened, saved when it holds
    // collections, and asked about when it is empty; an existing visit is saved only when changed.
    if (yeniZiyaret) {
        if (!listeAcik)
            return ZiyaretKapanisi::Birak;
        return tahsilatAdedi > 0 ? ZiyaretKapanisi::Kaydet : ZiyaretKapanisi::Sor;
    }
    return degisti ? ZiyaretKapanisi::Kaydet : ZiyaretKapanisi::Birak;
}

db::ResultSet ziyaretListesi(db::Connection& c, const QString& cariPlasiyerKodu, const QDate& bas, const QDate& bit)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"));
    // An empty representative code goes as NULL, which lists every representative's visits.
    q.bind(QStringLiteral("PLSKODU"),
           cariPlasiyerKodu.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cariPlasiyerKodu))
        .bind(QStringLiteral("BAS"), bas)
        .bind(QStringLiteral("BIT"), bit)
        .exec();
    return q.readAll();
}

} // namespace accounts
