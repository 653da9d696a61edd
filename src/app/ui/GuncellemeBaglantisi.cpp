/*
 * Attaches update handling to the main window. kur creates one object owned by the window,
 * registers two named hooks and fills the window's check and wizard callbacks. GuncellemeAyarla
 * copies the channel from the properties, and guncellemeVarMi asks that channel for the published
 * version on a worker thread while a local event loop keeps the window painting. The periodic
 * check reads the version stored in tb_ayarlar; when an update is needed it warns, runs the modal
 * wizard and closes the window.
 */
#include "GuncellemeBaglantisi.h"

#include "TfrmGirisEkrani.h"
#include "TfrmGuncelleme.h"
#include "TfrmListeMain.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "db/Connection.h"
#include "session/Oturum.h"
#include "session/Properties.h"

#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace app {

using namespace guncelleme;

GuncellemeBaglantisi& GuncellemeBaglantisi::kur(TfrmListeMain& w)
{
    // The object is parented to the window, so it is deleted with it; the registered lambdas hold
    // the raw pointer and must not outlive the window.
    auto* g = new GuncellemeBaglantisi(w);
    w.kancaEkle(QStringLiteral("GuncellemeAyarla"), [g](TfrmListeMain&) { g->GuncellemeAyarla(); });
    w.kancaEkle(QStringLiteral("TimerVersiyonKontrolTimer"), [g](TfrmListeMain&) { g->TimerVersiyonKontrolTimer(); });
    w.guncellemeVarMi = [g] { return g->guncellemeVarMi(); };
    w.guncellemeSihirbazi = [g](TfrmListeMain&) { return g->sihirbaziCalistir(); };
    return *g;
}

GuncellemeBaglantisi::GuncellemeBaglantisi(TfrmListeMain& w) : QObject(&w), m_w(w)
{
    setObjectName(QStringLiteral("guncellemeBaglantisi"));
}

void GuncellemeBaglantisi::GuncellemeAyarla()
{
    // Without properties the channel stays empty, and guncellemeVarMi then reports no update.
    if (!m_w.Properties)
        return;
    const session::TProperties::GuncellemeAyarlari a = m_w.Properties->Guncelleme();
    kanal.sunucu = a.sunucu;
    kanal.port = a.port;
    kanal.klasor = a.klasor;
    kanal.kullanici = a.kullanici;
    kanal.sifre = a.sifre;
    kanal.acikAnahtar = a.acikAnahtar;
}

bool GuncellemeBaglantisi::guncellemeVarMi()
{
    if (kanal.sunucu.isEmpty())
        return false;
    // The window keeps painting while the server is asked.
    Bildirim b;
    Sonuc s = Sonuc::Baglanti;
    QString ayrinti;
    QEventLoop dongu;
    // The worker writes s, b and ayrinti by reference. The join below keeps those locals alive
    // until the worker ends and makes its writes visible. The queued quit still reaches the loop
    // if the worker finishes before exec starts.
    std::thread is([&] {
        s = bildirimAl(kanal, &b, &ayrinti);
        QMetaObject::invokeMethod(&dongu, "quit", Qt::QueuedConnection);
    });
    // User input is held back, so nothing can be clicked while waiting.
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    is.join();
    if (s != Sonuc::Tamam) {
        // No answer or nothing trustworthy on the server: the login goes on with this version.
        qWarning("Güncelleme denetimi: %s", qPrintable(ayrinti.isEmpty() ? sonucMetni(s) : ayrinti));
        return false;
    }
    return guncellemeGerekli(b.surum, common::DosyaVersiyonu());
}

bool GuncellemeBaglantisi::sihirbaziCalistir()
{
    TfrmGuncelleme frm(kanal, kok);
    // A zero timer fires only once exec's loop is running, so the hook sees the dialog while it is
    // open. Using frm as the context drops the call if frm is gone first.
    if (sihirbazAcildi)
        QTimer::singleShot(0, &frm, [this, &frm] { sihirbazAcildi(frm); });
    frm.exec();
    return frm.yenidenBaslatildi();
}

void GuncellemeBaglantisi::TimerVersiyonKontrolTimer()
{
    // The timer is stopped first so it cannot fire again during the modal warning or wizard.
    m_w.TimerVersiyonKontrol.stop();
    // A failing query goes to the central handler and the timer stays off.
    db::Query q = session::sirket().query(QStringLiteral("select VERSIYON from tb_ayarlar"));
    q.exec();
    // No row yields an empty string, which is passed to guncellemeGerekli like any other declared
    // version.
    const QString beyan = q.next() ? q.value(0).toString() : QString();
    if (!guncellemeGerekli(beyan, common::DosyaVersiyonu())) {
        m_w.TimerVersiyonKontrol.start();
        return;
    }
    common::UyariGoster(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."), common::Dikkat);
    if (m_w.guncellemeSihirbazi)
        m_w.guncellemeSihirbazi(m_w);
    // Through the exit question; a refusal keeps the program running without further checks.
    m_w.close();
}

} // namespace app
