/*
 * Native versions of stored procedures for the embedded database. ap_SiparisKaydetDepo turns a
 * customer's selected basket lines into an order header and detail rows. ap_GetYaslandirma and
 * ap_GetYaslandirmaRNK age one customer's open debts. ap_BolgeYaslandirmaListesi lists customers
 * with their balance split into six overdue buckets. Each procedure reads its parameters from the
 * ProcContext, runs statements through `calistir` on the context's connection, and answers through
 * rows and output parameters. Money is summed as integer kuruş and turned into currency by
 * `kurus`. The order procedure calls a hook, settable through setKayitKancasi, at three stages
 * around its commit.
 */
#include "SiparisHesap.h"

#include "Yaslandirma.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/EmbeddedSchema.h"
#include "db/Procedures.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>

namespace companydb {

namespace {

using db::DbError;
using db::ParamDirection;
using db::ParamType;

// A function-local static, so the hook is one per process, empty until set and shared by every
// call.
siparis::Kanca& kanca()
{
    static siparis::Kanca k;
    return k;
}

// Does nothing while no hook is set.
void kancaCagir(db::Connection& c, siparis::Asama a)
{
    if (kanca())
        kanca()(c, a);
}

// A statement on the procedure's connection with positional values; errors keep the driver's
// words so that a lost connection is recognised as one.
QSqlQuery calistir(db::Connection& c, const QString& sql, const QVariantList& degerler = {})
{
    // A closed connection is reported as ConnectionLost before any preparing, with the embedded
    // engine's closed text.
    if (!c.isOpen())
        throw DbError(DbError::Kind::ConnectionLost, QString::fromUtf8(db::kEmbeddedClosedText), sql);
    QSqlQuery q(c.qt());
    q.setForwardOnly(true);
    // Both prepare and exec failures are classified by the driver's text, so a lost connection is
    // not mistaken for an SQL error.
    auto hata = [&] {
        const QString t = q.lastError().text();
        return DbError(db::isConnectionLostMessage(db::Engine::Embedded, t) ? DbError::Kind::ConnectionLost
                                                                           : DbError::Kind::Sql,
                       t, sql);
    };
    if (!q.prepare(sql))
        throw hata();
    for (const QVariant& v : degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw hata();
    return q;
}

// Rejections are Sql-kind errors that carry the user-facing text and no statement.
[[noreturn]] void reddet(const QString& metin)
{
    throw DbError(DbError::Kind::Sql, metin);
}

// An invalid date becomes an empty string rather than a formatted value.
QString tarihMetni(const QDate& d)
{
    return d.isValid() ? db::formatDateTime(d.startOfDay()) : QString();
}

// Converts kuruş to currency, e.g. 12345 becomes 123.45.
double kurus(qint64 k)
{
    return static_cast<double>(k) / 100.0;
}

db::ProcParam param(const char* ad, ParamType t, ParamDirection d = ParamDirection::In, QVariant varsayilan = {},
                    bool varsayilanVar = false)
{
    db::ProcParam p;
    p.name = QString::fromLatin1(ad);
    p.type = t;
    p.direction = d;
    p.defaultValue = std::move(varsayilan);
    p.hasDefault = varsayilanVar;
    return p;
}

// ---------------------------------------------------------------------------------------------
// ap_SiparisKaydetDepo

struct SepetSatiri {
    qint64 inckeyno = 0;
    QString stokKodu;
    double miktar = 0;
    double cepIsk = 0;
    double ozelFiyat = 0;
    QString spNot;
    QString kayitId;
    // Amounts in kuruş as the basket view gives them: list, unit, and the line's gross, net and
    // tax.
    qint64 listeK = 0, birimK = 0, brutK = 0, netK = 0, kdvK = 0;
    double kdvOrani = 0;
    // List discounts 1..5 of the product card, in percent.
    double oran[5] = {0, 0, 0, 0, 0};
};

// The line's discounts as the order stores them: the list discounts 1..5 as they are and a
// sixth rate that takes the list price the rest of the way to the line's net price (condition,
// campaign, list discounts 6-7 and the pocket discount together). A special price replaces
// every discount with the one rate that gives it.
std::array<double, 6> iskontolar(const SepetSatiri& s)
{
    // Worked case: list 10000 with rates 10 and 5 gives a multiplier of 0.855; unit 7695 gives a
    // remainder of 0.9, so the sixth rate is 10.0, rounded to four decimals.
    std::array<double, 6> isk{0, 0, 0, 0, 0, 0};
    // Without a list price no rate can be derived, and dividing by zero is avoided.
    if (s.listeK <= 0)
        return isk;
    double carpan = 1;
    // With a special price the first five rates stay zero and the multiplier stays 1, so the sixth
    // rate alone is 1 - unit/list.
    if (s.ozelFiyat <= 0) {
        for (int i = 0; i < 5; ++i) {
            isk[i] = s.oran[i];
            carpan *= 1 - s.oran[i] / 100.0;
        }
    }
    // A 100% list discount makes the multiplier 0, and the sixth rate is then left at 0.
    if (carpan > 0) {
        const double kalan = static_cast<double>(s.birimK) / (static_cast<double>(s.listeK) * carpan);
        isk[5] = std::round((1 - kalan) * 100 * 10000) / 10000;
    }
    return isk;
}

void siparisKaydetDepo(db::ProcContext& ctx)
{
    db::Connection& c = ctx.connection();
    const QString cari = ctx.param(QStringLiteral("CARIKOD")).toString().trimmed();
    // Any value other than "E" counts as "H".
    const QString plasiyermi = ctx.param(QStringLiteral("PLASIYERMI")).toString() == QLatin1String("E")
                                   ? QStringLiteral("E") : QStringLiteral("H");
    const QString plasiyerKodu = ctx.param(QStringLiteral("PLASIYERKODU")).toString();
    const int terminal = ctx.param(QStringLiteral("TERMINALNO")).toInt();
    // TUMU takes every approved line of the customer, whichever workstation put it in the basket.
    const bool tumu = ctx.param(QStringLiteral("TUMU")).toBool();
    const QString siparisNot = ctx.param(QStringLiteral("SIPARISNOT")).toString();
    const QString sevkTipi = ctx.param(QStringLiteral("SEVKTIPI")).toString();
    const QString sevkFirma = ctx.param(QStringLiteral("SEVKFIRMA")).toString();
    const bool nakliye = ctx.param(QStringLiteral("NAKLIYE")).toBool();
    const QString subeKodu = ctx.param(QStringLiteral("SUBEKODU")).toString();
    const QString depoMetni = ctx.param(QStringLiteral("DEPOKODU")).toString().trimmed();
    const QString gonderen = ctx.param(QStringLiteral("GONDERENID")).toString();
    const QString anahtar = ctx.param(QStringLiteral("SIPARISANAHTARI")).toString().trimmed();

    // The writes are one transaction of their own, so that the commit is a point a test can
    // break in at; inside a caller's transaction it is a savepoint of it.
    db::Transaction tx(c);

    // The same key sent again finds its earlier order instead of creating a second one; an empty
    // key skips the check.
    if (!anahtar.isEmpty()) {
        QSqlQuery q = calistir(c, QStringLiteral("SELECT siparis_no FROM tb_siparis WHERE SIPARIS_ANAHTARI = ?"),
                               {anahtar});
        if (q.next()) {
            // This attempt already created its order: answer as then, change nothing.
            const qint64 no = q.value(0).toLongLong();
            // Nothing was written, but the transaction is still closed by commit before answering.
            tx.commit();
            ctx.set(QStringLiteral("MESAJ"), QStringLiteral(" Sipariş No : %1").arg(no));
            return;
        }
    }

    QSqlQuery cq = calistir(c,
                            QStringLiteral("SELECT cari_kod, CARI_DURUMU, KOSUL_KODU, PLASIYER_KODU, VADE_GUNU "
                                           "FROM tb_carisabit WHERE cari_kod = ?"),
                            {cari});
    // An unknown customer code is rejected with the code appended to the message.
    if (!cq.next())
        reddet(siparis::kCariYok + cari);
    const QString cariKod = cq.value(0).toString();
    const QString durum = cq.value(1).toString();
    const QString kosulKodu = cq.value(2).toString();
    const QString kartPlasiyer = cq.value(3).toString();
    const int vade = cq.value(4).toInt();

    // A lock set after the client looked still stops the order.
    QSqlQuery aq = calistir(c, QStringLiteral("SELECT FATURA_KILIT, FATURA_MESAJ, TUM_KILIT, TUM_MESAJ FROM tb_ayarlar"));
    if (aq.next()) {
        // The full lock stops customers with status C and the invoice lock those with B; an empty
        // lock text falls back to the default message.
        if (aq.value(2).toInt() != 0 && durum == QLatin1String("C"))
            reddet(aq.value(3).toString().trimmed().isEmpty() ? siparis::kTumKilitli : aq.value(3).toString());
        if (aq.value(0).toInt() != 0 && durum == QLatin1String("B"))
            reddet(aq.value(1).toString().trimmed().isEmpty() ? siparis::kFaturaKilitli : aq.value(1).toString());
    }
    // The note limit is counted in QString characters.
    if (siparisNot.size() > siparis::kNotUzunlugu)
        reddet(siparis::kNotCokUzun);

    // Only approved lines with a positive quantity are taken. Without TUMU, workstation mode,
    // representative code and terminal must match, and IFNULL lets a null code match an empty one.
    QSqlQuery lq = calistir(
        c,
        QStringLiteral(
            "SELECT v.INCKEYNO, v.stok_kodu, v.miktar, v.cep_isk, v.OZELFIYAT, v.sp_not, v.kayit_id, v.LISTE_K, "
            "v.BIRIM_K, v.BRUT_SATIR_K, v.NET_SATIR_K, v.KDV_SATIR_K, v.KDV_ORANI, "
            "s.ORAN1, s.ORAN2, s.ORAN3, s.ORAN4, s.ORAN5 "
            "FROM vw_sepet_satir v JOIN TB_STOKSABIT s ON s.STOK_KODU = v.stok_kodu "
            "WHERE v.cari_kodu = ? AND v.sp_onay = 1 AND v.miktar > 0 "
            "AND (? <> 0 OR (v.plasiyermi = ? AND IFNULL(v.plasiyer_kodu, '') = ? AND v.terminal_no = ?)) "
            "ORDER BY v.INCKEYNO"),
        {cariKod, tumu ? 1 : 0, plasiyermi, plasiyerKodu, terminal});
    QList<SepetSatiri> satirlar;
    while (lq.next()) {
        SepetSatiri s;
        s.inckeyno = lq.value(0).toLongLong();
        s.stokKodu = lq.value(1).toString();
        s.miktar = lq.value(2).toDouble();
        s.cepIsk = lq.value(3).toDouble();
        s.ozelFiyat = lq.value(4).toDouble();
        s.spNot = lq.value(5).toString();
        s.kayitId = lq.value(6).toString();
        s.listeK = lq.value(7).toLongLong();
        s.birimK = lq.value(8).toLongLong();
        s.brutK = lq.value(9).toLongLong();
        s.netK = lq.value(10).toLongLong();
        s.kdvK = lq.value(11).toLongLong();
        s.kdvOrani = lq.value(12).toDouble();
        for (int i = 0; i < 5; ++i)
            s.oran[i] = lq.value(13 + i).toDouble();
        satirlar << s;
    }
    // Releases the read before the inserts and deletes that follow on the same connection.
    lq.finish();
    if (satirlar.isEmpty())
        reddet(siparis::kSeciliSatirYok);

    bool depoSayi = false;
    const int depo = depoMetni.toInt(&depoSayi);
    // A warehouse text that is not a number is stored as NULL in both the header and the lines.
    const QVariant depoDegeri = depoSayi ? QVariant(depo) : QVariant();

    // The order's representative is the sender's own code when sent in representative mode with a
    // code, otherwise the card's; an empty key is stored as NULL.
    QSqlQuery hq = calistir(
        c,
        QStringLiteral(
            "INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, GONDERENID, TERMINALNO, "
            "kosul_kodu, ISNAKLIYE, siparis_not, vade, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, SIPARIS_ANAHTARI) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {cariKod, cariKod, plasiyermi,
         plasiyermi == QLatin1String("E") && !plasiyerKodu.isEmpty() ? plasiyerKodu : kartPlasiyer, gonderen,
         terminal, kosulKodu, nakliye ? 1 : 0, siparisNot, vade, subeKodu, depoDegeri, sevkTipi, sevkFirma,
         anahtar.isEmpty() ? QVariant() : QVariant(anahtar)});
    // The header's new row id is used as the order number for the lines and the reply.
    const qint64 siparisNo = hq.lastInsertId().toLongLong();
    kancaCagir(c, siparis::Asama::BaslikYazildi);

    qint64 brut = 0, net = 0, kdv = 0;
    int sira = 0;
    // Lines are numbered from 1 in the basket's INCKEYNO order.
    for (const SepetSatiri& s : std::as_const(satirlar)) {
        const auto isk = iskontolar(s);
        calistir(c,
                 QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                                "isk1, isk2, isk3, isk4, isk5, isk6, cep_isk, OZELFIYAT, kdv_orani, netfiyat, sp_not, "
                                "DEPO_KODU, KAYIT_ID, GONDEREN_ID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {siparisNo, ++sira, cariKod, s.stokKodu, s.miktar, kurus(s.listeK), isk[0], isk[1], isk[2], isk[3],
                  isk[4], isk[5], s.cepIsk, s.ozelFiyat, s.kdvOrani, kurus(s.birimK), s.spNot, depoDegeri, s.kayitId,
                  gonderen});
        // Exactly the lines the order took leave the basket.
        QSqlQuery d = calistir(c, QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {s.inckeyno});
        // If the basket line is already gone, the whole order is rejected before the commit.
        if (d.numRowsAffected() != 1)
            reddet(siparis::kSeciliSatirYok);
        // Totals add up the view's kuruş figures, so the header matches the sum of the lines
        // exactly.
        brut += s.brutK;
        net += s.netK;
        kdv += s.kdvK;
    }
    // Discount is gross minus net and the grand total is net plus tax; e.g. gross 10000, net 8550,
    // tax 1710 give 100.00, 14.50, 17.10 and 102.60.
    calistir(c,
             QStringLiteral("UPDATE tb_siparis SET brut_toplam = ?, iskonto = ?, kdv = ?, genel_toplam = ? "
                            "WHERE siparis_no = ?"),
             {kurus(brut), kurus(brut - net), kurus(kdv), kurus(net + kdv), siparisNo});

    // Hooks run after the header, just before the commit, and after the commit; MESAJ is set
    // before the last one.
    kancaCagir(c, siparis::Asama::OnayOncesi);
    tx.commit();
    ctx.set(QStringLiteral("MESAJ"), QStringLiteral(" Sipariş No : %1").arg(siparisNo));
    kancaCagir(c, siparis::Asama::OnaySonrasi);
}

// MESAJ is InOut with an empty default, so callers need not send it.
db::ProcSignature siparisKaydetImzasi()
{
    db::ProcSignature s;
    s.name = QStringLiteral("ap_SiparisKaydetDepo");
    s.params = {
        param("CARIKOD", ParamType::Text),
        param("PLASIYERMI", ParamType::Text),
        param("PLASIYERKODU", ParamType::Text),
        param("TERMINALNO", ParamType::Int),
        param("TUMU", ParamType::Bool),
        param("SIPARISNOT", ParamType::Text),
        param("SEVKTIPI", ParamType::Text),
        param("SEVKFIRMA", ParamType::Text),
        param("NAKLIYE", ParamType::Bool),
        param("SUBEKODU", ParamType::Text),
        param("DEPOKODU", ParamType::Text),
        param("MESAJ", ParamType::Text, ParamDirection::InOut, QString(), true),
        param("GONDERENID", ParamType::Text),
        // Not in older databases; a client that finds it sends the key of its send attempt.
        param("SIPARISANAHTARI", ParamType::Text, ParamDirection::In, QVariant(), true),
    };
    return s;
}

// ---------------------------------------------------------------------------------------------
// Ageing

struct CariKart {
    // Stays false when no card has the code; the other fields are then empty.
    bool var = false;
    QString isim, adres, il, ilce, tel, kosul;
    QString kull2s, kull3s, kull4s, kull6s, kull8s;
    double kull8n = 0;
};

// The address joins ADRES1 and ADRES2 with a space and trims the ends, so a missing part leaves no
// stray space.
CariKart cariKart(db::Connection& c, const QString& kod)
{
    CariKart k;
    QSqlQuery q = calistir(c,
                           QStringLiteral("SELECT CARI_ISIM, TRIM(IFNULL(ADRES1, '') || ' ' || IFNULL(ADRES2, '')), IL, "
                                          "ILCE, TEL1, KOSUL_KODU, KULL2S, KULL3S, KULL4S, KULL6S, KULL8S, KULL8N "
                                          "FROM tb_carisabit WHERE cari_kod = ?"),
                           {kod});
    if (!q.next())
        return k;
    k.var = true;
    k.isim = q.value(0).toString();
    k.adres = q.value(1).toString();
    k.il = q.value(2).toString();
    k.ilce = q.value(3).toString();
    k.tel = q.value(4).toString();
    k.kosul = q.value(5).toString();
    k.kull2s = q.value(6).toString();
    k.kull3s = q.value(7).toString();
    k.kull4s = q.value(8).toString();
    k.kull6s = q.value(9).toString();
    k.kull8s = q.value(10).toString();
    k.kull8n = q.value(11).toDouble();
    return k;
}

// The tolerance is 0 days when the settings table has no row.
int toleransGun(db::Connection& c)
{
    QSqlQuery q = calistir(c, QStringLiteral("SELECT VADE_GECMISGUN FROM tb_ayarlar"));
    return q.next() ? q.value(0).toInt() : 0;
}

// One open debt of the ageing, oldest due date first, with the running figures.
struct AcikBelge {
    QString fisNo, aciklama;
    QDate tarih, vade;
    double tutar = 0;  // open part, to the kuruş
    int gun = 0;       // days past the due date (negative: not due yet)
};

struct YaslandirmaHesabi {
    QList<AcikBelge> belgeler;
    int gecikmeGun = 0;   // weighted average of days past due, never below 0
    QDate odemeVade;      // weighted average due date plus the tolerance
};

// Works only on the embedded database's SQLite handle. The days are weighted by amount: 1000 at 10
// days and 3000 at -2 days give an adat of 4000 over a total of 4000, an average of 1 day, and a
// payment due date of one day ago plus the tolerance.
YaslandirmaHesabi yaslandir(db::Connection& c, const QString& kod, int tolerans)
{
    YaslandirmaHesabi h;
    sqlite3* handle = db::embedded::handleOf(c);
    if (!handle)
        throw DbError(DbError::Kind::Procedure, QStringLiteral("Yaşlandırma yalnızca gömülü veritabanında hesaplanır"));
    const QDate bugunTarih = bugun();
    QList<AcikBorc> borclar = acikBorclar(handle, kod, std::nullopt, 0, bugunTarih);
    // Reverses the order acikBorclar returns, so that the rows come out oldest due date first.
    std::reverse(borclar.begin(), borclar.end());
    qint64 toplamK = 0;
    double adat = 0;
    for (const AcikBorc& b : std::as_const(borclar)) {
        AcikBelge a;
        a.fisNo = b.belgeNo;
        a.tarih = b.tarih;
        a.vade = b.vade;
        // Each open amount is rounded to the kuruş before it is summed, so the running totals
        // match the rows shown.
        a.tutar = std::round(b.acik * 100) / 100;
        a.gun = static_cast<int>(b.vade.daysTo(bugunTarih));
        QSqlQuery q = calistir(c, QStringLiteral("SELECT IFNULL(ACIKLAMA, '') FROM TBLCAHAR WHERE INCKEYNO = ?"),
                               {b.inckeyno});
        if (q.next())
            a.aciklama = q.value(0).toString().left(80);
        toplamK += std::llround(a.tutar * 100);
        adat += a.tutar * a.gun;
        h.belgeler << a;
    }
    // With no open debt, the delay stays 0 and the due date stays invalid, which ODEMEVADE returns
    // as null.
    if (toplamK > 0) {
        const int ortalama = static_cast<int>(std::lround(adat / kurus(toplamK)));
        const QDate ortalamaVade = bugunTarih.addDays(-ortalama);
        h.gecikmeGun = std::max(0, ortalama);
        h.odemeVade = ortalamaVade.addDays(tolerans);
    }
    return h;
}

// Text outputs are cut to the lengths of the procedure's output parameters.
void cariCiktilari(db::ProcContext& ctx, const CariKart& k, const YaslandirmaHesabi& h)
{
    ctx.set(QStringLiteral("GECIKMEGUN"), h.gecikmeGun);
    ctx.set(QStringLiteral("ODEMEVADE"), h.odemeVade.isValid() ? QVariant(tarihMetni(h.odemeVade)) : QVariant());
    ctx.set(QStringLiteral("CARIISIM"), k.isim.left(100));
    ctx.set(QStringLiteral("CARIADRES"), k.adres.left(100));
    ctx.set(QStringLiteral("CARIL"), k.il.left(30));
    ctx.set(QStringLiteral("CARIILCE"), k.ilce.left(30));
    ctx.set(QStringLiteral("CARITEL"), k.tel.left(30));
    ctx.set(QStringLiteral("CARIKOSULKOD"), k.kosul.left(12));
}

// An unknown customer gets an empty row set, zero delay, a null due date and empty card fields.
void getYaslandirma(db::ProcContext& ctx)
{
    db::Connection& c = ctx.connection();
    const QString kod = ctx.param(QStringLiteral("CARIKOD")).toString().trimmed();
    const CariKart k = cariKart(c, kod);
    YaslandirmaHesabi h;
    if (k.var)
        h = yaslandir(c, kod, toleransGun(c));
    db::ResultSet rs;
    rs.columns = {QStringLiteral("FISNO"), QStringLiteral("ACIKLAMA"), QStringLiteral("TARIH"), QStringLiteral("VADE"),
                  QStringLiteral("TUTAR"), QStringLiteral("ADAT"), QStringLiteral("GUN"), QStringLiteral("TOPLAM")};
    qint64 toplamK = 0;
    for (const AcikBelge& a : std::as_const(h.belgeler)) {
        toplamK += std::llround(a.tutar * 100);
        // ADAT is the amount times days, rounded to the kuruş; TOPLAM is the running total up to
        // this row; GUN goes out as a double.
        rs.rows << QList<QVariant>{a.fisNo, a.aciklama, tarihMetni(a.tarih), tarihMetni(a.vade), a.tutar,
                                   std::round(a.tutar * a.gun * 100) / 100, double(a.gun), kurus(toplamK)};
    }
    ctx.rows = std::move(rs);
    cariCiktilari(ctx, k, h);
}

void getYaslandirmaRnk(db::ProcContext& ctx)
{
    db::Connection& c = ctx.connection();
    const QString kod = ctx.param(QStringLiteral("CARIKOD")).toString().trimmed();
    const CariKart k = cariKart(c, kod);
    const int tolerans = toleransGun(c);
    YaslandirmaHesabi h;
    if (k.var)
        h = yaslandir(c, kod, tolerans);
    db::ResultSet rs;
    rs.columns = {QStringLiteral("tarih"), QStringLiteral("fisno"),  QStringLiteral("aciklama"),
                  QStringLiteral("vade"),  QStringLiteral("tutar"),  QStringLiteral("gun"),
                  QStringLiteral("TOPLAM"), QStringLiteral("ORTALAMA"), QStringLiteral("telafi"),
                  QStringLiteral("Kirmizimi")};
    qint64 toplamK = 0;
    double adat = 0;
    for (const AcikBelge& a : std::as_const(h.belgeler)) {
        toplamK += std::llround(a.tutar * 100);
        adat += a.tutar * a.gun;
        // ORTALAMA is the weighted average of days so far, rounded to two decimals; telafi counts
        // days beyond the tolerance, and Kirmizimi marks rows past due.
        const double ortalama = toplamK > 0 ? std::round(adat / kurus(toplamK) * 100) / 100 : 0;
        rs.rows << QList<QVariant>{tarihMetni(a.tarih), a.fisNo, a.aciklama, tarihMetni(a.vade), a.tutar,
                                   a.gun, kurus(toplamK), ortalama, std::max(0, a.gun - tolerans),
                                   a.gun > 0 ? 1 : 0};
    }
    ctx.rows = std::move(rs);
    cariCiktilari(ctx, k, h);
    ctx.set(QStringLiteral("KULL2S"), k.kull2s.left(50));
    ctx.set(QStringLiteral("KULL3S"), k.kull3s.left(50));
    ctx.set(QStringLiteral("KULL4S"), k.kull4s.left(50));
    ctx.set(QStringLiteral("KULL6S"), k.kull6s.left(50));
    ctx.set(QStringLiteral("KULL8S"), k.kull8s.left(50));
    ctx.set(QStringLiteral("KULL8N"), k.kull8n);
}

void bolgeYaslandirma(db::ProcContext& ctx)
{
    db::Connection& c = ctx.connection();
    sqlite3* handle = db::embedded::handleOf(c);
    if (!handle)
        throw DbError(DbError::Kind::Procedure, QStringLiteral("Yaşlandırma yalnızca gömülü veritabanında hesaplanır"));
    // A null representative selects every customer; the value is bound twice for the two
    // placeholders.
    const db::Value plasiyer = ctx.param(QStringLiteral("PLASIYERKODU"));
    QSqlQuery q = calistir(
        c,
        QStringLiteral(
            "SELECT IFNULL(NULLIF(c.GRUBU, ''), IFNULL(p.ACIKLAMA, '')) AS KOD_ACIKLAMA, c.PLASIYER_KODU, c.IL, "
            "c.ILCE, c.cari_kod, c.CARI_ISIM, c.KOSUL_KODU, c.VADE_GUNU, "
            "(SELECT IFNULL(SUM(h.BORC - h.ALACAK), 0) FROM TBLCAHAR h WHERE h.CARI_KOD = c.cari_kod) AS BAKIYE, "
            "c.CARI_DURUMU "
            "FROM tb_carisabit c LEFT JOIN TB_PLSKAYIT p ON p.KOD = c.PLASIYER_KODU "
            "WHERE ? IS NULL OR c.PLASIYER_KODU = ? "
            "ORDER BY c.PLASIYER_KODU, c.cari_kod"),
        {plasiyer.variant(), plasiyer.variant()});
    db::ResultSet rs;
    rs.columns = {QStringLiteral("KOD_ACIKLAMA"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("IL"),
                  QStringLiteral("ILCE"),         QStringLiteral("CARI_KOD"),      QStringLiteral("CARI_ISIM"),
                  QStringLiteral("KOSUL_KODU"),   QStringLiteral("VADE"),          QStringLiteral("BAKIYE"),
                  QStringLiteral("KILIT"),        QStringLiteral("S1"),            QStringLiteral("S2"),
                  QStringLiteral("S3"),           QStringLiteral("S4"),            QStringLiteral("S5"),
                  QStringLiteral("S6")};
    const QDate gun = bugun();
    struct Satir {
        QList<QVariant> alanlar;
        QString kod;
        double bakiye;
    };
    QList<Satir> satirlar;
    while (q.next()) {
        Satir s;
        // The first ten columns are kept as read, except that the balance is replaced by its value
        // rounded to the kuruş.
        for (int i = 0; i < 10; ++i)
            s.alanlar << q.value(i);
        s.kod = q.value(4).toString();
        s.bakiye = std::round(q.value(8).toDouble() * 100) / 100;
        s.alanlar[8] = s.bakiye;
        satirlar << s;
    }
    // The read is finished before acikBorclar uses the same handle.
    q.finish();
    for (Satir& s : satirlar) {
        qint64 dilim[6] = {0, 0, 0, 0, 0, 0};
        // A positive balance is split by each open debt's days past due, with acikBorclar given
        // the balance.
        if (s.bakiye > 0) {
            for (const AcikBorc& b : acikBorclar(handle, s.kod, s.bakiye, 0, gun))
                dilim[bolgeDilimi(static_cast<int>(b.vade.daysTo(gun)))] += std::llround(b.acik * 100);
        } else {
            // A credit is not aged; it stays with the current debt so that the buckets add up.
            dilim[0] = std::llround(s.bakiye * 100);
        }
        for (qint64 d : dilim)
            s.alanlar << kurus(d);
        rs.rows << s.alanlar;
    }
    ctx.rows = std::move(rs);
}

db::ProcSignature yaslandirmaImzasi(const QString& ad, bool rnk)
{
    db::ProcSignature s;
    s.name = ad;
    const QVariant bos = QString();
    s.params = {
        param("CARIKOD", ParamType::Text),
        param("GECIKMEGUN", ParamType::Int, ParamDirection::Out, 0, true),
        param("ODEMEVADE", ParamType::DateTime, ParamDirection::Out, QVariant(), true),
        param("CARIISIM", ParamType::Text, ParamDirection::Out, bos, true),
        param("CARIADRES", ParamType::Text, ParamDirection::Out, bos, true),
        param("CARIL", ParamType::Text, ParamDirection::Out, bos, true),
        param("CARIILCE", ParamType::Text, ParamDirection::Out, bos, true),
        param("CARITEL", ParamType::Text, ParamDirection::Out, bos, true),
        param("CARIKOSULKOD", ParamType::Text, ParamDirection::Out, bos, true),
    };
    if (rnk) {
        s.params << param("KULL2S", ParamType::Text, ParamDirection::Out, bos, true)
                 << param("KULL3S", ParamType::Text, ParamDirection::Out, bos, true)
                 << param("KULL4S", ParamType::Text, ParamDirection::Out, bos, true)
                 << param("KULL6S", ParamType::Text, ParamDirection::Out, bos, true)
                 << param("KULL8S", ParamType::Text, ParamDirection::Out, bos, true)
                 << param("KULL8N", ParamType::Float, ParamDirection::Out, 0.0, true);
    }
    return s;
}

} // namespace

// Buckets by days past due: up to 0, 1-15, 16-30, 31-45, 46-90, above 90; e.g. 31 days gives
// bucket 3.
int bolgeDilimi(int gecenGun)
{
    if (gecenGun <= 0)
        return 0;
    if (gecenGun <= 15)
        return 1;
    if (gecenGun <= 30)
        return 2;
    if (gecenGun <= 45)
        return 3;
    if (gecenGun <= 90)
        return 4;
    return 5;
}

namespace siparis {
// Replaces the hook for every later order; an empty hook turns it off.
void setKayitKancasi(Kanca k)
{
    kanca() = std::move(k);
}
} // namespace siparis

void installSiparisHesapProcedures(db::ProcedureCatalog& catalog)
{
    // ap_SiparisKaydetDepo keeps its own transaction (see the body), hence not marked as writing.
    catalog.addNative(siparisKaydetImzasi(), siparisKaydetDepo, false);
    // The ageing and region procedures only read, so none of them is marked as writing either.
    catalog.addNative(yaslandirmaImzasi(QStringLiteral("ap_GetYaslandirma"), false), getYaslandirma, false);
    catalog.addNative(yaslandirmaImzasi(QStringLiteral("ap_GetYaslandirmaRNK"), true), getYaslandirmaRnk, false);
    db::ProcSignature b;
    b.name = QStringLiteral("ap_BolgeYaslandirmaListesi");
    b.params = {param("PLASIYERKODU", ParamType::Text)};
    catalog.addNative(b, bolgeYaslandirma, false);
}

} // namespace companydb
