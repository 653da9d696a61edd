// The login test, the session record it fills, the customer and rights loaders and the
// password change, on a small company database.
#include "OturumFixture.h"

#include "common/Utils.h"
#include "db/Connection.h"
#include "session/DataModule.h"
#include "session/Giris.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace testoturum;
using session::TProgramUser;

namespace {

// GirisOrtami gives each login attempt its own fixture, dialog host, properties, user and data
// module, so no attempt sees state left by another.
struct GirisOrtami {
    OturumFixture fx;
    testsupport::ScopedDialogHost host;
    session::TProperties props;
    TProgramUser user;
    session::TDataListeModul data{props, user};

    // bagli is the user code held on the user record before the login, and kod is the code typed
    // at the prompt. Setting them apart lets a case type another dealer's code. mod and the false
    // flag are passed to KullaniciGirisTest unchanged.
    int giris(int mod, int terminal, const QString& bagli, const QString& kod, const QString& sifre)
    {
        user.TerninalNo = terminal;
        user.KullaniciKodu = bagli;
        return session::KullaniciGirisTest(props, user, data, kod, sifre, false, mod);
    }
};

} // namespace

// Every result code of the login, with its message and whether the window stays for another try.
TEST(KullaniciGirisTest, SonucTablosu)
{
    // Each row gives the login mode (1 for dealer rows, 0 for representative and office rows) and
    // the terminal, codes and password. It also gives the expected result code, the message
    // GirisSonucCevabi gives for it and whether the window stays open.
    struct Durum {
        const char* ad;
        int mod;
        int terminal;
        QString bagli, kod, sifre;
        int sonuc;
        QString mesaj;
        bool kalsin;
    };
    // The rows yield these codes: 0 success, 2 unknown user, 6 code not allowed, 7 wrong password
    // and 8 no terminal password. Code 6 covers C002 typed while bound to C001, C004 whose
    // B2B_AKTIF is 'H', and a dealer code in mode 0. Code 8 follows because C001 stores only
    // sifre1 and sifre3, so terminal 2 has none. Only code 7 keeps the window open.
    const QList<Durum> durumlar = {
        {"bayi doğru şifre", 1, 1, "C001", "C001", kBayiSifre, 0, {}, false},
        {"bayi kodu küçük harf", 1, 1, "c001", "c001", kBayiSifre, 0, {}, false},
        {"bayi yanlış şifre", 1, 1, "C001", "C001", "yanlis", 7, "Şifreniz yanlış tekrar deneyiniz...", true},
        {"başka bayinin kodu", 1, 1, "C001", "C002", kBayiSifre, 6, "Bu kullanıcı kodu ile giriş yapamazsınız...", false},
        {"pasif hesap", 1, 1, "C004", "C004", kBayiSifre, 6, "Bu kullanıcı kodu ile giriş yapamazsınız...", false},
        {"bilinmeyen kullanıcı", 1, 1, "X999", "X999", "x", 2, "Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın", false},
        {"şifresiz terminal", 1, 2, "C001", "C001", kBayiSifre, 8, "Terminal Ayarları bulunamadı...", false},
        {"temsilci istasyonunda bayi kodu", 0, 1, "C001", "C001", kBayiSifre, 6, "Bu kullanıcı kodu ile giriş yapamazsınız...", false},
        {"temsilci", 0, 5, "PLS1", "PLS1", kTemsilciSifre, 0, {}, false},
        {"temsilci yanlış şifre", 0, 1, "PLS1", "PLS1", "x", 7, "Şifreniz yanlış tekrar deneyiniz...", true},
        {"ofis kullanıcısı", 0, 1, "OFIS", "OFIS", kOfisSifre, 0, {}, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A fresh environment per row keeps one row's connection and filled user record from
        // affecting the next.
        GirisOrtami o;
        EXPECT_EQ(o.giris(d.mod, d.terminal, d.bagli, d.kod, d.sifre), d.sonuc);
        const session::GirisCevabi c = session::GirisSonucCevabi(d.sonuc);
        EXPECT_EQ(c.mesaj, d.mesaj);
        EXPECT_EQ(c.pencereKalsin, d.kalsin);
    }
}

// Result 1 means the database could not be opened. The test also fixes the texts of codes 3, 4 and
// 5: code 4 closes the window and code 5 has no message at all.
TEST(KullaniciGirisTest, BaglantiKurulamazsaSonucBir)
{
    GirisOrtami o;
    // The settings name a database file that is not there.
    common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Embedded"),
                   o.fx.istasyon.filePath(QStringLiteral("yok.db")));
    // The Ayarlar.ini the fixture wrote now names a missing file, so the login fails before any
    // user check.
    EXPECT_EQ(o.giris(1, 1, "C001", "C001", kBayiSifre), 1);
    EXPECT_EQ(session::GirisSonucCevabi(1).mesaj, QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."));
    EXPECT_TRUE(session::GirisSonucCevabi(1).pencereKalsin);
    EXPECT_EQ(session::GirisSonucCevabi(3).mesaj,
              QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.."));
    EXPECT_FALSE(session::GirisSonucCevabi(4).pencereKalsin);
    EXPECT_TRUE(session::GirisSonucCevabi(5).mesaj.isEmpty());
}

// The mismatch between the bound code C001 and the typed C002 is refused with 6 before any
// connection is made, so dbSirket is still null.
TEST(KullaniciGirisTest, BaskaKodIcinVeritabaninaDokunulmaz)
{
    GirisOrtami o;
    EXPECT_EQ(o.giris(1, 1, "C001", "C002", kBayiSifre), 6);
    EXPECT_EQ(o.data.dbSirket, nullptr);
}

// Terminal 3 with kIlkSifre matches C001's sifre3. The record then gets type 0 and Plasiyermi "H"
// with no representative code of its own. CariPlasiyerKodu comes from the customer's PLASIYER_KODU
// P01, and the cargo limit from IS_KARGOLIMIT 1.
TEST(KullaniciGirisTest, BayiOturumuDoldurulur)
{
    GirisOrtami o;
    ASSERT_EQ(o.giris(1, 3, "C001", "C001", kIlkSifre), 0);
    EXPECT_EQ(o.user.KullaniciTipi, 0);
    EXPECT_EQ(o.user.Plasiyermi, QStringLiteral("H"));
    EXPECT_TRUE(o.user.PlasiyerKodu.isEmpty());
    EXPECT_EQ(o.user.CariPlasiyerKodu, QStringLiteral("P01"));
    EXPECT_TRUE(o.user.KargoLimitAktif);
    EXPECT_EQ(o.user.TerninalNo, 3);
    // The connection carries code.tTERMINAL.vVERSION in the server's session list.
    ASSERT_NE(o.data.dbSirket, nullptr);
    // The application name is what the server lists in sys_sessions, so both must carry C001,
    // terminal 3 and the current file version.
    EXPECT_EQ(o.data.dbSirket->settings().applicationName,
              QStringLiteral("C001.t3.v") + common::DosyaVersiyonu());
    db::Query q = o.data.dbSirket->query(QStringLiteral("SELECT program_name FROM sys_sessions"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("C001.t3.v") + common::DosyaVersiyonu());
    // IlkSifreMi tells the initial terminal password apart from the ordinary one, which a caller
    // can use to ask for a password change.
    EXPECT_TRUE(o.props.IlkSifreMi(kIlkSifre));
    EXPECT_FALSE(o.props.IlkSifreMi(kBayiSifre));
}

// A representative gets terminal 1 even when terminal 7 is given, and that already happens on the
// refused attempt. The retry must not add a second copy of the PLSKISIT restriction, so the list
// holds exactly one entry.
TEST(KullaniciGirisTest, TemsilciOturumuHerDenemedeTekKisitlaDoldurulur)
{
    GirisOrtami o;
    // A refused attempt still fills the record; the retry does not repeat the restriction.
    ASSERT_EQ(o.giris(0, 7, "PLS1", "PLS1", "yanlis"), 7);
    EXPECT_EQ(o.user.KullaniciTipi, 1);
    EXPECT_EQ(o.user.TerninalNo, 1);
    ASSERT_EQ(o.giris(0, 7, "PLS1", "PLS1", kTemsilciSifre), 0);
    EXPECT_EQ(o.user.TerninalNo, 1);
    EXPECT_EQ(o.user.Plasiyermi, QStringLiteral("E"));
    EXPECT_EQ(o.user.PlasiyerKodu, QStringLiteral("PLS1"));
    EXPECT_EQ(o.user.CariPlasiyerKodu, QStringLiteral("P01"));
    EXPECT_EQ(o.user.PlasiyerCariKisit, QStringList{QStringLiteral("AND PLASIYER_KODU IN ('P01')")});
    EXPECT_EQ(o.user.TicarisetUser, QStringLiteral("NETSIS01"));
    // The fixture stores this password encoded with MetinKodla, so the session holds the decoded
    // text.
    EXPECT_EQ(o.user.TicarisetPassword, QStringLiteral("netsis-sifre"));
    EXPECT_TRUE(o.user.CepIsk);
    EXPECT_TRUE(o.user.IsOzelFiyat);
    EXPECT_TRUE(o.user.SiparisGecebilme);
}

// The OFIS row has KULLANICITIPI 2, SIPARIS_MESSAGE 1, POS_MESSAGE 1 and an empty PLSKISIT. That
// gives type 2, both notification flags and no restriction entry at all.
TEST(KullaniciGirisTest, OfisKullanicisiBildirimleriAlir)
{
    GirisOrtami o;
    ASSERT_EQ(o.giris(0, 1, "OFIS", "OFIS", kOfisSifre), 0);
    EXPECT_EQ(o.user.KullaniciTipi, 2);
    EXPECT_TRUE(o.user.SiparisMessage);
    EXPECT_TRUE(o.user.PosMessage);
    EXPECT_TRUE(o.user.PlasiyerCariKisit.isEmpty());
}

// Codes compare without case on the server; the session carries the code as it is stored.
TEST(KullaniciGirisTest, KodVeritabanindakiHaliyleTutulur)
{
    struct Durum {
        const char* ad;
        int mod;
        QString kod, sifre;
        QString kullaniciKodu, plasiyerKodu;
    };
    // Each row types the code in a different case. KullaniciKodu must end up as stored, and
    // PlasiyerKodu is filled only for the representative.
    const QList<Durum> durumlar = {
        {"bayi küçük harfle", 1, "c001", kBayiSifre, "C001", ""},
        {"bayi doğru yazımla", 1, "C001", kBayiSifre, "C001", ""},
        {"temsilci karışık harfle", 0, "pLs1", kTemsilciSifre, "PLS1", "PLS1"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GirisOrtami o;
        ASSERT_EQ(o.giris(d.mod, 1, d.kod, d.kod, d.sifre), 0);
        EXPECT_EQ(o.user.KullaniciKodu, d.kullaniciKodu);
        EXPECT_EQ(o.user.PlasiyerKodu, d.plasiyerKodu);
    }
    // A refused login keeps what was typed.
    GirisOrtami o;
    // On the refused attempt the code stays as typed, lower case, because the stored form is taken
    // only on success.
    ASSERT_EQ(o.giris(1, 1, "c001", "c001", "yanlis"), 7);
    EXPECT_EQ(o.user.KullaniciKodu, QStringLiteral("c001"));
}

// MusteriYukle finds C001 from the lower-case code and copies the stored form into CariKodu and
// the first status panel.
TEST(MusteriYukle, KucukHarfleYazilanKodKayitliHaliyleYuklenir)
{
    OturumFixture fx;
    auto c = fx.ac();
    TProgramUser u;
    u.TerninalNo = 1;
    const session::MusteriGorunumu g = session::MusteriYukle(*c, u, QStringLiteral("c001"));
    EXPECT_EQ(u.CariKodu, QStringLiteral("C001"));
    EXPECT_EQ(u.Cariisim, QStringLiteral("Doğan Oto Yedek Parça"));
    EXPECT_EQ(g.durumPanelleri.value(0), QStringLiteral("Kodu : C001"));
}

// The fields come from the C001 row. The status bar has five panels in a fixed order: code, title,
// terminal number, condition code and phone.
TEST(MusteriYukle, AlanlarVeDurumCubugu)
{
    OturumFixture fx;
    auto c = fx.ac();
    TProgramUser u;
    u.TerninalNo = 3;
    const session::MusteriGorunumu g = session::MusteriYukle(*c, u, QStringLiteral("C001"));
    EXPECT_EQ(u.CariKodu, QStringLiteral("C001"));
    EXPECT_EQ(u.Cariisim, QStringLiteral("Doğan Oto Yedek Parça"));
    EXPECT_EQ(u.CariIl, QStringLiteral("İstanbul"));
    EXPECT_EQ(u.CariIlce, QStringLiteral("Ümraniye"));
    EXPECT_EQ(u.AyniCari, QStringLiteral("GRP1"));
    EXPECT_TRUE(u.KargoLimitAktif);
    EXPECT_EQ(g.cariIsim, u.Cariisim);
    EXPECT_EQ(g.durumPanelleri,
              (QStringList{QStringLiteral("Kodu : C001"), QStringLiteral("Ünvanı : Doğan Oto Yedek Parça"),
                           QStringLiteral("Terminal No: 3"), QStringLiteral("K1 : K1"), QStringLiteral("Tel: 0216 111 11 11")}));

    // A code missing from the view empties the fields instead of keeping the previous customer's.
    const session::MusteriGorunumu bos = session::MusteriYukle(*c, u, QStringLiteral("YOK1"));
    // With no matching row, CariKodu still takes the requested code, while the other fields are
    // cleared and the title panel keeps only its label.
    EXPECT_EQ(u.CariKodu, QStringLiteral("YOK1"));
    EXPECT_TRUE(u.Cariisim.isEmpty());
    EXPECT_TRUE(u.AyniCari.isEmpty());
    EXPECT_FALSE(u.KargoLimitAktif);
    EXPECT_EQ(bos.durumPanelleri.value(1), QStringLiteral("Ünvanı : "));
}

// The only rights row is stored with TERMINAL_NO 0, yet the lookup finds it for terminal 2.
// SIPARIS_GECME 0 clears SiparisGecebilme and ARAMA_YAPSIN 1 sets Aramayapsin.
TEST(YetkiYukle, SatirVarsaUygulanirYoksaVarsayilanlarKalir)
{
    OturumFixture fx;
    auto c = fx.ac();
    TProgramUser u;
    const session::CariYetkileri y = session::YetkiYukle(*c, u, QStringLiteral("C001"), 2);
    EXPECT_TRUE(y.satirVar);
    EXPECT_FALSE(u.SiparisGecebilme);
    EXPECT_TRUE(u.Aramayapsin);
    EXPECT_TRUE(y.HAREKET_GORME);
    EXPECT_FALSE(y.YASLANDIRMA_GORME);
    EXPECT_TRUE(y.MIKTAR_GOSTERME);

    // Both flags are cleared first, so the true values after the C002 lookup, which has no rights
    // row, show that the loader writes defaults rather than leaving the old values.
    u.SiparisGecebilme = false;
    u.Aramayapsin = false;
    const session::CariYetkileri yok = session::YetkiYukle(*c, u, QStringLiteral("C002"), 1);
    EXPECT_FALSE(yok.satirVar);
    EXPECT_TRUE(u.SiparisGecebilme);
    EXPECT_TRUE(u.Aramayapsin);
}

// GRP1 holds C001 and C002, and GRP9 holds no account.
TEST(CokluCariMi, GrubundaBirdenFazlaHesapOlan)
{
    OturumFixture fx;
    auto c = fx.ac();
    EXPECT_TRUE(session::CokluCariMi(*c, QStringLiteral("GRP1")));
    EXPECT_FALSE(session::CokluCariMi(*c, QStringLiteral("GRP9")));
    // An empty group never counts, however many accounts have none.
    EXPECT_FALSE(session::CokluCariMi(*c, QString()));
}

// ---------------------------------------------------------------------------------------------
// Password change

namespace {
// kayitliSifre returns the first column of the first row, or a null QString when the query returns
// no row.
QString kayitliSifre(db::Connection& c, const QString& sql)
{
    db::Query q = c.query(sql);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace

// The checks run in a fixed order: empty old, empty new, empty repeat, mismatch, new equal to old,
// then wrong old password. Each refusal has tur 1 and names the field to focus. Only the last
// check reads the database, and no row succeeds, so the shared user and data stay unchanged across
// rows.
TEST(SifreDegistir, KontrollerSiraylaVeVeritabanindanOnce)
{
    OturumFixture fx;
    auto c = fx.ac();
    TProgramUser u;
    u.CariKodu = QStringLiteral("C001");
    u.TerninalNo = 1;
    u.Plasiyermi = QStringLiteral("H");
    using A = session::SifreDegisimSonucu;
    struct Durum {
        QString eski, yeni, tekrar, mesaj;
        A::Alan odak;
    };
    const QList<Durum> durumlar = {
        {"", "", "", "Şifre Boş Bırakılamaz", A::Eski},
        {"a", "", "", "Şifre Boş Bırakılamaz", A::Yeni},
        {"a", "b", "", "Şifre Boş Bırakılamaz", A::Tekrar},
        {"a", "b", "c", "Şifreler Uyuşmuyor....", A::Tekrar},
        {"a", "a", "a", "Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...", A::Yeni},
        {"yanlis", "yeni1", "yeni1", "Eski şifreniz doğru değil. Tekrar deneyiniz...", A::Eski},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.mesaj.toStdString());
        const A s = session::SifreDegistir(*c, u, d.eski, d.yeni, d.tekrar);
        EXPECT_FALSE(s.basarili);
        EXPECT_EQ(s.mesaj, d.mesaj);
        EXPECT_EQ(s.tur, 1);
        EXPECT_EQ(s.odak, d.odak);
    }
    // The same-password refusal comes before the database: it holds even without the table.
    c->execute(QStringLiteral("ALTER TABLE tb_carisabit RENAME TO tb_carisabit_x"));
    EXPECT_EQ(session::SifreDegistir(*c, u, "a", "a", "a").mesaj,
              QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."));
}

// On terminal 3 the old password kIlkSifre matches sifre3. Only sifre3 takes the MD5 of the new
// password, while C001's sifre1 and C002's sifre1 keep the dealer hash.
TEST(SifreDegistir, BayiYalnizKendiTerminalininSifresiniDegistirir)
{
    OturumFixture fx;
    auto c = fx.ac();
    TProgramUser u;
    u.CariKodu = QStringLiteral("C001");
    u.TerninalNo = 3;
    u.Plasiyermi = QStringLiteral("H");
    const auto s = session::SifreDegistir(*c, u, kIlkSifre, QStringLiteral("yeni3"), QStringLiteral("yeni3"));
    EXPECT_TRUE(s.basarili);
    EXPECT_EQ(s.mesaj, QStringLiteral("Şifreniz başarıyla değiştirildi...."));
    EXPECT_EQ(s.tur, 0);
    EXPECT_EQ(kayitliSifre(*c, QStringLiteral("select sifre3 from tb_carisabit where cari_kod='C001'")),
              common::Md5Hex(QStringLiteral("yeni3")));
    EXPECT_EQ(kayitliSifre(*c, QStringLiteral("select sifre1 from tb_carisabit where cari_kod='C001'")),
              common::Md5Hex(kBayiSifre));
    EXPECT_EQ(kayitliSifre(*c, QStringLiteral("select sifre1 from tb_carisabit where cari_kod='C002'")),
              common::Md5Hex(kBayiSifre));
}

TEST(SifreDegistir, TemsilciKendiSifresiniDegistirir)
{
    OturumFixture fx;
    auto c = fx.ac();
    // A representative of a further type (3) changes the password it logged in with, not the
    // chosen customer's.
    for (int tip : {1, 3}) {
        SCOPED_TRACE(tip);
        TProgramUser u;
        u.Plasiyermi = QStringLiteral("E");
        u.KullaniciTipi = tip;
        u.KullaniciKodu = QStringLiteral("PLS1");
        u.CariKodu = QStringLiteral("C001");
        u.TerninalNo = 1;
        const QString eski = tip == 1 ? kTemsilciSifre : QStringLiteral("ara1");
        const QString yeni = tip == 1 ? QStringLiteral("ara1") : QStringLiteral("son2");
        ASSERT_TRUE(session::SifreDegistir(*c, u, eski, yeni, yeni).basarili);
        EXPECT_EQ(kayitliSifre(*c, QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu='PLS1'")),
                  common::Md5Hex(yeni));
    }
    EXPECT_EQ(kayitliSifre(*c, QStringLiteral("select sifre1 from tb_carisabit where cari_kod='C001'")),
              common::Md5Hex(kBayiSifre));
}

// The code contains a single quote. The update must still find the row and write sifre2 for
// terminal 2.
TEST(SifreDegistir, KodTirnakIcerseBileDegerlerBaglanir)
{
    OturumFixture fx;
    auto c = fx.ac();
    c->execute(QStringLiteral("INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, sifre2) VALUES ('O''NEIL', 'Tırnaklı', '%1')")
                   .arg(common::Md5Hex(QStringLiteral("eski"))));
    TProgramUser u;
    u.CariKodu = QStringLiteral("O'NEIL");
    u.TerninalNo = 2;
    u.Plasiyermi = QStringLiteral("H");
    EXPECT_TRUE(session::SifreDegistir(*c, u, QStringLiteral("eski"), QStringLiteral("yeni"), QStringLiteral("yeni")).basarili);
    EXPECT_EQ(kayitliSifre(*c, QStringLiteral("select sifre2 from tb_carisabit where cari_kod='O''NEIL'")),
              common::Md5Hex(QStringLiteral("yeni")));
}

// TerminalSifreKolonu maps 1 to 12 onto sifre1 to sifre12 and returns an empty name outside that
// range. SifreDegistir then refuses terminal 13 with its own message.
TEST(SifreDegistir, TerminalKolonuYalnizBirIleOnIkiArasi)
{
    EXPECT_EQ(session::TerminalSifreKolonu(1), QStringLiteral("sifre1"));
    EXPECT_EQ(session::TerminalSifreKolonu(12), QStringLiteral("sifre12"));
    EXPECT_TRUE(session::TerminalSifreKolonu(0).isEmpty());
    EXPECT_TRUE(session::TerminalSifreKolonu(13).isEmpty());
    OturumFixture fx;
    auto c = fx.ac();
    TProgramUser u;
    u.CariKodu = QStringLiteral("C001");
    u.TerninalNo = 13;
    u.Plasiyermi = QStringLiteral("H");
    const auto s = session::SifreDegistir(*c, u, kBayiSifre, QStringLiteral("y"), QStringLiteral("y"));
    EXPECT_FALSE(s.basarili);
    EXPECT_EQ(s.mesaj, QStringLiteral("Terminal numarası geçersiz (1 ile 12 arasında olmalı)."));
}
