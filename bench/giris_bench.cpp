// From pressing "Giriş" to a main window that answers keys, for a dealer (B0001) and a sales
// representative (plasiyer1, who takes customer B0001), offscreen: the real login window, the
// whole start-up of the main window, the window shown, and Ctrl+F reaching the quick search.
// The baseline of the same run is the same login on a small generated database (2,000
// products), so the ratio shows what the catalogue's size costs.
//
//   B2B_BENCH_URUN=1000000 build/bench/giris_bench
//   B2B_BENCH_DB=FILE build/bench/giris_bench        (a database of your own; it is upgraded)
//
// B2B_BENCH_IZ=1 prints the start-up steps that took longer than 20 ms, for a profile.

#include "catalogue_bench_ortak.h"

#include "AppTestYardim.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "session/AyarAraci.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "ui/AnaSayfalar.h"
#include "ui/TFormArkaplan.h"
#include "ui/TfrmGirisEkrani.h"
#include "ui/TfrmListeMain.h"
#include "catalogue/ui/AramaSayfasi.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>

namespace {

QString g_buyuk, g_kucuk;  // the measured database and the baseline's
QStringList g_mesajlar;

// Messages are kept, questions answered No (the exit question among them).
struct SessizHost : common::DialogHost {
    void uyariGoster(const QString& text, int) override { g_mesajlar << text; }
    bool sorguSor(const QString&) override { return false; }
};

struct Rol {
    const char* ad;
    int mod;  // workstation login mode: 1 customer, 0 representative
    QString kod, sifre;
};

// One login; seconds from the press to the key answered, or -1.
double girisYap(const QString& veritabani, const Rol& r)
{
    QTemporaryDir istasyon;
    {
        QFile f(istasyon.filePath(QStringLiteral("Istasyon.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[Istasyon]\nGirisModu=%1\nTerminalNo=1\nKullaniciKodu=%2\n").arg(r.mod).arg(r.kod).toUtf8());
    }
    session::kurulum::Degerler d;
    d.embedded = veritabani;
    if (!session::kurulum::Yaz(istasyon.path(), d))
        return -1;
    common::setProgramFolder(istasyon.path());
    session::oturum() = session::Oturum{};

    std::chrono::steady_clock::time_point bas, son;
    bool cevapVerdi = false;
    {
        app::TfrmListeMain w;
        w.uygulamayiSonlandir = [] {};
        w.cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("B0001"); };
        w.FormCreate();
        app::AnaSayfalar& s = app::AnaSayfalar::kur(w);
        session::TDataListeModul data(*w.Properties, *w.ProgramUser);
        w.setDataModul(&data);
        app::TFormArkaplan arkaplan;
        w.setArkaplan(&arkaplan);
        QElapsedTimer adimSaati;
        int sonAdim = 0;
        const bool iz = qEnvironmentVariableIsSet("B2B_BENCH_IZ");
        apptest::modalGelince<app::TfrmGirisEkrani>([&](app::TfrmGirisEkrani* g) {
            g->edtKullaniciKodu->setText(r.kod);
            g->edtKullaniciSifre->setText(r.sifre);
            bas = std::chrono::steady_clock::now();
            adimSaati.start();
            g->btnEvet->click();
        });
        if (iz) {
            QObject::connect(&w, &app::TfrmListeMain::adimBasladi, [&](int no) {
                if (adimSaati.isValid() && adimSaati.elapsed() > 20)
                    std::fprintf(stderr, "  %s adım %d: %lld ms\n", r.ad, sonAdim, static_cast<long long>(adimSaati.elapsed()));
                sonAdim = no;
                adimSaati.restart();
            });
        }
        // Windows the start-up opens modally (the opening notice …) are closed as soon as they
        // show, as a user would close them; their names are printed with B2B_BENCH_IZ.
        QTimer kapatici;
        kapatici.setInterval(2);
        QObject::connect(&kapatici, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || qobject_cast<app::TfrmGirisEkrani*>(d))
                return;
            if (iz)
                std::fprintf(stderr, "  %s kapatılan pencere: %s\n", r.ad, d->metaObject()->className());
            d->reject();
        });
        kapatici.start();
        w.FormShow();
        kapatici.stop();
        if (session::oturum().OturumAcik) {
            w.resize(1366, 768);
            w.show();
            QApplication::setActiveWindow(&w);
            QTest::qWaitForWindowExposed(&w);
            QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
            son = std::chrono::steady_clock::now();
            if (iz)
                std::fprintf(stderr, "  %s son adım %d ve pencere: %lld ms\n", r.ad, sonAdim,
                             static_cast<long long>(adimSaati.elapsed()));
            auto* hizli = s.arama ? s.arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama")) : nullptr;
            cevapVerdi = hizli && hizli->hasFocus();
        }
        session::oturum().OturumAcik = false;  // closes without the exit question
        w.close();
    }
    session::oturum() = session::Oturum{};
    if (!cevapVerdi)
        return -1;
    return std::chrono::duration<double>(son - bas).count();
}

void olc(benchmark::State& st, const QString& veritabani, const Rol& r)
{
    for (auto _ : st) {
        const double sn = girisYap(veritabani, r);
        if (sn < 0) {
            st.SkipWithError(("giriş olmadı: " + g_mesajlar.join(u'|').toStdString()).c_str());
            break;
        }
        st.SetIterationTime(sn);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    companydb::install();
    common::setDialogHost(std::make_shared<SessizHost>());
    g_buyuk = katalogbench::veritabani();
    QTemporaryDir kucukKlasor;
    g_kucuk = kucukKlasor.filePath(QStringLiteral("kucuk.db"));
    {
        companydb::DemoDataGenerator::Options o;
        o.urunSayisi = 2000;
        o.tohum = 7;
        companydb::DemoDataGenerator(o).uret(g_kucuk);
    }

    static const Rol bayi{"bayi", 1, QStringLiteral("B0001"), QStringLiteral("bayi1")};
    static const Rol temsilci{"temsilci", 0, QStringLiteral("plasiyer1"), QStringLiteral("pls1")};
    for (const Rol* r : {&bayi, &temsilci}) {
        const std::string ad = r->ad;
        katalogbench::ayarla(benchmark::RegisterBenchmark(("giris/" + ad).c_str(),
                                                          [r](benchmark::State& st) { olc(st, g_buyuk, *r); }),
                             5)
            ->UseManualTime();
        katalogbench::ayarla(benchmark::RegisterBenchmark(("giris_kucuk/" + ad).c_str(),
                                                          [r](benchmark::State& st) { olc(st, g_kucuk, *r); }),
                             5)
            ->UseManualTime();
    }

    benchmark::Initialize(&argc, argv);
    katalogbench::OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    std::printf("\n\"Giriş\"ten tuşlara cevap veren ana pencereye (medyan, en az–en çok; taban = 2.000 ürünlü veritabanı; "
                "oran = taban / bizim)\n%s\n",
                qPrintable(g_buyuk));
    rapor.oranYaz("Bayi girişi", "giris/bayi", "giris_kucuk/bayi");
    rapor.oranYaz("Temsilci girişi", "giris/temsilci", "giris_kucuk/temsilci");
    benchmark::Shutdown();
    return 0;
}
