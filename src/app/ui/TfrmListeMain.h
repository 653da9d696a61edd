#pragma once

#include "erp/ErpIslemleri.h"
#include "orders/SiparisAktarimi.h"
#include "session/Giris.h"
#include "session/GorunumDeposu.h"
#include "session/SunucuAyarlari.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace basket {
class TStokBilgi;
}

namespace session {
class TProperties;
struct TProgramUser;
class TDataListeModul;
}

namespace orders::ui {
class TFrmSiparisDetay;
}

namespace app {

class TfrmPreloader;
class TFormArkaplan;
class ModalIzleyici;

// The main window: owns the session for the whole run. FormCreate builds the program-wide
// objects, FormShow runs the fixed start-up sequence (steps 1–27), closing asks the exit
// question and ProgramClose releases everything. Steps and timers of other subsystems call named
// hooks (kancaEkle) that those subsystems fill.
class TfrmListeMain : public QMainWindow {
    Q_OBJECT
public:
    using Kanca = std::function<void(TfrmListeMain&)>;

    explicit TfrmListeMain(QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    // --- program-wide objects ------------------------------------------------------------------
    std::unique_ptr<session::TProperties> Properties;
    std::unique_ptr<session::TProgramUser> ProgramUser;
    // The product record filled for each add-to-basket operation.
    std::unique_ptr<basket::TStokBilgi> StokBilgi;
    // The data module is created by the process entry right after the main window.
    void setDataModul(session::TDataListeModul* data);
    session::TDataListeModul* DataModul() const { return m_data; }
    void setPreloader(TfrmPreloader* p) { m_preloader = p; }
    void setArkaplan(TFormArkaplan* a) { m_arkaplan = a; }

    session::GorunumDeposu gorunumDeposu;

    // --- hooks of other subsystems ------------------------------------------------------------------
    // Several hooks may share a name; they run in the order added.
    void kancaEkle(const QString& ad, Kanca k);
    bool kancaVar(const QString& ad) const;
    void kancaCalistir(const QString& ad);

    // --- ERP session (one per ERP operation; the logic is in erp/ErpIslemleri) ------------------
    // The implementation named by Ayarlar.ini, on the company connection, printing to the preview.
    erp::ErpOrtami ErpOrtami();
    std::unique_ptr<erp::IKernel> KernelCreate(bool& ARun);
    std::unique_ptr<erp::ISirket> SirketCreate(erp::IKernel* AKernel, int ASubeKodu);
    void SirketClose(std::unique_ptr<erp::ISirket>& ASirket);
    void KernelClose(std::unique_ptr<erp::IKernel>& AKernel);
    QString GetFaturaNo(erp::IKernel* AKernel, erp::ISirket* ASirket, const QString& sSeri);
    bool KosulKontrol(erp::IKernel* AKernel, erp::ISirket* ASirket, int ASubeKodu);
    void SiparisBas(erp::IKernel* AKernel, erp::ISirket* ASirket, const QString& sSiparisNo, const QString& sCariKodu);
    // Where ERP printouts go; the report preview unless replaced (tests write files).
    erp::RaporHedefi erpYazdir;

    // --- order transfer into the ERP (the logic is in orders/SiparisAktarimi) ---------------------
    orders::AktarimOrtami SiparisAktarimOrtami();
    // The list's "Netsis'e Aktar ve Yazdır": the waiting-list timer stops, the wait window stays up
    // through the run, then `yenile` refreshes the list and the timer starts again (after a failure
    // too, before the error goes on to the handler).
    orders::ListeAktarimSonucu SiparisleriAktar(const QList<int>& secili, const std::function<void()>& yenile = {});
    // The detail window's "Netsis'e Aktar" with the window's values; a Yes to the dispatch-note
    // offer runs irsaliyeyeCevir.
    orders::DetaySonucu SiparisiAktar(orders::DetayAktarimGirdisi girdi);
    // Opens an order in the detail window ("Sipariş Detay"); the dialog's result. Every detail
    // window opened with the session's context runs actTicariExecute for "Netsis'e Aktar".
    int SiparisDetayAc(int siparisNo);
    // actTicari of an open detail window: the window's values in, the number shown back, the
    // window closed unless the transfer stopped before its question.
    void actTicariExecute(orders::ui::TFrmSiparisDetay& f);
    // Opens the dispatch-note window for a customer; the order-merge window with the customer's
    // open lines fetched unless replaced.
    std::function<void(TfrmListeMain&, const QString& cariKodu)> irsaliyeyeCevir;

    // Steps that give an answer back.
    std::function<bool(TfrmListeMain&)> girisEkrani;                 // step 1; true: window closed
    std::function<void(TfrmListeMain&, bool zorunlu)> sifreDegistirme;  // step 3 and the toolbar button
    // The representative's customer lookup after login (rbCari within the restriction).
    struct CariKisiti {
        QStringList kisitlar;
    };
    std::function<QString(TfrmListeMain&, const CariKisiti&)> cariSecimi;  // step 6
    std::function<bool(TfrmListeMain&)> sepetDoluMu;                 // exit question
    std::function<bool(TfrmListeMain&)> guncellemeSihirbazi;         // step 22; false: failed
    std::function<bool()> guncellemeVarMi;                           // login
    std::function<void()> uygulamayiSonlandir;                       // passive program, failed update

    // --- the start-up sequence --------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    // Trace of the steps run ("1 GirisEkrani", …): the order is part of the program's contract.
    QStringList baslangicIzi;

    // --- operations ---------------------------------------------------------------------------------
    void MusteriYukle(const QString& cariKod);
    void AyarlarYukle();
    void EkranHazirla();
    void ProgramAktifMi(int kullaniciTipi);
    void YetkiYukle(const QString& cariKod, int terminalNo);
    void ProgramClose();
    void ActivePrg();
    void DeactivePrg();
    void ModalBegin(QWidget* dialog);
    void ModalEnd(QWidget* dialog);
    // The exit question; true when the window may close.
    bool FormCloseQuery();

    void btnPasswordChangeClick();
    void btnRemoteDesktopClick();
    void btnIstekSikayetClick();
    // Ctrl+F1, Ctrl+1 and the toolbar's "Cari Seçimi": runs the hook "CariSecim".
    void ackCariSecimExecute();

    // --- what the settings and rights decided, for the pages of other subsystems ------------------------
    session::AnaEkranAyarlari anaEkran;
    session::EkranAyarlari ekran;
    session::CariYetkileri yetkiler;
    QList<session::Sube> sevkiyatYerleri;
    QStringList plasiyerListesi;
    QByteArray bildirimSesi;  // office user's notification sound (step 21)
    bool FooterIsActive = false;

    // Visibility and enabled state of named items (tabs, buttons, menu items, grid columns) that
    // pages of other subsystems own: recorded here and applied to every child of that name, now, when
    // its page is added or when its window opens over this one. For a grid column "visible" means
    // permitted: the page's own settings still decide within it. Every name must be one of
    // ogeHedefleri(); commands whose windows are not built stay hidden and disabled.
    void ogeGorunur(const QString& ad, bool gorunur);
    void ogeEtkin(const QString& ad, bool etkin);
    std::optional<bool> ogeGorunurMu(const QString& ad) const;
    std::optional<bool> ogeEtkinMi(const QString& ad) const;
    void ogeKaydet(QObject* oge);
    // Caption (buttons, actions, labels) and picture (labels) of named items, kept the same way.
    void ogeBaslik(const QString& ad, const QString& baslik);
    void ogeResim(const QString& ad, const QByteArray& resim);
    // A work-area page of another subsystem.
    int sayfaEkle(QWidget* sayfa, const QString& baslik);
    // How many widgets, actions and grid columns carry the name under `kok` (the whole window by default).
    int ogeSayisi(const QString& ad, const QObject* kok = nullptr) const;
    // Names of ogeHedefleri() that do not match the window: an item of its pages or a waiting
    // command that nothing carries, or a part of a page not built yet that something carries now.
    // Each is reported through hedefBulunamadi at the end of the start-up.
    QStringList uyumsuzOgeler() const;
    // A switched name that is unknown or carries nothing. Fatal in debug builds, logged otherwise;
    // tests make it a failure.
    std::function<void(const QString& ad)> hedefBulunamadi;

    // --- timers (all created disabled) ------------------------------------------------------------
    QTimer tmrTakipListesi, tmrReklam, tmrReklam2, TimerVersiyonKontrol, tmrYuruyenYazi, tmrBannerLeft,
        tmrBannerRight, tmrFooter, tmrSiparisOnay, TimerPos, tmrAktif;
    QList<QTimer*> zamanlayicilar();

    // --- widgets of this window ---------------------------------------------------------------------
    QToolBar* tbAna = nullptr;
    QAction* ackCariSecim = nullptr;
    QAction* mmSeciliurunleriFarkliCariyeaktar = nullptr;
    QToolButton* btnPasswordChange = nullptr;
    QToolButton* btnRemoteDesktop = nullptr;
    QToolButton* btnIstekSikayet = nullptr;
    QLabel* pnlMusteriAdi = nullptr;
    QGroupBox* grpTemsilci = nullptr;
    QLabel* lblTemsilciAdi = nullptr;
    QLabel* lblTemsilciCep = nullptr;
    QLabel* lblTemsilciMail = nullptr;
    QWidget* pnlDoviz = nullptr;
    QLabel* pnlEuro = nullptr;
    QLabel* pnlDolar = nullptr;
    QTabWidget* pcAna = nullptr;
    QWidget* tabAnaSayfa = nullptr;
    QLabel* lblAnaSayfa = nullptr;
    QList<QLabel*> durumPanelleri;  // status bar panels 0..5
    QLabel* lblAktifSure = nullptr;   // tmrAktif's display

    int AramaSirasi = 0;
    // Seconds the application has been active in this run (the stopwatch).
    qint64 aktifSaniye() const;

signals:
    // A start-up step begins; its number (the trace above gets its name at the same moment).
    void adimBasladi(int no);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void adim(int no, const char* ad);
    void GorunumAyarla();
    void anaEkraniUygula();
    void kullaniciTipiGorunumu();
    void ekraniUygula();
    void temsilciGoster(const std::optional<session::TemsilciBilgisi>& t);
    void aktifSureGoster();
    void ogeyiUygula(QObject* o);
    void ogeleriUygula(QObject* kok, const QString& ad);
    void ogeleriUygula(QObject* kok);
    void timerBaglaKanca(QTimer& t, const char* ad, int interval);
    void sonlandir();

    session::TDataListeModul* m_data = nullptr;
    TfrmPreloader* m_preloader = nullptr;
    TFormArkaplan* m_arkaplan = nullptr;
    std::unique_ptr<ModalIzleyici> m_modal;
    QHash<QString, QList<Kanca>> m_kancalar;
    QHash<QString, bool> m_gorunurluk;
    QHash<QString, bool> m_etkinlik;
    QHash<QString, QString> m_basliklar;
    QHash<QString, QByteArray> m_resimler;
    bool m_formShowPlanlandi = false;
    bool m_formShowCalisti = false;
    bool m_kapandi = false;
    QElapsedTimer m_aktifSaat;
    qint64 m_aktifBirikmis = 0;
};

} // namespace app
