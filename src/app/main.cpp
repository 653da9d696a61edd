/*
 * Starts the desktop program. It sets up the application object, reads an optional workstation
 * folder and installs the dialog, notification and company-database hosts. It then refuses to run
 * next to a copy already started with the same key. After that it builds the main window with its
 * pages, data module, wait indicator and background, and runs the event loop. The inner block
 * fixes the order of teardown: the session's links to the wait host and data module are cleared
 * before those objects go out of scope, and the notification host goes last.
 */
#include "CompanyDb.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "common/ui/PopupMessage.h"
#include "common/ui/WindowDialogHost.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "ui/AnaSayfalar.h"
#include "ui/GuncellemeBaglantisi.h"
#include "ui/B2BApplication.h"
#include "ui/TFormArkaplan.h"
#include "ui/TekOrnek.h"
#include "ui/TfrmListeMain.h"
#include "ui/TfrmPreloader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

int main(int argc, char** argv)
{
    // The embedded browser shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application object must exist before the command line is processed and before any window
    // is made.
    app::B2BApplication a(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tervana"));
    QApplication::setApplicationName(QStringLiteral("tervana-b2b"));
    // --version prints this value; the release tool runs the program with --version and takes the
    // last word of its output.
    QApplication::setApplicationVersion(common::DosyaVersiyonu());

    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Tervana B2B Sipariş"));
    cl.addHelpOption();
    cl.addVersionOption();
    const QCommandLineOption istasyon({QStringLiteral("istasyon"), QStringLiteral("workstation")},
                                      QStringLiteral("İş istasyonu klasörü (Ayarlar.ini ve Istasyon.ini burada)."),
                                      QStringLiteral("klasör"));
    cl.addOption(istasyon);
    cl.process(a);

    QString klasor;
    if (cl.isSet(istasyon)) {
        // A relative folder is made absolute. A folder that does not exist ends the program with
        // exit code 2 and a message on stderr.
        klasor = QDir(cl.value(istasyon)).absolutePath();
        if (!QFileInfo(klasor).isDir()) {
            QTextStream(stderr) << QStringLiteral("İş istasyonu klasörü bulunamadı: %1").arg(klasor) << Qt::endl;
            return 2;
        }
        common::setProgramFolder(klasor);
    }

    common::ui::WindowDialogHost::install();
    common::ui::PencereBildirimHost::install(QUrl(QStringLiteral("qrc:/orders/bildirim.wav")));
    companydb::install();

    // One copy per executable (and per workstation folder, so the demo's three roles can run side by side).
    app::TekOrnek tek(QApplication::applicationFilePath() + (klasor.isEmpty() ? QString() : u'|' + klasor));
    if (tek.OncekiVarMi()) {
        common::UyariGoster(QStringLiteral("Program zaten çalışıyor"), common::Dikkat);
        return 0;
    }

    int rc = 0;
    {
        app::TfrmListeMain w;
        w.uygulamayiSonlandir = [] { QCoreApplication::exit(0); };
        app::GuncellemeBaglantisi::kur(w);
        w.FormCreate();
        // AnaSayfalar is set up after FormCreate; its constructor inserts buttons into the
        // window's toolbar and registers its hooks on the window.
        app::AnaSayfalar::kur(w);
        // Built from the window's Properties and ProgramUser, which are dereferenced here.
        session::TDataListeModul data(*w.Properties, *w.ProgramUser);
        w.setDataModul(&data);
        auto preloader = std::make_shared<app::TfrmPreloader>();
        session::setBeklemeHost(preloader);
        app::TFormArkaplan arkaplan;
        w.setArkaplan(&arkaplan);
        // When another start attempt signals oneGetir, a minimized window is maximized and the
        // window is raised and activated.
        QObject::connect(&tek, &app::TekOrnek::oneGetir, &w, [&w] {
            if (w.isMinimized())
                w.showMaximized();
            w.raise();
            w.activateWindow();
        });

        w.showMaximized();
        rc = QApplication::exec();
        // The session is cut loose from the wait host and the data module before both go out of
        // scope at the end of the block.
        session::setBeklemeHost(nullptr);
        session::oturum().DataModul = nullptr;
    }
    // The sound player goes with the application, not after it.
    common::setBildirimHost(nullptr);
    return rc;
}
