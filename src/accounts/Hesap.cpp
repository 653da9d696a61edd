/*
 * Runs the stored procedures behind the customer's overdue-debt warning, today's cheque and note
 * warning, the pending-documents list, the ageing report, the special ageing page and the region
 * ageing list, then shapes their rows and output parameters into plain values and reports.
 * hesapAyarlari copies the needed settings once into HesapAyarlari, which VadeKontrol,
 * CekSenetUyari and YaslandirmaRaporu then take. Those three show their warnings themselves
 * through common::UyariGoster, so callers only get the data or a flag. For the ageing report,
 * yaslandirmaOku reads the data, and yaslandirmaRaporu lays it out, putting the rows into buckets
 * with dilimi and captioning them with dilimBasliklari. Both ageing readers build their call
 * through yaslandirmaCagrisi and read its outputs only after the rows.
 */
#include "Hesap.h"

#include "common/DialogHost.h"
#include "db/Connection.h"
#include "session/Properties.h"

#include <QLocale>
#include <cmath>

namespace accounts {

namespace {

// A function-local static, so it is built on the first call and shared by every later one. With
// Turkish rules the decimal mark is a comma and the thousands separator a dot.
const QLocale& turkce()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

// llround rounds halves away from zero. For example, 0.125 becomes 12.5, which gives 13, and
// -0.125 gives -13. Comparisons and sums then work on exact integers instead of floats.
qint64 kurus(double v)
{
    return std::llround(v * 100);
}

} // namespace

// Only these eight fields are taken, so the overdue and ageing code depends on a small value and
// not on the whole session settings object.
HesapAyarlari hesapAyarlari(const session::TProperties& p)
{
    HesapAyarlari a;
    a.Vade_UyariSistemi = p.Vade_UyariSistemi;
    a.Vade_AltLimit = p.Vade_AltLimit;
    a.Vade_GecmisGun = p.Vade_GecmisGun;
    a.Vade_Mesaj = p.Vade_Mesaj;
    a.CekSenetBugunUyari = p.CekSenetBugunUyari;
    a.OzelYaslandirma = p.OzelYaslandirma;
    a.FirmaUnvan = p.FirmaUnvan;
    a.FCompanyBr = p.FCompanyBr;
    return a;
}

// ---------------------------------------------------------------------------------------------
// Overdue debt

std::optional<double> vadeKontrolu(db::Connection& c, const QString& cariKodu, int vadeGun, double altLimit)
{
    // VADE carries the days-past setting (Vade_GecmisGun). Both placeholders are bound by name on
    // the next line.
    db::Query q = c.query(QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"));
    q.bind(QStringLiteral("CARIKOD"), cariKodu).bind(QStringLiteral("VADE"), vadeGun).exec();
    // With no row the debt counts as 0. Against a limit of 0 or more, that never passes the check
    // below. For example, a limit of 1000 and S1 = 1000.004 both give 100000 kuruş, so there is no
    // warning, while S1 = 1000.01 gives 100001, so it warns.
    const double s1 = q.next() ? q.value(QStringLiteral("S1")).toDouble() : 0;
    // Money compared to the kuruş: a limit of 1000 and a debt of 1000.00 are equal.
    if (kurus(s1) > kurus(altLimit))
        return s1;
    return std::nullopt;
}

QString tutarBicimle(double tutar)
{
    // The 'f' format with precision 2 always prints two decimals, for example -1234.5 becomes
    // "-1.234,50".
    return turkce().toString(tutar, 'f', 2);
}

QString vadeMesaji(double tutar, const QString& vadeMesaj)
{
    // The configured message is appended right after "TL Dir." with no separator, so any spacing
    // has to be part of the setting itself.
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") + tutarBicimle(tutar) + QStringLiteral(" TL Dir.")
         + vadeMesaj;
}

bool VadeKontrol(db::Connection& c, const QString& cariKodu, const HesapAyarlari& a)
{
    // The switch is tested before any query, so with the warning off the database is never
    // touched.
    if (!a.Vade_UyariSistemi)
        return false;
    const auto tutar = vadeKontrolu(c, cariKodu, a.Vade_GecmisGun, a.Vade_AltLimit);
    if (!tutar)
        return false;
    // The caller only learns whether the warning appeared; the amount itself stays inside the
    // message.
    common::UyariGoster(vadeMesaji(*tutar, a.Vade_Mesaj), common::Dikkat);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Cheques and notes

QString cekSenetMesaji(const QString& evrakTipi)
{
    return QStringLiteral("Ödemesi gelen ") + evrakTipi + QStringLiteral(" Bulunmaktadır.")
         + QStringLiteral(" Senet-Çek bilgilerinize  Finans \u2013 Beklemedeki evrak listesi bölümünden ulaşabilirsiniz ");
}

std::optional<db::ResultSet> CekSenetUyari(db::Connection& c, const QString& cariKodu, const HesapAyarlari& a)
{
    // Returning nothing here, rather than an empty set, tells the caller that no read happened.
    if (!a.CekSenetBugunUyari)
        return std::nullopt;
    db::Query q = c.query(QStringLiteral("EXEC ap_CekSenet_BuGun :CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), cariKodu).exec();
    db::ResultSet rs = q.readAll();
    // columnIndex gives a negative index when EVRAK_TIPI is absent. In that case there is no
    // warning, but the rows are still returned.
    const int tip = rs.columnIndex(QStringLiteral("EVRAK_TIPI"));
    // Only the first row names the document kind in the message, even when several rows of
    // different kinds are due today.
    if (!rs.rows.isEmpty() && tip >= 0)
        common::UyariGoster(cekSenetMesaji(db::Value(rs.rows.first().value(tip)).toString()), common::Dikkat);
    // Returned even when empty, so the caller can fill, or clear, the pending-documents list from
    // it.
    return rs;
}

db::ResultSet bekleyenEvraklar(db::Connection& c, const QString& cariKodu)
{
    // Unlike ap_CekSenet_BuGun, this reads every pending cheque and note, not only those due
    // today, and it ignores the warning setting.
    db::Query q = c.query(QStringLiteral("EXEC ap_CekSenet :CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), cariKodu).exec();
    return q.readAll();
}

// Both ageing procedures return the customer's card and the delay through the same outputs.
static db::Query yaslandirmaCagrisi(db::Connection& c, const QString& prosedur, const QString& aCariKodu)
{
    using db::ParamType;
    // The query is returned unexecuted. This lets a caller bind more outputs before exec, as
    // yaslandirmaRaporu2Oku does with its six extra ones.
    db::Query q = c.procedure(prosedur);
    q.bind(QStringLiteral("@CARIKOD"), aCariKodu)
        .bindOut(QStringLiteral("@GECIKMEGUN"), ParamType::Int, 0)
        .bindOut(QStringLiteral("@ODEMEVADE"), ParamType::DateTime)
        .bindOut(QStringLiteral("@CARIISIM"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIADRES"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIL"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIILCE"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARITEL"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIKOSULKOD"), ParamType::Text, QString());
    return q;
}

// ---------------------------------------------------------------------------------------------
// Ageing report

YaslandirmaVerisi yaslandirmaOku(db::Connection& c, const QString& aCariKodu, bool plasiyer, const QString& firmaUnvan)
{
    db::Query q = yaslandirmaCagrisi(c, QStringLiteral("ap_GetYaslandirma"), aCariKodu);
    q.exec();

    YaslandirmaVerisi v;
    v.cariKod = aCariKodu;
    v.firmaUnvan = firmaUnvan;
    // Every row is drained before any output is read below, because the outputs come after the
    // result set.
    while (q.next()) {
        YaslandirmaSatiri s;
        s.fisNo = q.value(QStringLiteral("FISNO")).toString();
        s.aciklama = q.value(QStringLiteral("ACIKLAMA")).toString();
        s.tarih = q.value(QStringLiteral("TARIH")).toDate();
        s.vade = q.value(QStringLiteral("VADE")).toDate();
        s.tutar = q.value(QStringLiteral("TUTAR")).toDouble();
        s.adat = q.value(QStringLiteral("ADAT")).toDouble();
        s.gun = q.value(QStringLiteral("GUN")).toDouble();
        s.toplam = q.value(QStringLiteral("TOPLAM")).toDouble();
        v.satirlar << s;
    }
    // The total is the TOPLAM of the last row only. With no rows it stays 0.
    if (!v.satirlar.isEmpty())
        v.borcToplami = v.satirlar.last().toplam;

    // The customer's fields come with the outputs; the delay and the date only with rows.
    try {
        v.cariIsim = q.output(QStringLiteral("@CARIISIM")).toString();
        v.cariAdres = q.output(QStringLiteral("@CARIADRES")).toString();
        v.cariIl = q.output(QStringLiteral("@CARIL")).toString();
        v.cariIlce = q.output(QStringLiteral("@CARIILCE")).toString();
        v.cariTel = q.output(QStringLiteral("@CARITEL")).toString();
        // Only a representative's session gets the condition code; for a customer, the Koşul line
        // of the report stays blank.
        v.kosul = plasiyer ? q.output(QStringLiteral("@CARIKOSULKOD")).toString() : QString();
        if (!v.satirlar.isEmpty()) {
            v.cariGun = q.output(QStringLiteral("@GECIKMEGUN")).toInt();
            v.odemeTarihi = q.output(QStringLiteral("@ODEMEVADE")).toDate();
        }
    } catch (const std::exception& e) {
        // Fields read before the throw keep their values; only the delay and the payment date are
        // reset.
        v.cariGun = 0;
        v.odemeTarihi = {};
        common::UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), common::Dikkat);
    }
    return v;
}

QStringList dilimBasliklari(const QString& firmaAnahtari)
{
    // No customer profile names them otherwise yet; the build's own keeps the default.
    Q_UNUSED(firmaAnahtari);
    // There are six captions, one for each index 0..5 that dilimi returns. Their ranges must stay
    // in step with its thresholds.
    return {QStringLiteral("[-60..0]"),  QStringLiteral("[1..15]"),  QStringLiteral("[16..30]"),
            QStringLiteral("[31..45]"),  QStringLiteral("[46..90]"), QStringLiteral("[91..9999]")};
}

// Worked values: -3 or 0 gives 0, 15 gives 1, 15.5 gives 2, 90 gives 4, 90.5 gives 5. A fraction
// above 90 already lands in the last bucket.
int dilimi(double gun)
{
    if (gun <= 0)
        return 0;
    if (gun <= 15)
        return 1;
    if (gun <= 30)
        return 2;
    if (gun <= 45)
        return 3;
    if (gun <= 90)
        return 4;
    return 5;
}

reports::Rapor yaslandirmaRaporu(const YaslandirmaVerisi& v, const QString& firmaAnahtari)
{
    reports::Rapor r;
    r.ad = QStringLiteral("Yaşlandırma Raporu ") + v.cariKod;
    r.firmaUnvan = v.firmaUnvan;
    r.bilgiler << reports::BilgiSatiri{QStringLiteral("Kod        : ") + v.cariKod, QStringLiteral("Tel  : ") + v.cariTel}
               << reports::BilgiSatiri{QStringLiteral("Sayın     : ") + v.cariIsim, QStringLiteral("Koşul : ") + v.kosul}
               << reports::BilgiSatiri{QStringLiteral("Adres    : ") + v.cariAdres, {}}
               << reports::BilgiSatiri{v.cariIlce + QStringLiteral(" / ") + v.cariIl, {}};
    using reports::Hiza;
    // There are two columns titled "Tutar": the first holds the row amount and the last holds its
    // TOPLAM.
    r.kolonlar = {{QStringLiteral("Tarih"), 11, Hiza::Sol},       {QStringLiteral("Fiş No"), 13, Hiza::Sol},
                  {QStringLiteral("Açıklama"), 27, Hiza::Sol},    {QStringLiteral("Vade Tarihi"), 13, Hiza::Sol},
                  {QStringLiteral("Tutar"), 14, Hiza::Sag},       {QStringLiteral("Gün"), 7, Hiza::Sag},
                  {QStringLiteral("Tutar"), 15, Hiza::Sag}};
    // The buckets are summed in kuruş, so each bucket total is exact to the cent.
    qint64 dilim[6] = {0, 0, 0, 0, 0, 0};
    for (const YaslandirmaSatiri& s : v.satirlar) {
        // The day count is rounded only for display. The bucket uses the raw value, so 15.5 shows
        // "16" and goes to bucket 2.
        r.detay({reports::tarihMetni(s.tarih), s.fisNo, s.aciklama, reports::tarihMetni(s.vade),
                 reports::tutarMetni(s.tutar), QString::number(qRound64(s.gun)), reports::tutarMetni(s.toplam)});
        dilim[dilimi(s.gun)] += kurus(s.tutar);
    }
    // The footer puts the debt total under the row-amount column and the total delay days under
    // "Gün".
    r.toplam({{}, {}, {}, {}, reports::tutarMetni(v.borcToplami), QString::number(v.cariGun), {}});
    r.kapanis << QStringLiteral("Toplam Gecikme Günü               : ") + QString::number(v.cariGun)
              << QStringLiteral("Kabul Edilebilir Ödeme Tarihi    : ") + reports::tarihMetni(v.odemeTarihi);
    // The open debt by age, under the captions of the region ageing list.
    const QStringList basliklar = dilimBasliklari(firmaAnahtari);
    QStringList parcalar;
    // Dividing by 100.0 turns the kuruş sums back into lira for tutarMetni.
    for (int i = 0; i < 6; ++i)
        parcalar << basliklar[i] + QStringLiteral(" ") + reports::tutarMetni(dilim[i] / 100.0);
    // The first three buckets go on one line; the other three follow on a second line whose
    // leading spaces line up under the first.
    r.kapanis << QStringLiteral("Vade Dilimleri : ") + parcalar.mid(0, 3).join(QStringLiteral("   "))
              << QStringLiteral("                 ") + parcalar.mid(3).join(QStringLiteral("   "));
    return r;
}

std::optional<reports::Rapor> YaslandirmaRaporu(db::Connection& c, const QString& aCariKodu, bool plasiyer,
                                                const HesapAyarlari& a)
{
    const YaslandirmaVerisi v = yaslandirmaOku(c, aCariKodu, plasiyer, a.FirmaUnvan);
    // An empty row set alone means no debt; the outputs are not consulted for this decision.
    if (v.satirlar.isEmpty()) {
        common::UyariGoster(kBorcYok, common::Olumlu);
        return std::nullopt;
    }
    // FCompanyBr is passed as the firm key that chooses the bucket captions.
    return yaslandirmaRaporu(v, a.FCompanyBr);
}

// ---------------------------------------------------------------------------------------------
// Special ageing page

OzelYaslandirma yaslandirmaRaporu2Oku(db::Connection& c, const QString& aCariKodu)
{
    using db::ParamType;
    db::Query q = yaslandirmaCagrisi(c, QStringLiteral("ap_GetYaslandirmaRNK"), aCariKodu);
    // These outputs must be bound before exec; yaslandirmaCagrisi leaves the query unexecuted so
    // that they can be.
    q.bindOut(QStringLiteral("@KULL2S"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@KULL3S"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@KULL4S"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@KULL6S"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@KULL8S"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@KULL8N"), ParamType::Float, 0.0)
        .exec();
    OzelYaslandirma o;
    o.satirlar = q.readAll();
    // On this early return satirVar stays false, and cariKod and every other field stay empty.
    if (o.satirlar.rows.isEmpty())
        return o;
    o.satirVar = true;
    // If the Kirmizimi column is missing, kirmizi stays false.
    const int k = o.satirlar.columnIndex(QStringLiteral("Kirmizimi"));
    o.kirmizi = k >= 0 && db::Value(o.satirlar.rows.first().value(k)).toBool();
    o.cariKod = aCariKodu;
    // If an output read throws, the fields read before it keep their values and the rest keep
    // their defaults.
    try {
        o.cariIsim = q.output(QStringLiteral("@CARIISIM")).toString();
        o.adres = q.output(QStringLiteral("@CARIADRES")).toString();
        o.il = q.output(QStringLiteral("@CARIL")).toString();
        o.ilce = q.output(QStringLiteral("@CARIILCE")).toString();
        o.tel = q.output(QStringLiteral("@CARITEL")).toString();
        o.kull6s = q.output(QStringLiteral("@KULL6S")).toString();
        o.kull2s = q.output(QStringLiteral("@KULL2S")).toString();
        o.kull3s = q.output(QStringLiteral("@KULL3S")).toString();
        o.kull4s = q.output(QStringLiteral("@KULL4S")).toString();
        o.gecikmeGun = q.output(QStringLiteral("@GECIKMEGUN")).toInt();
        o.odemeVade = q.output(QStringLiteral("@ODEMEVADE")).toDate();
        o.kull8s = q.output(QStringLiteral("@KULL8S")).toString();
        o.kull8n = q.output(QStringLiteral("@KULL8N")).toDouble();
    } catch (const std::exception& e) {
        common::UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), common::Dikkat);
    }
    return o;
}

// ---------------------------------------------------------------------------------------------
// Region ageing list

db::ResultSet bolgeYaslandirmaListesi(db::Connection& c, const QString& cariPlasiyerKodu)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"));
    // A representative without a code sees every customer: NULL, not an empty text.
    q.bind(QStringLiteral("PLASIYERKODU"),
           cariPlasiyerKodu.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cariPlasiyerKodu));
    q.exec();
    return q.readAll();
}

} // namespace accounts
