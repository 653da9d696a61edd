// Screenshots of a dealer's session on a real workstation folder, for looking at the pages:
//   app_ekran_goruntusu <workstation folder> <user> <password> <output folder> [search text]
// Messages are printed instead of shown, so the run needs no one at the keyboard.
#include "AppTestYardim.h"

#include "CompanyDb.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "ui/AnaSayfalar.h"
#include "ui/TFormArkaplan.h"
#include "ui/TfrmGirisEkrani.h"
#include "ui/TfrmListeMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

namespace {

struct YaziciHost : common::DialogHost {
    void uyariGoster(const QString& text, int kind) override
    {
        QTextStream(stdout) << "[mesaj " << kind << "] " << text << Qt::endl;
    }
    bool sorguSor(const QString& text) override
    {
        QTextStream(stdout) << "[soru] " << text << Qt::endl;
        return false;
    }
};

void kaydet(QWidget& w, const QString& klasor, const QString& ad)
{
    QApplication::processEvents();
    w.grab().save(QDir(klasor).filePath(ad));
    QTextStream(stdout) << "ekran: " << ad << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication a(argc, argv);
    const QStringList arg = QApplication::arguments();
    if (arg.size() < 5)
        return 2;
    const QString cikti = arg[4];
    const QString aranan = arg.value(5, QStringLiteral("FREN"));
    QDir().mkpath(cikti);
    common::setProgramFolder(QDir(arg[1]).absolutePath());
    common::setDialogHost(std::make_shared<YaziciHost>());
    companydb::install();

    app::TfrmListeMain w;
    w.uygulamayiSonlandir = [] { QCoreApplication::exit(0); };
    w.FormCreate();
    app::AnaSayfalar& s = app::AnaSayfalar::kur(w);
    session::TDataListeModul data(*w.Properties, *w.ProgramUser);
    w.setDataModul(&data);
    app::TFormArkaplan arkaplan;
    w.setArkaplan(&arkaplan);

    const QString kod = arg[2], sifre = arg[3];
    apptest::modalGelince<app::TfrmGirisEkrani>([&](app::TfrmGirisEkrani* g) {
        kaydet(*g, cikti, QStringLiteral("0-giris.png"));
        g->edtKullaniciKodu->setText(kod);
        g->edtKullaniciSifre->setText(sifre);
        g->btnEvet->click();
    });
    w.FormShow();
    if (!session::oturum().OturumAcik)
        return 1;
    w.resize(1280, 800);
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::qWaitForWindowExposed(&w);
    kaydet(w, cikti, QStringLiteral("1-acilis.png"));

    auto* hizli = s.arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    hizli->setFocus();
    QTest::keyClicks(hizli, aranan);
    QTest::keyClick(hizli, Qt::Key_Return);
    kaydet(w, cikti, QStringLiteral("2-arama.png"));

    if (s.arama->model()->rowCount() > 0) {
        apptest::modalGelince<basket::ui::TfrmSiparisEkle>([&](basket::ui::TfrmSiparisEkle* d) {
            kaydet(*d, cikti, QStringLiteral("3-miktar.png"));
            d->numMiktar->setFocus();
            d->numMiktar->selectAll();
            QTest::keyClicks(d->numMiktar, QStringLiteral("2"));
            QTest::keyClick(d->numMiktar, Qt::Key_Return);
        });
        s.arama->grdArama()->setFocus();
        s.arama->grdArama()->setCurrentIndex(s.arama->model()->index(0, 1));
        QTest::keyClick(s.arama->grdArama(), Qt::Key_Return);
    }
    s.btnSepet->trigger();
    kaydet(w, cikti, QStringLiteral("4-sepet.png"));
    s.btnStok->trigger();
    kaydet(w, cikti, QStringLiteral("5-stok.png"));
    s.btnFinans->trigger();
    kaydet(w, cikti, QStringLiteral("6-finans.png"));
    w.ProgramClose();
    return 0;
}
