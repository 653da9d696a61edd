// The central error handler: lost connections, the log, the error window and its buttons,
// the mailed report (to an SMTP server the test starts) and the request window.
#include "AnaPencereOrtami.h"
#include "TestSupport.h"

#include "common/Utils.h"
#include "content/HataRaporu.h"
#include "content/Posta.h"
#include "content/ui/TfrmHata.h"
#include "content/ui/TfrmIstekSikayet.h"
#include "content/ui/UygulamaHatasi.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;
using content::ui::TfrmHata;

namespace {

// Logs the dealer C001 in and runs the window's start sequence. The ASSERT_EQ can only return from
// this helper, not from the calling test, so a failed start shows up as a failure while the test
// goes on. Clearing the host's messages at the end leaves the tests seeing only the messages their
// own error produces.
void oturumAc(AnaPencereOrtami& o)
{
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.w->show();
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    o.w->FormShow();
    ASSERT_EQ(o.w->baslangicIzi.last(), QStringLiteral("27 OturumAcik"));
    o.host->clear();
}

// The error windows the handler opened, shown without a loop of their own.
struct PencereKaydi {
    // The HataBilgisi of each error window the handler opened, in order. An empty list is how the
    // tests prove that an error was handled without a window.
    QList<content::HataBilgisi> bilgiler;
    // An optional action run on each window right after it is shown, for example clicking one of
    // its buttons so that the handler follows that branch.
    std::function<void(TfrmHata&)> tikla;
    // Installs a shower that shows each window without a modal loop, records it and then runs
    // tikla. The lambda captures this, so the shower must be removed before the object dies.
    PencereKaydi()
    {
        content::ui::setHataPenceresiGosterici([this](TfrmHata& f) {
            f.show();
            bilgiler << f.bilgi();
            if (tikla)
                tikla(f);
        });
    }
    // Removes the shower, so an error raised in a later test does not call into a destroyed
    // recorder.
    ~PencereKaydi() { content::ui::setHataPenceresiGosterici(nullptr); }
};

// Points the handler's log at a file in a fresh temporary directory for as long as this object
// lives. The destructor sets an empty path again.
struct GeciciLog {
    QTemporaryDir dir;
    // The path is built from dir, which works only because members are initialised in declaration
    // order. dir must stay declared before path.
    QString path = dir.filePath(QStringLiteral("tervana-b2b.log"));
    GeciciLog() { content::setLogDosyasi(path); }
    ~GeciciLog() { content::setLogDosyasi({}); }
    // Returns the non-empty lines of the log. If nothing was ever logged, the file may not exist;
    // then open fails and the list is empty, which is what the tests check.
    QStringList satirlar() const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

// Runs the action under OlayKorumasi with alici as the receiving object. The inner lambda returns
// true when the action finishes, and every test here expects false when the action throws, so the
// result tells whether the guard caught an error.
bool olayla(QObject* alici, const std::function<void()>& is)
{
    return content::ui::OlayKorumasi(alici, [&] {
        is();
        return true;
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lost connections

TEST(KopanBaglanti, SonrakiIslemSessizceYenidenBaglanir)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    // Closing the company connection under an open session stands in for a dropped link.
    o.data->dbSirket->close();
    // The next operation fails on the closed connection; the handler reopens it without a word.
    EXPECT_FALSE(olayla(o.w.get(), [&] { o.w->MusteriYukle(QStringLiteral("C002")); }));
    // A silent recovery: no message, no error window and no log line, yet the connection is open
    // again and the session is still on.
    EXPECT_TRUE(o.host->messages.isEmpty());
    EXPECT_TRUE(pencereler.bilgiler.isEmpty());
    EXPECT_TRUE(log.satirlar().isEmpty());
    EXPECT_TRUE(o.data->dbSirket->isOpen());
    EXPECT_TRUE(session::oturum().OturumAcik);
    // The one after it works.
    EXPECT_TRUE(olayla(o.w.get(), [&] { o.w->MusteriYukle(QStringLiteral("C002")); }));
    // The customer's name appears, so the second load really read data through the reopened
    // connection.
    EXPECT_EQ(o.w->pnlMusteriAdi->text(), QStringLiteral("Doğan Oto Şube"));
    EXPECT_TRUE(o.w->isVisible());
}

TEST(KopanBaglanti, AcilamazsaMesajVeSorusuzKapanis)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    o.data->dbSirket->close();
    // With the database file renamed away, the reconnect cannot open it. The handler then falls
    // back to the lost-connection message and ends the session.
    ASSERT_TRUE(QFile::rename(o.fx.db.path(), o.fx.db.path() + QStringLiteral(".yok")));
    EXPECT_FALSE(olayla(o.w.get(), [&] { o.w->MusteriYukle(QStringLiteral("C002")); }));
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_EQ(o.host->messages[0].kind, 1);
    // The window closed without the usual confirmation question before quitting.
    EXPECT_FALSE(o.soruSoruldu());
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_FALSE(o.w->isVisible());
    EXPECT_TRUE(pencereler.bilgiler.isEmpty());
    EXPECT_TRUE(log.satirlar().isEmpty());
}

TEST(KopanBaglanti, SunucuMetniRaporAcmadanYenidenBaglatir)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    // Both texts are thrown as a plain std::runtime_error. The handler therefore recognises server
    // connection failures by their message text, not by the exception type.
    for (const char* metin : {"[DBNETLIB][ConnectionRead (recv()).]Genel ağ hatası.", "Socket Error # 10054"}) {
        EXPECT_FALSE(olayla(o.w.get(), [&] { throw std::runtime_error(metin); }));
    }
    EXPECT_TRUE(pencereler.bilgiler.isEmpty());
    EXPECT_TRUE(log.satirlar().isEmpty());
    EXPECT_TRUE(o.host->messages.isEmpty());
    EXPECT_TRUE(o.data->dbSirket->isOpen());
}

// A write that the engine refused because the database file under the session was replaced:
// the connection is reopened on the file now there, and the user is told the write was lost.
TEST(KopanBaglanti, DosyasiDegisenYazmaYenidenBaglanincaSoylenir)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    const QString yol = o.fx.db.path();
    // Copying, removing and renaming back puts an identical file at the same path. It is a
    // different file from the one the open connection was using.
    ASSERT_TRUE(QFile::copy(yol, yol + QStringLiteral(".kopya")));
    ASSERT_TRUE(QFile::remove(yol));
    ASSERT_TRUE(QFile::rename(yol + QStringLiteral(".kopya"), yol));
    EXPECT_FALSE(olayla(o.w.get(), [&] {
        session::sirket().execute(QStringLiteral("UPDATE tb_carisabit SET CARI_ISIM = 'DEĞİŞTİ' WHERE cari_kod = 'C001'"));
    }));
    // The user is told that the write was not saved, with the fixed text kYazmaKaydedilmedi.
    EXPECT_EQ(o.host->texts(), QStringList{content::ui::kYazmaKaydedilmedi});
    EXPECT_EQ(o.host->messages[0].kind, 1);
    EXPECT_TRUE(pencereler.bilgiler.isEmpty());
    EXPECT_TRUE(log.satirlar().isEmpty());
    EXPECT_TRUE(session::oturum().OturumAcik);
    ASSERT_TRUE(o.data->dbSirket->isOpen());
    // A count of 0 on the reopened connection shows that the refused UPDATE was not applied to the
    // file now on disk.
    EXPECT_EQ(testsupport::scalar(*o.data->dbSirket, QStringLiteral("SELECT COUNT(*) FROM tb_carisabit WHERE CARI_ISIM = 'DEĞİŞTİ'")).toInt(),
              0);
}

// The same write when the file is gone for good: the message of a lost connection, and the end.
TEST(KopanBaglanti, DosyasiGidenYazmaOturumuBitirir)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    const QString yol = o.fx.db.path();
    // The file is moved away and never comes back while the session runs, so no reconnect can
    // succeed.
    ASSERT_TRUE(QFile::rename(yol, yol + QStringLiteral(".yok")));
    EXPECT_FALSE(olayla(o.w.get(), [&] {
        session::sirket().execute(QStringLiteral("UPDATE tb_carisabit SET CARI_ISIM = 'DEĞİŞTİ' WHERE cari_kod = 'C001'"));
    }));
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_FALSE(o.soruSoruldu());
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_FALSE(o.w->isVisible());
    EXPECT_TRUE(pencereler.bilgiler.isEmpty());
    // The file is put back and read through a new connection, to confirm that the failed UPDATE
    // left no change in it.
    ASSERT_TRUE(QFile::rename(yol + QStringLiteral(".yok"), yol));
    db::ConnectionSettings ayar;
    ayar.filePath = yol;
    auto c = db::Connection::open(ayar);
    EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM tb_carisabit WHERE CARI_ISIM = 'DEĞİŞTİ'")).toInt(), 0);
}

// A damaged file is reported in the error window with its own words; no reconnection hides it.
TEST(KopanBaglanti, BozukDosyaHataPenceresindeGorunur)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    const QString metin = QStringLiteral("Veritabanı dosyası bozuk ya da okunamıyor: ") + o.fx.db.path();
    // A DbError of kind Damaged is not treated as a lost connection, even though it concerns the
    // database file.
    EXPECT_FALSE(olayla(o.w.get(), [&] { throw db::DbError(db::DbError::Kind::Damaged, metin); }));
    EXPECT_TRUE(o.host->messages.isEmpty());
    ASSERT_EQ(pencereler.bilgiler.size(), 1);
    // The window text is two fixed header lines followed by the error's own message, unchanged.
    EXPECT_EQ(pencereler.bilgiler[0].metin, QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n") + metin);
    ASSERT_EQ(log.satirlar().size(), 1);
    // The log line ends with " : ", the class name, " : " and the message.
    EXPECT_TRUE(log.satirlar()[0].endsWith(QStringLiteral(" : db::DbError : ") + metin));
    EXPECT_TRUE(session::oturum().OturumAcik);
}

// ---------------------------------------------------------------------------------------------
// Other errors: log and window

TEST(UygulamaHatasi, HerHataBirLogSatiriVeBirPencere)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    EXPECT_FALSE(olayla(o.w.get(), [] { throw std::out_of_range("Liste sınırı aşıldı"); }));
    // The second error is raised with the main tab widget as the receiver, so its gonderen differs
    // from the first.
    EXPECT_FALSE(olayla(o.w->pcAna, [] { throw db::DbError(db::DbError::Kind::Sql, QStringLiteral("Invalid column name 'X'.")); }));

    const QStringList satirlar = log.satirlar();
    ASSERT_EQ(satirlar.size(), 2);
    // Each log line ends with " :  : ", the class name, " : " and the message. For both errors the
    // field between the first two separators is empty.
    EXPECT_TRUE(satirlar[0].endsWith(QStringLiteral(" :  : std::out_of_range : Liste sınırı aşıldı"))) << satirlar[0].toStdString();
    EXPECT_TRUE(satirlar[1].endsWith(QStringLiteral(" :  : db::DbError : Invalid column name 'X'."))) << satirlar[1].toStdString();

    ASSERT_EQ(pencereler.bilgiler.size(), 2);
    const content::HataBilgisi& h = pencereler.bilgiler[0];
    EXPECT_EQ(h.sinif, QStringLiteral("std::out_of_range"));
    // gonderen follows the receiver passed to olayla: the main window gives "app::TfrmListeMain"
    // here, and the tab widget gives "QTabWidget" below.
    EXPECT_EQ(h.gonderen, QStringLiteral("app::TfrmListeMain"));
    EXPECT_EQ(h.baslik, QStringLiteral("Tervana Test"));
    EXPECT_EQ(h.versiyon, common::DosyaVersiyonu());
    EXPECT_EQ(h.metin, QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \nListe sınırı aşıldı"));
    EXPECT_FALSE(h.zaman.isEmpty());
    EXPECT_EQ(pencereler.bilgiler[1].gonderen, QStringLiteral("QTabWidget"));
}

TEST(HataPenceresi, DugmelerVeBasliklar)
{
    AnaPencereOrtami o;
    oturumAc(o);
    // The window is built directly, without the handler, to check its captions and the Devam
    // button alone.
    TfrmHata f(o.w.get());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Hata"));
    EXPECT_EQ(f.btnPOSTA->text(), QStringLiteral("Hata Gönder"));
    EXPECT_EQ(f.btnKAYDET->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(f.btnDEVAM->text(), QStringLiteral("Devam"));
    EXPECT_EQ(f.btnExit->text(), QStringLiteral("Çıkış"));
    f.show();
    // Devam accepts the dialog and leaves both the main window and the session running.
    f.btnDEVAM->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(o.w->isVisible());
    EXPECT_TRUE(session::oturum().OturumAcik);
}

TEST(HataPenceresi, CikisProgramiSorusuzBitirir)
{
    AnaPencereOrtami o;
    oturumAc(o);
    GeciciLog log;
    PencereKaydi pencereler;
    // The recorder clicks Çıkış as soon as the handler shows the window, so this test goes through
    // the exit branch.
    pencereler.tikla = [](TfrmHata& f) { f.btnExit->click(); };
    // The return value is ignored here; only the side effects of the exit are checked.
    olayla(o.w.get(), [] { throw std::runtime_error("beklenmeyen"); });
    EXPECT_FALSE(o.soruSoruldu());
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_FALSE(o.w->isVisible());
}

TEST(HataPenceresi, KaydetRaporuHtmlOlarakYazar)
{
    AnaPencereOrtami o;
    oturumAc(o);
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("rapor.html"));
    TfrmHata f(o.w.get());
    f.doldur({QStringLiteral("17.05.2024 10:11:12"), QStringLiteral("Tervana Test"), QStringLiteral("std::runtime_error"),
              QStringLiteral("app::TfrmListeMain"), QStringLiteral("3.1.0.0"),
              content::HataAciklamasi(QStringLiteral("ilk satır\nikinci satır"))});
    f.show();
    // Cancelled: nothing written, the window stays.
    f.kayitYoluSor = [] { return QString(); };
    // kayitYoluSor stands in for the save dialog. An empty QString counts as a cancel, so nothing
    // is written and the window stays open.
    f.btnKAYDET->click();
    EXPECT_TRUE(f.isVisible());
    f.kayitYoluSor = [&] { return yol; };
    f.btnKAYDET->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    QFile file(yol);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The report is split on CRLF, and the checks use fixed line positions in its template. Adding
    // or removing a template line shifts every index after it.
    const QStringList satirlar = html.split(QStringLiteral("\r\n"));
    EXPECT_EQ(satirlar.value(0), QStringLiteral("<html>"));
    EXPECT_EQ(satirlar.value(10), QStringLiteral("<TD Style=\"Color: Navy;\"><b>Tervana Test Müşteri Ordamo<b>"));
    EXPECT_EQ(satirlar.value(14), QStringLiteral("<TD Style=\"Color: Navy;\"><b>C001 - Doğan Oto Yedek Parça<b>"));
    EXPECT_EQ(satirlar.value(18), QStringLiteral("<TD Style=\"Color: Navy;\"><b>3.1.0.0<b>"));
    EXPECT_EQ(satirlar.value(21), QStringLiteral("<TD Style=\"Color: Navy;\"><B>17.05.2024 10:11:12"));
    EXPECT_EQ(satirlar.value(24), QStringLiteral("Tervana Test"));
    EXPECT_EQ(satirlar.value(26), QStringLiteral("<TD><b>Sınf Adı<TD>"));
    // The description is written one line per report line: the two header lines at 33 and 34, then
    // "ilk satır" and "ikinci satır" from the two-line text given to doldur.
    EXPECT_EQ(satirlar.value(33), QStringLiteral("DİKKAT! Hata Algılandı!"));
    EXPECT_EQ(satirlar.value(34), QStringLiteral("Tespit Edilen hata türü : "));
    EXPECT_EQ(satirlar.value(35), QStringLiteral("ilk satır"));
    EXPECT_EQ(satirlar.value(36), QStringLiteral("ikinci satır"));
    EXPECT_EQ(satirlar.value(37), QStringLiteral("</Table>"));
    EXPECT_EQ(satirlar.value(41), QStringLiteral("</html>"));
}

// ---------------------------------------------------------------------------------------------
// Mail

namespace {

// Listening on port 0 lets the system choose a free port. The server closes when s leaves scope,
// so the port is released for the caller to use.
int bosPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// True when a TCP connection to the local port succeeds within 200 ms. It is used both to wait for
// the SMTP server and to check that it is up.
bool portAcik(int port)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    return s.waitForConnected(200);
}

// Debian's aiosmtpd on a local port; stopped with SIGTERM.
struct SmtpSunucusu {
    QProcess p;
    QTemporaryDir dir;
    // Picked when the object is constructed, before the constructor body uses it in the listen
    // address.
    int port = bosPort();
    explicit SmtpSunucusu(const QString& isleyici = {})
    {
        QStringList args{QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                         QStringLiteral("127.0.0.1:%1").arg(port)};
        // Given a handler name, writes a Python module into the temporary directory whose handler
        // answers every RCPT with a 550 rejection. It also adds that directory to PYTHONPATH, so
        // that -c can import it as reddeden.Reddet.
        if (!isleyici.isEmpty()) {
            QFile f(dir.filePath(QStringLiteral("reddeden.py")));
            f.open(QIODevice::WriteOnly);
            f.write("class Reddet:\n"
                    "    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):\n"
                    "        return '550 5.7.1 Gonderim reddedildi'\n");
            f.close();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PYTHONPATH"), dir.path());
            p.setProcessEnvironment(env);
            args << QStringLiteral("-c") << isleyici;
        }
        p.start(QStringLiteral("/usr/bin/python3"), args);
        p.waitForStarted();
        // Blocks until the port accepts connections or the 10000 limit passes. The tests then
        // assert portAcik themselves, so a slow start fails there.
        bekle([this] { return portAcik(port); }, 10000);
    }
    ~SmtpSunucusu()
    {
        p.terminate();
        p.waitForFinished(5000);
    }
    // Stops the server before reading, so that everything it printed is available. After this call
    // it accepts no more mail.
    QByteArray cikti()
    {
        p.terminate();
        p.waitForFinished(5000);
        return p.readAllStandardOutput();
    }
};

// Writes the Mail section of Ayarlar.ini that the error report's mailer reads. The password is
// stored as the output of DegerSifrele, not as plain text.
void postaAyarla(AnaPencereOrtami& o, int port, const QString& sifre)
{
    auto yaz = [](const char* k, const QString& v) {
        common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Mail"), QString::fromLatin1(k), v);
    };
    yaz("Sunucu", QStringLiteral("127.0.0.1"));
    yaz("Port", QString::number(port));
    yaz("TLS", QStringLiteral("yok"));
    yaz("Kullanici", QStringLiteral("hata@tervana.example"));
    yaz("Alici", QStringLiteral("destek@tervana.example"));
    yaz("Sifre", o.w->Properties->DegerSifrele(sifre));
}

// The plain password. The mail test searches the message, the body, the log and the settings file
// for it.
const QString kPostaSifresi = QStringLiteral("Posta-Parola-9");

} // namespace

TEST(HataGonder, RaporYerelSmtpSunucusunaUlasir)
{
    SmtpSunucusu smtp;
    ASSERT_TRUE(portAcik(smtp.port)) << "aiosmtpd did not start";
    AnaPencereOrtami o;
    oturumAc(o);
    postaAyarla(o, smtp.port, kPostaSifresi);
    GeciciLog log;
    PencereKaydi pencereler;
    // The recorder clicks Hata Gönder on the window the handler opens, so the report is mailed to
    // the local server.
    pencereler.tikla = [](TfrmHata& f) { f.btnPOSTA->click(); };
    olayla(o.w.get(), [] { throw std::runtime_error("Rapor edilecek hata"); });

    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Hata başarıyla gönderildi")});
    EXPECT_EQ(o.host->messages[0].kind, 0);
    const QByteArray out = smtp.cikti();
    EXPECT_TRUE(out.contains("From: Tervana Test - Ordamo <hata@tervana.example>")) << out.toStdString();
    EXPECT_TRUE(out.contains("To: <destek@tervana.example>"));
    // The subject is an RFC 2047 encoded word: base64 of the Windows-1254 bytes, labelled
    // iso-8859-9.
    EXPECT_TRUE(out.contains("Subject: =?iso-8859-9?B?" + common::toWindows1254(QStringLiteral("Hata Kaydı")).toBase64() + "?="));
    EXPECT_TRUE(out.contains("Content-Type: text/html; charset=\"iso-8859-9\""));
    // The body, decoded: the report of this error for this customer.
    const int bas = out.indexOf("Content-Transfer-Encoding: base64");
    // The server's printout uses LF line ends, so the body starts after the first blank line
    // following the base64 header. Body lines are collected up to the line beginning with the end
    // marker, then decoded from base64 and Windows-1254.
    ASSERT_GT(bas, 0);
    const int bosSatir = out.indexOf("\n\n", bas);
    ASSERT_GT(bosSatir, bas);
    QByteArray b64;
    for (const QByteArray& satir : out.mid(bosSatir + 2).split('\n')) {
        if (satir.startsWith("------------ END"))
            break;
        b64 += satir.trimmed();
    }
    const QString govde = common::fromWindows1254(QByteArray::fromBase64(b64));
    EXPECT_TRUE(govde.contains(QStringLiteral("<Title>Hata Bildirim Raporu</Title>"))) << govde.toStdString();
    EXPECT_TRUE(govde.contains(QStringLiteral("C001 - Doğan Oto Yedek Parça")));
    EXPECT_TRUE(govde.contains(QStringLiteral("Rapor edilecek hata")));
    // The mailbox password is nowhere: not in the message, the log or the settings file.
    EXPECT_FALSE(out.contains(kPostaSifresi.toUtf8()));
    // The password must not appear in the decoded body, in the log or in the settings file, in
    // addition to the raw message checked above.
    EXPECT_FALSE(govde.contains(kPostaSifresi));
    EXPECT_FALSE(log.satirlar().join(u'\n').contains(kPostaSifresi));
    QFile ini(o.fx.iniYolu());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(kPostaSifresi.toUtf8()));
}

TEST(HataGonder, ReddedenSunucudaPencereAcikKalir)
{
    // Runs the same check twice: with a server that rejects the recipient, and with a port from
    // bosPort where nothing listens, so the connection is refused.
    for (bool sunucuVar : {true, false}) {
        SCOPED_TRACE(sunucuVar);
        std::unique_ptr<SmtpSunucusu> smtp;
        int port = bosPort();
        if (sunucuVar) {
            smtp = std::make_unique<SmtpSunucusu>(QStringLiteral("reddeden.Reddet"));
            ASSERT_TRUE(portAcik(smtp->port));
            port = smtp->port;
        }
        AnaPencereOrtami o;
        oturumAc(o);
        postaAyarla(o, port, kPostaSifresi);
        TfrmHata f(o.w.get());
        f.doldur({QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("g"), QStringLiteral("v"),
                  content::HataAciklamasi(QStringLiteral("x"))});
        f.show();
        f.btnPOSTA->click();
        EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Hata gönderilemedi")});
        EXPECT_EQ(o.host->messages[0].kind, 1);
        // After a failed send the window stays open, and its result of 0 (QDialog::Rejected) shows
        // that it was never accepted.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.result(), 0);
        // The rejection comes at RCPT, before any data is sent, so the report never reaches the
        // server's output.
        if (smtp)
            EXPECT_FALSE(smtp->cikti().contains("Hata Bildirim Raporu"));
    }
}

TEST(Posta, MesajBasliklariVeGovde)
{
    content::TMailSend m(QStringLiteral("smtp.ornek"), QStringLiteral("hata@ornek"), QStringLiteral("gizli"),
                         QStringLiteral("Tervana - Ordamo"));
    // MesajMetni builds the message without any network. The password "gizli" is passed to the
    // constructor only to check that it stays out of the message, and the fixed UTC time makes the
    // Date header predictable.
    const QByteArray msg = m.MesajMetni(QStringLiteral("destek@ornek"), QStringLiteral("Hata Kaydı"),
                                        {QStringLiteral("<html>"), QStringLiteral("Şğİ")},
                                        QDateTime(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC));
    EXPECT_TRUE(msg.startsWith("Date: Fri, 17 May 2024 10:00:00 +0000\r\n")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("\r\nFrom: Tervana - Ordamo <hata@ornek>\r\n"));
    EXPECT_TRUE(msg.contains("\r\nMIME-Version: 1.0\r\n"));
    EXPECT_FALSE(msg.contains("gizli"));
    // The body starts after the first CRLFCRLF. Its base64 lines are joined back before decoding.
    const QByteArray govde = QByteArray::fromBase64(msg.mid(msg.indexOf("\r\n\r\n") + 4).replace("\r\n", ""));
    // Each body line ends with CRLF, and the Turkish letters come out as one byte each, so the
    // body is not UTF-8.
    EXPECT_EQ(govde, QByteArray("<html>\r\n\xDE\xF0\xDD\r\n"));
}

// ---------------------------------------------------------------------------------------------
// Requests

TEST(IstekSikayet, BosMesajKaydedilmez)
{
    AnaPencereOrtami o;
    oturumAc(o);
    content::ui::TfrmIstekSikayet f(o.w.get());
    f.show();
    // A message of spaces only counts as empty.
    f.memNote->setPlainText(QStringLiteral("   "));
    f.btnGonder->click();
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Mesaj Boş geçilemez")});
    EXPECT_TRUE(f.isVisible());
    // The count goes through a separate fixture connection and finds no row, so nothing was
    // inserted.
    auto c = o.fx.ac();
    db::Query q = c->query(QStringLiteral("select count(*) from TB_ISTEKSIKAYET"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST(IstekSikayet, EnterSatirAcmazTemsilciKaydindaIkiKod)
{
    AnaPencereOrtami o;
    // The login is as the representative PLS1, and customer selection answers C002 without opening
    // a dialog.
    o.fx.istasyonYaz(0, 1, QStringLiteral("PLS1"));
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C002"); };
    o.w->show();
    o.girisYap(QStringLiteral("PLS1"), kTemsilciSifre);
    o.w->FormShow();
    ASSERT_EQ(o.w->baslangicIzi.last(), QStringLiteral("27 OturumAcik"));
    content::ui::TfrmIstekSikayet f(o.w.get());
    f.show();
    // Return and Enter are both swallowed, so the note stays on one line and the later text joins
    // it directly.
    QTest::keyClicks(f.memNote, QStringLiteral("Fren"));
    QTest::keyClick(f.memNote, Qt::Key_Return);
    QTest::keyClick(f.memNote, Qt::Key_Enter);
    f.memNote->insertPlainText(QStringLiteral(" balatası"));
    EXPECT_EQ(f.memNote->toPlainText(), QStringLiteral("Fren balatası"));
    f.btnGonder->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    auto c = o.fx.ac();
    db::Query q = c->query(QStringLiteral("select CARI_KOD, KAYITID, MESSAGE from TB_ISTEKSIKAYET"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The row holds two codes: CARI_KOD is the customer chosen at login (C002), and KAYITID is the
    // login code PLS1.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("C002"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("PLS1"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Fren balatası"));
}
