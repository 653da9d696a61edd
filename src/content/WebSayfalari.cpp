/*
 * Builds the addresses of the pages that open in the browser and registers the requests they need.
 * Stored procedures return payment and return numbers as output parameters; settings and the
 * catalogue come from queries. Text parameters go out as empty strings rather than NULL.
 */
#include "WebSayfalari.h"

#include "db/Connection.h"
#include "session/ProgramUser.h"

#include <QUrl>
#include <QUrlQuery>

namespace content {

namespace {

// An empty text parameter is sent as empty, never as NULL.
QString bos()
{
    // A QString built from an empty QLatin1String is empty but not null, unlike QString().
    return QString(QLatin1String(""));
}

// A null text becomes an empty non-null text; any other value passes through unchanged.
QString metin(const QString& s)
{
    return s.isNull() ? bos() : s;
}

} // namespace

qint64 dogrudanOdemeIstekKaydet(db::Connection& c, const session::TProgramUser& u)
{
    db::Query q = c.procedure(QStringLiteral("ap_OdemeIstekKaydet"));
    // Only the customer, the terminal and the writer come from the session; everything else has a
    // fixed value for a payment without an order.
    q.bind(QStringLiteral("@CARIKOD"), metin(u.CariKodu))
        .bind(QStringLiteral("@PLASIYERMI"), metin(u.Plasiyermi))
        .bind(QStringLiteral("@PLASIYERKODU"), bos())
        .bind(QStringLiteral("@TERMINALNO"), u.TerninalNo)
        .bind(QStringLiteral("@TUMU"), false)
        .bind(QStringLiteral("@SIPARISNOT"), QStringLiteral("DIREK POS"))
        .bind(QStringLiteral("@SEVKTIPI"), bos())
        .bind(QStringLiteral("@SEVKFIRMA"), bos())
        .bind(QStringLiteral("@GONDERENID"), metin(u.yazanKodu()))
        .bind(QStringLiteral("@NAKLIYE"), 0.0)
        .bind(QStringLiteral("@SUBEKODU"), bos())
        .bind(QStringLiteral("@DEPOKODU"), bos())
        .bind(QStringLiteral("@TUTAR"), 0.0)
        .bindOut(QStringLiteral("@ODEMENO"), db::ParamType::Int, 0)
        .exec();
    // All result rows are consumed before the output parameter is read.
    q.readAll();
    return q.output(QStringLiteral("@ODEMENO")).toLongLong();
}

QString sanalPos2Adresi(const QString& taban, const session::TProgramUser& u)
{
    // With base "T/" the result is
    // "T/sanalpos3?Tutar=0&SabitTutar=false&KullId=<writer>&CariKod=<customer>&SiparisNo=0"; the
    // two codes are appended as they are.
    return taban + QStringLiteral("sanalpos3?Tutar=0&SabitTutar=false&KullId=") + u.yazanKodu() +
           QStringLiteral("&CariKod=") + u.CariKodu + QStringLiteral("&SiparisNo=0");
}

qint64 iadeIstekKaydet(db::Connection& c, const session::TProgramUser& u)
{
    // In a representative's session, KULLID is his code and KULLISIM is empty. Otherwise they are
    // the terminal number as text and the customer's name.
    const bool plasiyer = u.plasiyerOturumu();
    db::Query q = c.procedure(QStringLiteral("ap_IadeIstekKaydet"));
    q.bind(QStringLiteral("@CARIKOD"), metin(u.CariKodu))
        .bind(QStringLiteral("@ROLE"), metin(u.IadeYetki))
        .bind(QStringLiteral("@KULLID"), plasiyer ? metin(u.PlasiyerKodu) : QString::number(u.TerninalNo))
        .bind(QStringLiteral("@KULLISIM"), plasiyer ? bos() : metin(u.Cariisim))
        .bind(QStringLiteral("@PLASIYERMI"), plasiyer)
        .bindOut(QStringLiteral("@IADENO"), db::ParamType::Int, 0)
        .exec();
    q.readAll();
    return q.output(QStringLiteral("@IADENO")).toLongLong();
}

QString iadeAdresi(const QString& iadeUrl, qint64 iadeNo)
{
    // For iadeNo 42 the address ends in "?iadegirisid=42".
    return iadeUrl + QStringLiteral("?iadegirisid=") + QString::number(iadeNo);
}

QString whatsAppAdresi(const QString& cepTelefonu)
{
    QString tel = cepTelefonu;
    // Only blanks are removed: "0532 111 22 33" gives "...phone=905321112233".
    tel.remove(u' ');
    // The cut to 299 characters applies to the whole address, prefix included.
    return (QStringLiteral("https://api.whatsapp.com/send?phone=9") + tel).left(299);
}

KargoNeredeAyari kargoNeredeAyari(db::Connection& c)
{
    db::Query q = c.query(QStringLiteral("SELECT KARGONEREDE_ADRES, KARGO_MUSTERINO FROM tb_ayarlar"));
    q.exec();
    KargoNeredeAyari a;
    // Only the first row is used; with no row both fields stay empty, and kargoNeredeAdresi then
    // returns empty.
    if (q.next()) {
        a.adres = q.value(0).toString().trimmed();
        a.musteriNo = q.value(1).toString().trimmed();
    }
    return a;
}

QString kargoNeredeAdresi(const KargoNeredeAyari& a, const QString& kargoNo)
{
    if (a.adres.isEmpty())
        return {};
    QUrl url(a.adres);
    // The query starts from the one already in the stored address, so its own items are kept and
    // the two new ones follow.
    QUrlQuery sorgu(url);
    sorgu.addQueryItem(QStringLiteral("txtSiparisNo"), QString::fromLatin1(QUrl::toPercentEncoding(kargoNo)));
    sorgu.addQueryItem(QStringLiteral("musterino"), QString::fromLatin1(QUrl::toPercentEncoding(a.musteriNo)));
    url.setQuery(sorgu);
    return url.toString(QUrl::FullyEncoded);
}

QList<KatalogAdresi> katalogListesi(db::Connection& c)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_KatalogListesi"));
    q.exec();
    QList<KatalogAdresi> l;
    // Columns are read by name, and the list keeps the order in which the procedure returns the
    // rows.
    while (q.next())
        l << KatalogAdresi{q.value(QStringLiteral("katalogisim")).toString(),
                           q.value(QStringLiteral("katalogadres")).toString()};
    return l;
}

} // namespace content
