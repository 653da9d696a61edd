/*
 * Sends the current basket as an order. SiparisBilgiMantigi loads the customer's shipping types
 * and turns the dialog's choice into a SiparisBilgisi. SiparisGonderici::actHemenSiparis reloads
 * the customer and the basket view and runs the permission, limit and lock checks in a fixed
 * order. It then either hands off to online payment in odemeyeYonlendir or saves the order in
 * kaydet. When the save loses its connection or times out, baglantiKoptu reconnects and looks the
 * order up by the unique key sent with it, to tell a saved order from an unsaved one.
 */
#include "SiparisGonderimi.h"

#include "common/DialogHost.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "session/ProgramUser.h"

#include <QUuid>

namespace basketview {

namespace mesaj {
QString subeOnayi(const QString& sube)
{
    return QStringLiteral("Sipariş ") + sube + QStringLiteral(" geçilecek eminmisiniz?");
}

QString baglantiKoptuKaydedildi(const QString& mesaj)
{
    // The given text is appended right after the sentence, as with the order-number text built in
    // baglantiKoptu.
    return QStringLiteral("Bağlantı kesildi, ancak siparişiniz kaydedildi.") + mesaj;
}
} // namespace mesaj

namespace {

QString bosDegil(const QString& s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

// The value of a parameter in the type the database declares for it.
QVariant turunde(const QVariant& v, db::ParamType t)
{
    // Booleans become 1.0/0.0 for Float and 1/0 for Int, so NAKLIYE true sent to a Float parameter
    // becomes 1.0. Other declared types pass the value through unchanged.
    switch (t) {
    case db::ParamType::Float:
        return v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1.0 : 0.0) : QVariant(v.toDouble());
    case db::ParamType::Int:
        return v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : QVariant(v.toInt());
    case db::ParamType::Bool:
        return QVariant(v.toBool());
    default:
        return v;
    }
}

// SUBEKODU is the first character of the shipping place's value, DEPOKODU its tag.
QString subeKodu(const std::optional<session::Sube>& y)
{
    // Example: a value "ABC" gives "A". No place, or a place with an empty value, gives an empty
    // code.
    return y && !y->value.isEmpty() ? y->value.left(1) : QString(QLatin1String(""));
}

QString depoKodu(const std::optional<session::Sube>& y)
{
    // The tag is written as decimal text, so tag 12 gives "12"; with no place the result is empty.
    return y ? QString::number(y->tag) : QString(QLatin1String(""));
}

// The wait window around a call, hidden on every way out.
struct Bekleme {
    // This is held in std::optional by its users so it can be reset early, which hides the wait
    // window before a message is shown.
    SepetBaglami& b;
    explicit Bekleme(SepetBaglami& x) : b(x) { b.beklemeGoster(); }
    ~Bekleme() { b.beklemeGizle(); }
};

struct Bayrak {
    bool& b;
    // The flag is set for the object's lifetime and cleared on every exit, exceptions included, so
    // m_gonderiliyor cannot stay true after a run.
    explicit Bayrak(bool& x) : b(x) { b = true; }
    ~Bayrak() { b = false; }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TfrmSiparisBilgi

SiparisBilgiMantigi::SiparisBilgiMantigi(db::Connection& c, const session::TProgramUser& u, bool bakiyeTakibi)
    : m_c(c), m_u(u), m_bakiyeTakibi(bakiyeTakibi)
{
}

void SiparisBilgiMantigi::yukle()
{
    db::Query q = m_c.query(QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"));
    q.bind(QStringLiteral("CARIKOD"), m_u.CariKodu).bind(QStringLiteral("TIP"), m_u.plasiyerOturumu()).exec();
    // The list is cleared only after exec, so a query that throws leaves the previous types in
    // place.
    m_tipler.clear();
    while (q.next())
        m_tipler << SevkTipi{q.value(QStringLiteral("SEVK_TIPI")).toString(),
                             q.value(QStringLiteral("SEVK_ACIKLAMA")).toString(),
                             q.value(QStringLiteral("SEVK_DETAY")).toString()};
}

QList<QPair<QString, QString>> SiparisBilgiMantigi::bakiyeTakibiSecenekleri()
{
    return {{QStringLiteral("BAKİYE TAKİBİ VAR"), kBakiyeTakibiVar},
            {QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), kBakiyeTakibiYok}};
}

std::optional<SiparisBilgisi> SiparisBilgiMantigi::tamam(int seciliSatir, const QString& yazilanMetin,
                                                         const QString& bakiyeTakibi) const
{
    QString secim;
    // With a type list, only an index from 1 to size-1 selects a type. Without a list, the trimmed
    // typed text is used.
    if (!m_tipler.isEmpty()) {
        if (seciliSatir > 0 && seciliSatir < m_tipler.size())
            secim = m_tipler[seciliSatir].tip;
    } else {
        secim = yazilanMetin.trimmed();
    }
    if (secim.isEmpty()) {
        common::UyariGoster(mesaj::sevkSekliSeciniz, common::Dikkat);
        return std::nullopt;
    }
    SiparisBilgisi b;
    b.sevkSekli = secim;
    // Without balance tracking the field is a null QString, which kaydet binds through bosDegil as
    // ''. With tracking, an empty choice defaults to kBakiyeTakibiVar.
    b.bakiyeTakibi = m_bakiyeTakibi ? (bakiyeTakibi.isEmpty() ? kBakiyeTakibiVar : bakiyeTakibi) : QString();
    return b;
}

// ---------------------------------------------------------------------------------------------
// actHemenSiparis

SiparisGonderici::SiparisGonderici(SepetBaglami& b, SepetGorunumu& g) : m_b(b), m_g(g)
{
    // The generator can be replaced. kaydet still falls back to a fresh UUID when the generator is
    // empty.
    anahtarUret = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

GonderimSonucu SiparisGonderici::actHemenSiparis(const QString& siparisNotu,
                                                 const std::optional<session::Sube>& sevkiyatYeri)
{
    // A second press while the first still runs (its dialogs are open) does nothing.
    if (m_gonderiliyor)
        return GonderimSonucu{GonderimSonucu::Durum::ZatenGonderiliyor};
    Bayrak calisiyor(m_gonderiliyor);

    const SepetSayfaAyarlari& a = m_b.ayarlar();
    GonderimSonucu dur;

    // 1, 2: the pending edit, then the customer and the totals fresh from the database.
    if (bekleyenDuzenlemeyiYaz)
        bekleyenDuzenlemeyiYaz();
    const session::TProgramUser& u = m_b.kullanici();
    m_b.musteriYukle(u.CariKodu, u.TerninalNo);
    m_g.ac();
    bool nakliye = false;
    const Ondalik genel = m_g.toplamlar().numGenelToplam;

    // 3
    if (!u.SiparisGecebilme) {
        common::UyariGoster(mesaj::yetkiYok, common::Dikkat);
        return dur;
    }
    // 4: the order minimum holds for customers only; an equal total passes.
    if (u.Plasiyermi == QLatin1String("H") && a.SiparisLimitAktif && genel < Ondalik::fromDouble(a.SiparisLimitTutar)) {
        common::UyariGoster(a.SiparisLimitMesaj, common::Dikkat);
        return dur;
    }
    // 5
    if (u.KargoLimitAktif && genel < Ondalik::fromDouble(a.KargoLimitTutar)) {
        // nakliye records that the total is under the cargo limit and is passed on to both payment
        // routing and the save.
        nakliye = true;
        if (!common::SorguSor(a.KargoLimitMesaj))
            return dur;
    }
    // 6
    if (a.IsCokluSube) {
        // With no shipping place, the question shows an empty branch name.
        if (!common::SorguSor(mesaj::subeOnayi(sevkiyatYeri ? sevkiyatYeri->caption : QString())))
            return dur;
    }
    // 7: the overdue warning only informs.
    if (bekleyenDuzenlemeyiYaz)
        bekleyenDuzenlemeyiYaz();
    m_b.vadeKontrol();
    // 8
    if (a.FaturaKilit && u.Durumu == QLatin1String("B")) {
        common::UyariGoster(a.FaturaMesaj, common::Dikkat);
        return dur;
    }
    if (a.TumKilit && u.Durumu == QLatin1String("C")) {
        common::UyariGoster(a.TumMesaj, common::Dikkat);
        return dur;
    }
    // 9
    if (genel.sifirMi()) {
        common::UyariGoster(mesaj::stokIsaretle, common::Dikkat);
        return dur;
    }
    // The note's length in QString units is compared with kSiparisNotUzunlugu, and a longer note
    // stops before any database call.
    if (siparisNotu.size() > kSiparisNotUzunlugu) {
        common::UyariGoster(mesaj::notCokUzun, common::Dikkat);
        return dur;
    }

    // 10
    db::Query oq = m_b.baglanti().query(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI"));
    oq.bind(QStringLiteral("CARIKOD"), u.CariKodu)
        .bind(QStringLiteral("TUTAR"), genel.toDouble())
        .bind(QStringLiteral("NAKLIYE"), nakliye)
        .bind(QStringLiteral("PLASIYERMI"), u.plasiyerOturumu())
        .exec();
    // A row whose first column is true routes to payment, using the amount in the second column.
    // No row, or false, continues to the normal save.
    if (oq.next() && oq.value(0).toBool())
        return odemeyeYonlendir(oq.value(1).toDouble(), nakliye, siparisNotu, sevkiyatYeri);

    // 11: with an empty or closed basket view nothing happens.
    if (m_g.bos())
        return dur;
    // Without a siparisBilgiSor callback, or when it returns nothing, the order is not sent.
    const std::optional<SiparisBilgisi> bilgi = siparisBilgiSor ? siparisBilgiSor() : std::nullopt;
    if (!bilgi)
        return dur;
    return kaydet(*bilgi, nakliye, siparisNotu, sevkiyatYeri);
}

QString odemeAdresi(const QString& taban, long long odemeNo)
{
    // The setting is meant to end in "/"; one typed without it must not glue the path on.
    QString adres = taban.trimmed();
    if (!adres.endsWith(u'/'))
        adres += u'/';
    // Example: bases "x" and "x/" with number 42 both give "x/Home/IndexNewLite?SiparisOnNo=42".
    return adres + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") + QString::number(odemeNo);
}

GonderimSonucu SiparisGonderici::odemeyeYonlendir(double tutar, bool nakliye, const QString& siparisNotu,
                                                  const std::optional<session::Sube>& yer)
{
    const session::TProgramUser& u = m_b.kullanici();
    // The payment page is shown before the wait window and the procedure call.
    m_b.odemeSayfasiniGoster();
    std::optional<Bekleme> bekleme(std::in_place, m_b);
    db::Query q = m_b.baglanti().procedure(QStringLiteral("ap_OdemeIstekKaydet"));
    q.bind(QStringLiteral("@CARIKOD"), u.CariKodu)
        .bind(QStringLiteral("@PLASIYERMI"), u.Plasiyermi)
        .bind(QStringLiteral("@PLASIYERKODU"), bosDegil(u.PlasiyerKodu))
        .bind(QStringLiteral("@TERMINALNO"), u.TerninalNo)
        .bind(QStringLiteral("@TUMU"), m_g.tumSepet())
        .bind(QStringLiteral("@SIPARISNOT"), siparisNotu)
        .bind(QStringLiteral("@SEVKTIPI"), QString(QLatin1String("")))
        .bind(QStringLiteral("@SEVKFIRMA"), QString(QLatin1String("")))
        .bind(QStringLiteral("@GONDERENID"), u.yazanKodu())
        .bind(QStringLiteral("@NAKLIYE"), nakliye ? 1.0 : 0.0)
        .bind(QStringLiteral("@SUBEKODU"), subeKodu(yer))
        .bind(QStringLiteral("@DEPOKODU"), depoKodu(yer))
        .bind(QStringLiteral("@TUTAR"), tutar)
        .bindOut(QStringLiteral("@ODEMENO"), db::ParamType::Int, 0)
        .exec();
    // The result is read through before @ODEMENO is taken.
    q.readAll();
    GonderimSonucu s;
    s.durum = GonderimSonucu::Durum::OdemeyeYonlendirildi;
    s.odemeNo = q.output(QStringLiteral("@ODEMENO")).toLongLong();
    // The wait window is hidden before the message is shown.
    bekleme.reset();
    common::UyariGoster(mesaj::odemeyeYonlendirme, common::Olumlu);
    s.odemeAdresi = odemeAdresi(m_b.ayarlar().SanalPosUrl, s.odemeNo);
    m_b.odemeAdresiniAc(s.odemeAdresi, m_b.ayarlar().PosExternal);
    return s;
}

GonderimSonucu SiparisGonderici::kaydet(const SiparisBilgisi& bilgi, bool nakliye, const QString& siparisNotu,
                                        const std::optional<session::Sube>& yer)
{
    const session::TProgramUser& u = m_b.kullanici();
    db::Connection& c = m_b.baglanti();
    // One key is made per save attempt and sent as SIPARISANAHTARI. It is the only thing
    // baglantiKoptu can use to find the order afterwards.
    const QString anahtar = anahtarUret ? anahtarUret() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool anahtarGonderildi = false;
    // cagrildi is set only just before exec, so a failure while fetching the parameter list counts
    // as no call made.
    bool cagrildi = false;
    GonderimSonucu s;
    std::optional<Bekleme> bekleme(std::in_place, m_b);
    try {
        // The keys are upper-case names without the '@', matching the upper-cased parameter names
        // below.
        const QHash<QString, QVariant> degerler{
            {QStringLiteral("CARIKOD"), u.CariKodu},
            {QStringLiteral("PLASIYERMI"), u.Plasiyermi},
            {QStringLiteral("PLASIYERKODU"), bosDegil(u.PlasiyerKodu)},
            {QStringLiteral("TERMINALNO"), u.TerninalNo},
            {QStringLiteral("TUMU"), m_g.tumSepet()},
            {QStringLiteral("SIPARISNOT"), siparisNotu},
            {QStringLiteral("SEVKTIPI"), bosDegil(bilgi.bakiyeTakibi)},
            {QStringLiteral("SEVKFIRMA"), bilgi.sevkSekli},
            {QStringLiteral("NAKLIYE"), nakliye},
            {QStringLiteral("SUBEKODU"), subeKodu(yer)},
            {QStringLiteral("DEPOKODU"), depoKodu(yer)},
            {QStringLiteral("GONDERENID"), u.yazanKodu()},
            {QStringLiteral("SIPARISANAHTARI"), anahtar},
        };
        // The parameter list comes from the database; each is set by name in its declared type.
        const QList<db::ProcParam> parametreler = c.procedureParameters(QStringLiteral("ap_SiparisKaydetDepo"));
        db::Query q = c.procedure(QStringLiteral("ap_SiparisKaydetDepo"));
        // Each declared parameter is matched upper-cased against degerler. MESAJ becomes a text
        // output, and names missing from degerler stay unbound. Entries of degerler that the
        // procedure does not declare are never sent.
        for (const db::ProcParam& p : parametreler) {
            const QString ad = p.name.toUpper();
            if (ad == QLatin1String("MESAJ"))
                q.bindOut(QStringLiteral("@") + p.name, db::ParamType::Text, QString(QLatin1String("")));
            else if (degerler.contains(ad))
                q.bind(QStringLiteral("@") + p.name, turunde(degerler.value(ad), p.type));
            // This stays false when the procedure declares no key parameter, which later makes a
            // lost call's outcome unknown.
            anahtarGonderildi |= ad == QLatin1String("SIPARISANAHTARI");
        }
        cagrildi = true;
        q.exec();
        q.readAll();
        s.mesaj = q.output(QStringLiteral("@MESAJ")).toString();
    } catch (const db::DbError& e) {
        bekleme.reset();
        // A call cut off by its time limit may have saved the order just as well as a lost link.
        if (e.connectionLost() || (cagrildi && e.kind() == db::DbError::Kind::Timeout))
            return baglantiKoptu(anahtar, cagrildi, anahtarGonderildi, e.writeRefused());
        // Any other database error is a plain failure showing the server's message.
        common::UyariGoster(mesaj::kaydedilemedi + e.message(), common::Dikkat);
        s.durum = GonderimSonucu::Durum::Kaydedilemedi;
        return s;
    } catch (const std::exception& e) {
        bekleme.reset();
        common::UyariGoster(mesaj::kaydedilemedi + QString::fromUtf8(e.what()), common::Dikkat);
        s.durum = GonderimSonucu::Durum::Kaydedilemedi;
        return s;
    }
    bekleme.reset();
    // The order is saved: nothing after this point may report it as failed.
    s.durum = GonderimSonucu::Durum::Kaydedildi;
    s.notuTemizle = true;
    common::UyariGoster(mesaj::basarili + s.mesaj, common::Olumlu);
    // The focus is cleared so the reopened basket starts at its first line.
    m_g.setOdak(std::nullopt);
    m_g.ac();
    return s;
}

GonderimSonucu SiparisGonderici::baglantiKoptu(const QString& anahtar, bool cagrildi, bool anahtarGonderildi,
                                               bool yazilmadi)
{
    GonderimSonucu s;
    db::Connection& c = m_b.baglanti();
    // This is the case where the call was made but its outcome cannot be checked.
    auto bilinmiyor = [&s] {
        s.durum = GonderimSonucu::Durum::BaglantiKoptuBilinmiyor;
        common::UyariGoster(mesaj::baglantiKoptuBilinmiyor, common::Dikkat);
        return s;
    };
    auto kaydedilmedi = [&s] {
        s.durum = GonderimSonucu::Durum::BaglantiKoptuKaydedilmedi;
        common::UyariGoster(mesaj::baglantiKoptuKaydedilmedi, common::Dikkat);
        return s;
    };
    // A commit refused because the database file was gone saved nothing, like a call never made.
    if (yazilmadi)
        cagrildi = false;
    try {
        // Every check below needs the connection back, so reconnecting comes first.
        c.reopen();
    } catch (const std::exception&) {
        if (cagrildi)
            return bilinmiyor();
        // Certainly nothing was saved, and the database cannot be reached: the session's own
        // handling of a lost connection (its message, the end of the session).
        s.durum = GonderimSonucu::Durum::BaglantiKoptuKaydedilmedi;
        m_b.baglantiKontrol();
        return s;
    }
    std::optional<qint64> siparisNo;
    // Without a call nothing was saved, so siparisNo stays empty and the result is
    // BaglantiKoptuKaydedilmedi.
    if (cagrildi) {
        // Without a key parameter the order cannot be found again, so the outcome is reported as
        // unknown.
        if (!anahtarGonderildi)
            return bilinmiyor();
        try {
            db::Query q = c.query(QStringLiteral("SELECT siparis_no FROM tb_siparis WHERE SIPARIS_ANAHTARI=:ANAHTAR"));
            q.bind(QStringLiteral("ANAHTAR"), anahtar).exec();
            // A row means the order was saved under this key; no row means it was not saved.
            if (q.next())
                siparisNo = q.value(0).toLongLong();
        } catch (const std::exception&) {
            // A lookup that fails after reconnecting leaves the outcome unknown.
            return bilinmiyor();
        }
    }
    if (siparisNo) {
        s.durum = GonderimSonucu::Durum::BaglantiKoptuKaydedildi;
        s.notuTemizle = true;
        // Example: order 1234 gives " Sipariş No : 1234", which is appended to the saved message.
        s.mesaj = QStringLiteral(" Sipariş No : %1").arg(*siparisNo);
        common::UyariGoster(mesaj::baglantiKoptuKaydedildi(s.mesaj), common::Olumlu);
        m_g.setOdak(std::nullopt);
    } else {
        kaydedilmedi();
    }
    // The basket is reread in both the saved and the not-saved case.
    m_g.ac();
    return s;
}

std::optional<QString> digerOdemeAdresi(db::Connection& c, const QString& sistemAdi)
{
    // Only active systems match. The URL of the first matching row is returned, or nothing when no
    // row matches.
    db::Query q = c.query(QStringLiteral(
        "select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI =:SISTEM_ADI"));
    q.bind(QStringLiteral("SISTEM_ADI"), sistemAdi).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(QStringLiteral("URL")).toString();
}

} // namespace basketview
