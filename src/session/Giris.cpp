/*
 * Runs the login against the company database and loads the signed-in user's data into
 * TProgramUser. KullaniciGirisTest checks the workstation user and the service, opens a fresh
 * company connection, calls ap_LoginKontrol and copies its answer row; GirisSonucCevabi turns the
 * result code into the text to show. After login, MusteriYukle, YetkiYukle and CokluCariMi read
 * customer data and rights, and SifreDegistir changes the password in the column or table the user
 * logged in through. Passwords are compared and stored as MD5 hex.
 */
#include "Giris.h"

#include "DataModule.h"
#include "Oturum.h"
#include "Properties.h"
#include "common/Utils.h"
#include "db/Connection.h"

#include <QCoreApplication>

namespace session {

// Accepted and unknown codes give an empty answer; the second member is true only for a connection
// failure and a wrong password.
GirisCevabi GirisSonucCevabi(int sonuc)
{
    switch (sonuc) {
    case GirisKabul:
        return {};
    case GirisBaglantiHatasi:
        return {QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."), true};
    case GirisTanimHatasi:
        return {QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"), false};
    case GirisSunucuYok:
        return {QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.."),
                false};
    case GirisYasak:
        return {QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."), false};
    case GirisSifreYanlis:
        return {QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), true};
    case GirisSatirYok:
        return {QStringLiteral("Terminal Ayarları bulunamadı..."), false};
    default:
        return {};
    }
}

// Returns one of the Giris* codes, and the server's SONUC passes through unchanged. With kontrol
// true, the own-user check is skipped. Failures while opening the connection become
// GirisBaglantiHatasi, but errors from the login query itself reach the caller.
int KullaniciGirisTest(TProperties& props, TProgramUser& user, TDataListeModul& data, const QString& kullaniciKodu,
                       const QString& kullaniciSifre, bool kontrol, int kullaniciTipi)
{
    // 1. A workstation logs in only its own user (codes compare as the server compares them, without case).
    if (!kontrol && user.KullaniciKodu.compare(kullaniciKodu, Qt::CaseInsensitive) != 0)
        return GirisYasak;

    // 2. The distributor's service must answer (only where the service link is on).
    if (!props.VortaHost && !common::PortAcikMi(props.GetServisHost(), props.GetPort()))
        return GirisSunucuYok;

    // 3. A fresh company connection carrying the session's application name.
    props.KDatabase = props.Veritabani();
    try {
        data.SirketKapat();
        const db::ConnectionSettings settings =
            props.SirketBaglantisi(UygulamaAdi(kullaniciKodu, user.TerninalNo));
        // Nothing to connect to (settings unreadable or never written): no point in waiting for a timeout.
        if (settings.engine == db::Engine::SqlServer && settings.host.trimmed().isEmpty())
            return GirisBaglantiHatasi;
        // Lets pending UI events run before the blocking open.
        QCoreApplication::processEvents();
        data.SirketBaglan(settings);
        // For an embedded database, the name the connection actually opened replaces the
        // configured one.
        if (settings.engine == db::Engine::Embedded)
            props.KDatabase = data.dbSirket->settings().database;
    } catch (const std::exception& e) {
        qWarning("Giriş: bağlantı açılamadı: %s", e.what());
        return GirisBaglantiHatasi;
    }

    // 4. The server decides.
    const bool plasiyerIstasyonu = kullaniciTipi == 0;
    // Type 0 marks a representative's station; the password is sent as MD5 hex, never as typed.
    db::Query q = data.dbSirket->query(QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"));
    q.bind(QStringLiteral("GIRISKODU"), kullaniciKodu)
        .bind(QStringLiteral("PASS"), common::Md5Hex(kullaniciSifre))
        .bind(QStringLiteral("TERMINALNO"), user.TerninalNo)
        .bind(QStringLiteral("ISPLASIYER"), plasiyerIstasyonu)
        .bind(QStringLiteral("ISKONTROL"), kontrol)
        .exec();
    // A missing answer row is reported as missing terminal settings, and the user record is left
    // untouched.
    if (!q.next())
        return GirisSatirYok;

    // 5. The answer row fills the session record, whatever the result.
    const int sonuc = q.value(QStringLiteral("SONUC")).toInt();
    // On a customer station the representative fields are reset. On a representative station the
    // ERP credentials are stored (the password through MetinCoz) and the terminal number is forced
    // to 1.
    if (!plasiyerIstasyonu) {
        user.KullaniciTipi = Musteri;
        user.Durumu = q.value(QStringLiteral("CARIDURUM")).toString();
        user.Plasiyermi = QStringLiteral("H");
        user.PlasiyerKodu.clear();
        user.CepIsk = false;
        user.CariPlasiyerKodu = q.value(QStringLiteral("PLSKODU")).toString();
        user.KargoLimitAktif = q.value(QStringLiteral("IS_KARGOLIMIT")).toBool();
        user.bYedek = q.value(QStringLiteral("BYEDEK")).toBool();
        user.IadeYetki = q.value(QStringLiteral("IADEYETKI")).toString();
    } else {
        user.TicarisetUser = q.value(QStringLiteral("NETSISADI")).toString();
        user.TicarisetPassword = common::MetinCoz(q.value(QStringLiteral("NETSISFIFRE")).toString());
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = kullaniciKodu;
        user.TerninalNo = 1;
        user.KullaniciTipi = q.value(QStringLiteral("KULLANICITIPI")).toInt();
        const QString kisit = q.value(QStringLiteral("PLSKISIT")).toString();
        // A retried login must not repeat the restriction.
        if (!kisit.trimmed().isEmpty() && !user.PlasiyerCariKisit.contains(kisit))
            user.PlasiyerCariKisit << kisit;
        user.CariPlasiyerKodu = q.value(QStringLiteral("PLSKODU")).toString();
        user.CepIsk = q.value(QStringLiteral("ISK_ISACTIVE")).toBool();
        user.CepIskKisit = q.value(QStringLiteral("ISKKISIT_ISACTIVE")).toBool();
        user.bYedek = q.value(QStringLiteral("BYEDEK")).toBool();
        user.SiparisMessage = q.value(QStringLiteral("SIPARIS_MESSAGE")).toBool();
        user.PosMessage = q.value(QStringLiteral("POS_MESSAGE")).toBool();
        user.IsOzelFiyat = q.value(QStringLiteral("ISOZELFIYAT")).toBool();
        user.IadeYetki = q.value(QStringLiteral("IADEYETKI")).toString();
        user.SiparisGecebilme = true;
    }
    // The server compares codes without case; from here on the code is the one it holds, so
    // that rows written for this session carry the same key as everybody else's.
    if (sonuc == GirisKabul) {
        // Only an accepted login replaces the typed code: a typed "abc01" becomes the stored
        // "ABC01", and a representative's PlasiyerKodu follows it.
        user.KullaniciKodu = KayitliKod(*data.dbSirket, kullaniciKodu, plasiyerIstasyonu);
        if (plasiyerIstasyonu)
            user.PlasiyerKodu = user.KullaniciKodu;
    }
    return sonuc;
}

// Looks the code up in the table that matches the session kind. With no row, or an empty stored
// value, the typed code comes back unchanged.
QString KayitliKod(db::Connection& c, const QString& kod, bool plasiyer)
{
    db::Query q = plasiyer ? c.query(QStringLiteral("select plasiyer_giris_kodu from tb_plasiyer where plasiyer_giris_kodu=:kodu"))
                           : c.query(QStringLiteral("select cari_kod from VW_CARI where cari_kod=:kodu"));
    q.bind(QStringLiteral("kodu"), kod).exec();
    if (q.next()) {
        const QString kayitli = q.value(0).toString();
        if (!kayitli.isEmpty())
            return kayitli;
    }
    return kod;
}

// Fills the customer fields of user and returns the name plus five status-panel lines. With no
// matching row every text is empty, KargoLimitAktif is false and CariKodu keeps the typed code.
MusteriGorunumu MusteriYukle(db::Connection& c, TProgramUser& user, const QString& cariKod)
{
    db::Query q = c.query(QStringLiteral("select * from VW_CARI") + QStringLiteral(" where cari_kod=:cari_kod"));
    q.bind(QStringLiteral("cari_kod"), cariKod).exec();
    const bool var = q.next();
    auto text = [&](const char* col) { return var ? q.value(QString::fromLatin1(col)).toString() : QString(); };

    // The code as the database holds it: a code typed in another case finds the same customer.
    user.CariKodu = var && !text("cari_kod").isEmpty() ? text("cari_kod") : cariKod;
    user.Cariisim = text("cari_isim");
    user.CariAdres = text("adres1");
    user.CariIl = text("il");
    user.CariIlce = text("ilce");
    user.CariTel = text("tel1");
    user.Durumu = text("cari_durumu");
    user.AyniCari = text("AYNICARI");
    // Guarded by var because q has no current row when the lookup found nothing.
    user.KargoLimitAktif = var && q.value(QStringLiteral("IS_KARGOLIMIT")).toBool();

    MusteriGorunumu g;
    g.cariIsim = user.Cariisim;
    g.durumPanelleri << QStringLiteral("Kodu : ") + user.CariKodu << QStringLiteral("Ünvanı : ") + user.Cariisim
                     << QStringLiteral("Terminal No: ") + QString::number(user.TerninalNo)
                     << QStringLiteral("K1 : ") + text("kosul_kodu") << QStringLiteral("Tel: ") + user.CariTel;
    return g;
}

// Both user flags are set to true before the query, so when ap_CariYetkiGetir returns no row they
// stay true and y is returned just as it was constructed.
CariYetkileri YetkiYukle(db::Connection& c, TProgramUser& user, const QString& aCariKod, int aTerminalNo)
{
    user.SiparisGecebilme = true;
    user.Aramayapsin = true;
    CariYetkileri y;
    db::Query q = c.query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"));
    q.bind(QStringLiteral("CARIKOD"), aCariKod).bind(QStringLiteral("TERMINALNO"), aTerminalNo).exec();
    if (!q.next())
        return y;
    auto b = [&](const char* col) { return q.value(QString::fromLatin1(col)).toBool(); };
    y.satirVar = true;
    y.SIPARIS_GECME = b("SIPARIS_GECME");
    y.ARAMA_YAPSIN = b("ARAMA_YAPSIN");
    y.HAREKET_GORME = b("HAREKET_GORME");
    y.YASLANDIRMA_GORME = b("YASLANDIRMA_GORME");
    y.POS_KULLANIM = b("POS_KULLANIM");
    y.BEKLEMEVRAK_GORME = b("BEKLEMEVRAK_GORME");
    y.ENCOKSATAN_GORME = b("ENCOKSATAN_GORME");
    y.REPXPERT_GORME = b("REPXPERT_GORME");
    y.RESIM_GOSTER = b("RESIM_GOSTER");
    y.MUADIL_GOSTER = b("MUADIL_GOSTER");
    y.MIKTAR_GOSTERME = b("MIKTAR_GOSTERME");
    // Only the order and search rights are copied into the session; the other rights reach the
    // caller through y.
    user.SiparisGecebilme = y.SIPARIS_GECME;
    user.Aramayapsin = y.ARAMA_YAPSIN;
    return y;
}

// True when more than one customer shares this AYNICARI value; because of the <> '' condition an
// empty value never matches and gives false.
bool CokluCariMi(db::Connection& c, const QString& ayniCari)
{
    db::Query q = c.query(QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"));
    q.bind(QStringLiteral("AYNIKOD"), ayniCari).exec();
    return q.next() && q.value(0).toInt() > 1;
}

// Maps a terminal number to its password column: 3 gives "sifre3", 12 gives "sifre12", and 0 or 13
// give an empty string. SifreDegistir joins the column name into SQL text, and it can only be one
// of these twelve names.
QString TerminalSifreKolonu(int terminalNo)
{
    static const char* const columns[] = {"sifre1", "sifre2", "sifre3", "sifre4",  "sifre5",  "sifre6",
                                          "sifre7", "sifre8", "sifre9", "sifre10", "sifre11", "sifre12"};
    if (terminalNo < 1 || terminalNo > 12)
        return {};
    return QString::fromLatin1(columns[terminalNo - 1]);
}

// Checks run in this order, and the first failure decides the message and the field to focus: with
// all three fields empty, the focus goes to Eski. The stored hash is compared with the MD5 hex of
// eski without regard to case, and the new hash is written inside a transaction.
SifreDegisimSonucu SifreDegistir(db::Connection& c, const TProgramUser& user, const QString& eski, const QString& yeni,
                                 const QString& tekrar)
{
    using A = SifreDegisimSonucu;
    auto red = [](const QString& text, A::Alan alan) {
        SifreDegisimSonucu s;
        s.mesaj = text;
        s.odak = alan;
        return s;
    };
    const QString bos = QStringLiteral("Şifre Boş Bırakılamaz");
    if (eski.isEmpty())
        return red(bos, A::Eski);
    if (yeni.isEmpty())
        return red(bos, A::Yeni);
    if (tekrar.isEmpty())
        return red(bos, A::Tekrar);
    if (tekrar != yeni)
        return red(QStringLiteral("Şifreler Uyuşmuyor...."), A::Tekrar);
    if (eski == yeni)
        return red(QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), A::Yeni);

    const QString yanlis = QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...");
    const QString eskiMd5 = common::Md5Hex(eski);
    const QString yeniMd5 = common::Md5Hex(yeni);

    // The password the user logged in with: a customer's per terminal, a representative's own.
    if (!user.plasiyerOturumu()) {
        const QString kolon = TerminalSifreKolonu(user.TerninalNo);
        // Terminal numbers outside 1 to 12 are refused before any query runs.
        if (kolon.isEmpty())
            return red(QStringLiteral("Terminal numarası geçersiz (1 ile 12 arasında olmalı)."), A::Yok);
        db::Query q = c.query(QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,"
                                             "sifre10,sifre11,sifre12 from tb_carisabit where cari_kod=:cari_kod"));
        q.bind(QStringLiteral("cari_kod"), user.CariKodu).exec();
        // No row, or an empty stored hash, counts as a wrong old password.
        const QString kayitli = q.next() ? q.value(kolon).toString() : QString();
        if (kayitli.isEmpty() || kayitli.compare(eskiMd5, Qt::CaseInsensitive) != 0)
            return red(yanlis, A::Eski);
        db::Transaction tx(c);
        c.query(QStringLiteral("update tb_carisabit set ") + kolon + QStringLiteral("=:sifre where cari_kod=:cari_kod"))
            .bind(QStringLiteral("sifre"), yeniMd5)
            .bind(QStringLiteral("cari_kod"), user.CariKodu)
            .exec();
        tx.commit();
    } else {
        db::Query q = c.query(QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"));
        q.bind(QStringLiteral("kodu"), user.KullaniciKodu).exec();
        const QString kayitli = q.next() ? q.value(QStringLiteral("sifre")).toString() : QString();
        if (kayitli.isEmpty() || kayitli.compare(eskiMd5, Qt::CaseInsensitive) != 0)
            return red(yanlis, A::Eski);
        db::Transaction tx(c);
        c.query(QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"))
            .bind(QStringLiteral("sifre"), yeniMd5)
            .bind(QStringLiteral("kodu"), user.KullaniciKodu)
            .exec();
        tx.commit();
    }
    SifreDegisimSonucu ok;
    ok.basarili = true;
    ok.mesaj = QStringLiteral("Şifreniz başarıyla değiştirildi....");
    ok.tur = 0;
    return ok;
}

} // namespace session
