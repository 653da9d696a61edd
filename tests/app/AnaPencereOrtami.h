#pragma once

#include "AppTestYardim.h"
#include "OturumFixture.h"

#include "session/DataModule.h"
#include "session/Oturum.h"
#include "ui/TFormArkaplan.h"
#include "ui/TfrmGirisEkrani.h"
#include "ui/TfrmListeMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace apptest {

// A main window over the fixture database, created the way the process entry creates it.
struct AnaPencereOrtami {
    testoturum::OturumFixture fx;
    testsupport::ScopedDialogHost host;
    std::unique_ptr<app::TfrmListeMain> w;
    std::unique_ptr<session::TDataListeModul> data;
    app::TFormArkaplan arkaplan;
    int sonlandirildi = 0;

    AnaPencereOrtami() { pencereKur(); }
    ~AnaPencereOrtami()
    {
        w.reset();
        data.reset();
        session::oturum() = session::Oturum{};
    }

    // The next workstation over the same database: the window and the session before it are gone.
    void yeniPencere()
    {
        w.reset();
        data.reset();
        pencereKur();
    }

    void pencereKur()
    {
        session::oturum() = session::Oturum{};
        w = std::make_unique<app::TfrmListeMain>();
        w->uygulamayiSonlandir = [this] { ++sonlandirildi; };
        // A setting, right or role pointed at nothing fails the test that started the session.
        w->hedefBulunamadi = [](const QString& ad) { ADD_FAILURE() << "hedef pencerede yok: " << ad.toStdString(); };
        w->FormCreate();
        data = std::make_unique<session::TDataListeModul>(*w->Properties, *w->ProgramUser);
        w->setDataModul(data.get());
        w->setArkaplan(&arkaplan);
    }

    // Logs in through the real login window once it opens.
    void girisYap(const QString& kod, const QString& sifre)
    {
        modalGelince<app::TfrmGirisEkrani>([kod, sifre](app::TfrmGirisEkrani* g) {
            g->edtKullaniciKodu->setText(kod);
            g->edtKullaniciSifre->setText(sifre);
            g->btnEvet->click();
        });
    }

    // Binds the workstation to `kod`, logs in, runs the start-up and shows the window active.
    void oturumAc(int mod, const QString& kod, const QString& sifre, QSize boyut = QSize(1400, 900))
    {
        fx.istasyonYaz(mod, 1, kod);
        girisYap(kod, sifre);
        w->FormShow();
        ASSERT_TRUE(session::oturum().OturumAcik) << host->texts().join(QLatin1Char('|')).toStdString();
        w->resize(boyut);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    bool soruSoruldu()
    {
        for (const auto& m : host->messages)
            if (m.kind == testsupport::RecordingDialogHost::SorguKind)
                return true;
        return false;
    }
};

} // namespace apptest
