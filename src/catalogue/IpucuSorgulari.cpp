/*
 * Runs the server look-ups behind the cell hints. Each getter adds one to m_sayac, prepares one
 * statement with the stock code bound by name, and turns the first row's value into text. When no
 * row comes back it returns a fixed fallback instead. The two pending-quantity getters share the
 * predicate built by bekleyenCumlesi and differ only in the select line and the movement code, "G"
 * or "C". bekleyenMiktarlar runs both and passes their texts to bekleyenMiktarMetni.
 */
#include "IpucuSorgulari.h"

#include "KolonTanimlari.h"
#include "SunumKurallari.h"
#include "db/Connection.h"

#include <QStringList>

namespace catalogue {

namespace {

// The open order-line predicate of the ERP (head branch, open, not fully delivered, not "P").
QStringList bekleyenCumlesi(const QString& ilkSatir, const QString& gcKod)
{
    // The parentheses opened in the second element close only in the third, so the elements form
    // valid SQL only together and in this order. The GROUP BY on STOK_KODU works because the last
    // condition fixes a single code, which gives at most one row.
    return {ilkSatir,
            QStringLiteral("AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='%1') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
                           "(STHAR_MALFISK <> FIRMA_DOVMAL))")
                .arg(gcKod),
            QStringLiteral("AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
                           "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"),
            QStringLiteral("AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU"),
            QStringLiteral("GROUP BY STOK_KODU")};
}

} // namespace

QString IpucuSorgulari::stokNotGetir(const QString& stokKodu)
{
    // The count goes up before the query runs, so a query that throws is still counted.
    ++m_sayac;
    db::Query q = m_c.query(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"));
    q.bind(QStringLiteral("STOKKODU"), stokKodu).exec();
    return q.next() ? q.value(0).toString() : QString();
}

QString IpucuSorgulari::tedarikciAciklamaGetir(const QString& stokKodu, bool plasiyer)
{
    ++m_sayac;
    db::Query q = m_c.query(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"));
    q.bind(QStringLiteral("STOKKODU"), stokKodu).bind(QStringLiteral("PLASIYERMI"), plasiyer).exec();
    return q.next() ? q.value(0).toString() : QString();
}

QString IpucuSorgulari::digerSepetMiktariGetir(const QString& stokKodu, const QString& cariKodu)
{
    ++m_sayac;
    db::Query q = m_c.query(QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"));
    q.bind(QStringLiteral("STOKKODU"), stokKodu).bind(QStringLiteral("CARIKODU"), cariKodu).exec();
    return q.next() ? q.value(0).toString() : QStringLiteral("0");
}

QString IpucuSorgulari::bekleyenAlimGetir(const QString& stokKodu)
{
    ++m_sayac;
    db::Query q = m_c.query(bekleyenCumlesi(
        QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE "
                       "(TBLSIPATRA.SUBE_KODU = 0)"),
        QStringLiteral("G")));
    q.bind(QStringLiteral("STOKKODU"), stokKodu).exec();
    if (!q.next())
        return {};
    // A NULL date gives an invalid QDate, and its toString is empty, so the text then reads
    // "Siparis Tarihi: <qty> Adet".
    return QStringLiteral("Siparis Tarihi:") + q.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy"))
        + QLatin1Char(' ') + genelSayi(q.value(1).toDouble()) + QStringLiteral(" Adet");
}

QString IpucuSorgulari::bekleyenMusteriSiparisiGetir(const QString& stokKodu, bool plasiyer)
{
    ++m_sayac;
    db::Query q = m_c.query(bekleyenCumlesi(
        QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)"),
        QStringLiteral("C")));
    q.bind(QStringLiteral("STOKKODU"), stokKodu).exec();
    // The query runs and is counted even for a non-representative; only the text it returns is
    // dropped.
    if (!q.next() || !plasiyer)
        return {};
    return QStringLiteral("Müşteri Siparişi :") + genelSayi(q.value(0).toDouble()) + QStringLiteral(" Adet");
}

QString IpucuSorgulari::bekleyenMiktarlar(const QString& stokKodu, bool plasiyer)
{
    // C++ leaves the evaluation order of function arguments unspecified, so the two queries may
    // run in either order; both always run.
    return bekleyenMiktarMetni(bekleyenAlimGetir(stokKodu), bekleyenMusteriSiparisiGetir(stokKodu, plasiyer));
}

} // namespace catalogue
