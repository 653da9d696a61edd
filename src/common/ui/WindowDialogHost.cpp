/*
 * Puts the dialog host calls on the UI thread and shows TfrmUyari, TfrmSorgu or a critical
 * QMessageBox there. Callers on other threads block until the user has closed the window.
 */
#include "WindowDialogHost.h"

#include "AnaPencere.h"
#include "MesajPenceresi.h"
#include "TfrmSorgu.h"
#include "TfrmUyari.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <functional>

namespace common::ui {

namespace {
void arayuzde(const std::function<void()>& f)
{
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object, or already on its thread, f runs directly. Otherwise it is
    // queued to the application object and the caller waits, so the lambdas below may capture
    // locals by reference.
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}
} // namespace

void WindowDialogHost::uyariGoster(const QString& text, int kind)
{
    arayuzde([&] { TfrmUyari::goster(text, kind); });
}

bool WindowDialogHost::sorguSor(const QString& text)
{
    bool evet = false;
    // The answer is written into evet before arayuzde returns, because the cross-thread call
    // blocks.
    arayuzde([&] { evet = TfrmSorgu::sor(text); });
    return evet;
}

void WindowDialogHost::hataGoster(const QString& text, const QString& title)
{
    arayuzde([&] {
        NormalImlec imlec;
        // The box is modal and owned by the main window; its only button is Ok.
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, anaPencere());
        box.setObjectName(QStringLiteral("HataKutusu"));
        box.exec();
    });
}

void WindowDialogHost::install()
{
    setDialogHost(std::make_shared<WindowDialogHost>());
}

} // namespace common::ui
