// Recognising a lost connection and reopening it.
#include "OturumFixture.h"

#include "db/Connection.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include "common/Utils.h"
#include <gtest/gtest.h>

using namespace testoturum;

// Each row pairs a message text with whether HataKontrol must treat it as a lost connection (true)
// or as an ordinary failure (false). Only texts of the first kind lead to a reopen.
TEST(HataKontrol, KopanBaglantiMetinleri)
{
    // Durum holds the text as raw UTF-8 and the expected verdict. The loop converts the text with
    // fromUtf8, so the Turkish characters reach HataKontrol intact.
    struct Durum {
        const char* metin;
        bool kopuk;
    };
    const Durum durumlar[] = {
        {"Parametre nesnesi hatalı tanımlanmış. Tutarsız veya tamamlanmamış bilgi sağlandı.", true},
        {"Operation cannot perform this operation on a closed dataset", true},
        {"[DBNETLIB][ConnectionWrite (send()).]Genel ağ hatası.", true},
        {"Bağlantı başarısız oldu", true},
        {"Socket Error # 10053 Software caused connection abort.", true},
        {"Socket Error # 10054 Connection reset by peer.", true},
        {"[FreeTDS][SQL Server]Communication link failure", true},
        {"Veritabanı bağlantısı kapalı", true},
        {"Veritabanı dosyası yerinde değil", true},
        // A damaged or full file is no lost connection: reopening it would hide the failure.
        {"Veritabanı dosyası bozuk ya da okunamıyor: /veri/sirket.db", false},
        {"Diskte yer kalmadı; veritabanına yazılamadı.", false},
        {"database disk image is malformed Unable to fetch row", false},
        {"disk I/O error", false},
        // Failed statements are not lost connections.
        {"Invalid column name 'X'.", false},
        {"UNIQUE constraint failed: tb_sepet.cari_kodu", false},
        {"socket error # 10054", false},  // the check is case-sensitive
        {"", false},
    };
    // Streaming d.metin into the assertion prints the message of any row that fails, so that row
    // can be found in the table.
    for (const Durum& d : durumlar)
        EXPECT_EQ(session::HataKontrol(QString::fromUtf8(d.metin)), d.kopuk) << d.metin;

    // HataKontrol also takes a db::DbError, where the Kind decides whatever the text says. It also
    // takes a std::runtime_error, whose text is matched like the rows above.
    EXPECT_TRUE(session::HataKontrol(db::DbError(db::DbError::Kind::ConnectionLost, QStringLiteral("herhangi"))));
    EXPECT_FALSE(session::HataKontrol(db::DbError(db::DbError::Kind::Sql, QStringLiteral("syntax error"))));
    EXPECT_TRUE(session::HataKontrol(std::runtime_error("Socket Error # 10053")));
}

namespace {
// Oturumlu points the global session at its own properties, user and data module, and marks the
// session open. It counts calls to the main-window close hook and connects the company database
// under the application name C001.t1.v1.
struct Oturumlu {
    OturumFixture fx;
    testsupport::ScopedDialogHost host;
    session::TProperties props;
    session::TProgramUser user;
    // data must stay declared after props and user, because members are initialised in declaration
    // order and data is built from both.
    session::TDataListeModul data{props, user};
    int kapatildi = 0;
    Oturumlu()
    {
        session::Oturum& o = session::oturum();
        // The session is reset to a default first, so nothing an earlier test left in the global
        // record carries over.
        o = session::Oturum{};
        o.Properties = &props;
        o.ProgramUser = &user;
        o.DataModul = &data;
        o.OturumAcik = true;
        // The hook captures this. The destructor resets the session so that no hook or pointer to
        // this object's members outlives it.
        o.anaPencereyiKapat = [this] { ++kapatildi; };
        data.SirketBaglan(props.SirketBaglantisi(QStringLiteral("C001.t1.v1")));
    }
    ~Oturumlu() { session::oturum() = session::Oturum{}; }
};
} // namespace

// Closing the connection makes the next query throw. BaglantiKontrol must then reopen it quietly:
// it returns true, shows no message, keeps the session open and never calls the close hook. The
// count of 5 matches the five customers the fixture inserts.
TEST(BaglantiKontrol, KapananBaglantiSessizceYenidenAcilir)
{
    Oturumlu o;
    o.data.dbSirket->close();
    EXPECT_THROW(session::sirket().query(QStringLiteral("select 1")).exec(), db::DbError);
    EXPECT_TRUE(o.data.BaglantiKontrol());
    EXPECT_TRUE(o.host->messages.isEmpty());
    EXPECT_TRUE(session::oturum().OturumAcik);
    db::Query q = session::sirket().query(QStringLiteral("select count(*) from tb_carisabit"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(o.kapatildi, 0);
}

// With the database file moved away, the reopen fails. BaglantiKontrol returns false and shows
// exactly one message, of kind 1. It marks the session closed and calls the main-window hook
// exactly once.
TEST(BaglantiKontrol, AcilamazsaMesajVeOturumBiter)
{
    Oturumlu o;
    o.data.dbSirket->close();
    ASSERT_TRUE(QFile::rename(o.fx.db.path(), o.fx.db.path() + QStringLiteral(".tasindi")));
    EXPECT_FALSE(o.data.BaglantiKontrol());
    ASSERT_EQ(o.host->messages.size(), 1);
    EXPECT_EQ(o.host->messages[0].text, QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"));
    EXPECT_EQ(o.host->messages[0].kind, 1);
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_EQ(o.kapatildi, 1);
}

// A local TCP server stands in for the service on kServisPortu. The host is written encoded into
// Ayarlar.ini before props is constructed, and ilk is used only to produce that encoding.
TEST(ServisBaglantisi, OturumDuyurusuVeCanliTutma)
{
    OturumFixture fx;
    QTcpServer servis;
    if (!servis.listen(QHostAddress(QStringLiteral("127.0.0.1")), session::TDataListeModul::kServisPortu))
        GTEST_SKIP() << "port 10255 is taken on this machine";
    session::TProperties ilk;
    common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"),
                   ilk.HostSifrele(QStringLiteral("127.0.0.1")));
    session::TProperties props;
    session::TProgramUser user;
    user.CariKodu = QStringLiteral("C001");
    user.Plasiyermi = QStringLiteral("H");
    user.TerninalNo = 2;
    session::TDataListeModul data(props, user);

    // This edition has the link off: nothing connects.
    ASSERT_TRUE(props.VortaHost);
    // While VortaHost is true, AppUserKontrol opens no link. Clearing it below is what makes the
    // connection happen.
    data.AppUserKontrol();
    EXPECT_FALSE(data.servisBagli());

    props.VortaHost = false;
    data.AppUserKontrol();
    ASSERT_TRUE(data.servisBagli());
    ASSERT_TRUE(servis.waitForNewConnection(3000));
    QTcpSocket* s = servis.nextPendingConnection();
    // oku keeps reading until it has at least as many bytes as expected, or until 3 seconds pass
    // with no data. It returns what arrived, so a short or wrong reply shows up in the comparison.
    auto oku = [&](const QByteArray& beklenen) {
        QByteArray got;
        while (got.size() < beklenen.size() && s->waitForReadyRead(3000))
            got += s->readAll();
        return got;
    };
    // The first line sent is the session announcement, code.tTERMINAL.vVERSION followed by CRLF.
    // Here that is C001, terminal 2 and the current file version.
    const QByteArray duyuru = ("C001.t2.v" + common::DosyaVersiyonu() + "\r\n").toUtf8();
    EXPECT_EQ(oku(duyuru), duyuru);
    // One timer tick sends the keep-alive line PNG followed by CRLF. The test then checks a 60000
    // ms interval and that the timer is not running.
    data.tmrKontrolTimer();
    EXPECT_EQ(oku("PNG\r\n"), QByteArray("PNG\r\n"));
    EXPECT_EQ(data.tmrKontrol.interval(), 60000);
    EXPECT_FALSE(data.tmrKontrol.isActive());
}
