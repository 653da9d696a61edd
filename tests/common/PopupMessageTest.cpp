// The desktop alert as the user meets it: in the screen corner, never taking the focus, fading
// away by itself; a click on its text does the caller's work. The sound does not block without
// an audio device.
#include "TestSupport.h"
#include "common/ui/PopupMessage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A main window whose line edit holds the keyboard focus. The tests use it to check that the alert
// neither steals the focus nor blocks typing.
struct OdakliPencere {
    QMainWindow w;
    // The edit's parent is the window, so it is deleted together with the window.
    QLineEdit* edt = new QLineEdit(&w);
    OdakliPencere()
    {
        w.setCentralWidget(edt);
        w.show();
        QApplication::setActiveWindow(&w);
        // The focus checks later in the test are only meaningful once the window is really active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        edt->setFocus();
    }
};

TEST(PopupMessage, ShowsInTheCornerWithoutTakingTheFocusAndGoesAwayByItself)
{
    OdakliPencere p;
    // The QPointer turns null when the alert is deleted. This is how the test sees that the alert
    // went away by itself.
    QPointer<common::ui::PopupMessage> u =
        new common::ui::PopupMessage(QStringLiteral("C001 Doğan Oto"), QStringLiteral("3"), {}, {1, 30, 1});
    u->show();
    QTest::qWait(20);
    ASSERT_TRUE(u);
    // The second constructor argument appears in brackets in the title.
    EXPECT_EQ(u->lblBaslik->text(), QStringLiteral("Uyari (3)"));
    EXPECT_EQ(u->lblMetin->text(), QStringLiteral("C001 Doğan Oto"));
    EXPECT_TRUE(u->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(u->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &p.w);
    EXPECT_EQ(QApplication::focusWidget(), p.edt);
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(alan.contains(u->frameGeometry())) << u->x() << "," << u->y();
    // The alert's top-left corner is right of and below the centre of the screen, so it sits in
    // the bottom-right corner.
    EXPECT_GT(u->x(), alan.center().x());
    EXPECT_GT(u->y(), alan.center().y());
    // Not modal: the window under it goes on taking keys.
    QTest::keyClicks(p.edt, QStringLiteral("ab"));
    EXPECT_EQ(p.edt->text(), QStringLiteral("ab"));
    QElapsedTimer t;
    t.start();
    // Polls every 10 ms for up to three seconds, which lets the alert's own timers and deferred
    // deletion run.
    while (u && t.elapsed() < 3000)
        QTest::qWait(10);
    EXPECT_FALSE(u) << "the alert did not go away";
}

TEST(PopupMessage, AClickOnItsTextRunsTheActionAndClosesIt)
{
    OdakliPencere p;
    int tiklandi = 0;
    QPointer<common::ui::PopupMessage> u = new common::ui::PopupMessage(
        QStringLiteral("Yeni sipariş"), QStringLiteral("1"), [&] { ++tiklandi; }, {1, 5000, 1});
    u->show();
    QTest::qWait(20);
    // A click beside the text does nothing.
    QTest::mouseClick(u, Qt::LeftButton, {}, u->lblBaslik->geometry().center());
    EXPECT_EQ(tiklandi, 0);
    ASSERT_TRUE(u);
    QTest::mouseClick(u, Qt::LeftButton, {}, u->lblMetin->geometry().center());
    EXPECT_EQ(tiklandi, 1);
    // Gives the event loop time to delete the closed alert, which clears the QPointer.
    QTest::qWait(20);
    EXPECT_FALSE(u);
}

TEST(PopupMessage, TheProgramsHostPlaysWithoutWaitingEvenWithoutAnAudioDevice)
{
    // A short silent wave of our own.
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("ses.wav"));
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 2205 mono samples of 16 bits each, which is 4410 bytes of silence.
        const quint32 veri = 2205 * 2;
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        s.writeRawData("RIFF", 4);
        // The RIFF size is the file length minus 8: the 36 header bytes after it plus the data.
        s << quint32(36 + veri);
        s.writeRawData("WAVEfmt ", 8);
        // The fmt chunk per the WAV format: size 16, PCM (1), 1 channel, 22050 Hz, 44100 bytes per
        // second, block align 2, 16 bits.
        s << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100) << quint16(2) << quint16(16);
        s.writeRawData("data", 4);
        s << veri;
        b.append(QByteArray(int(veri), '\0'));
        f.write(b);
    }
    {
        common::ui::PencereBildirimHost host(QUrl::fromLocalFile(yol));
        // Two calls in a row must both return at once; a blocking call would stall the test here.
        host.sesCal();
        host.sesCal();
        QTest::qWait(100);
        host.popupGoster(QStringLiteral("metin"), QStringLiteral("1"), {});
        QTest::qWait(20);
        bool gorundu = false;
        // The alert is found among the top-level widgets, then closed so that it does not outlive
        // the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* u = qobject_cast<common::ui::PopupMessage*>(w); u && u->isVisible()) {
                gorundu = true;
                u->close();
            }
        EXPECT_TRUE(gorundu);
    }
    // Lets deferred deletions run after the host has been destroyed.
    QTest::qWait(20);
}

} // namespace
