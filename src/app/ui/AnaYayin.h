#pragma once

#include "content/Yayin.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <functional>

#include "db/Connection.h"

class QToolButton;
class QWidget;

namespace content::ui {
class BannerResmi;
class MarqueeEtiketi;
class TfrmBildirim;
class PlasiyerBildirimSayfasi;
}

namespace app {

class TfrmListeMain;

// Loads one banner position ("L", "R") or the footer (empty letter) on a connection of its own.
// Its rows are handed to the window thread when it ends; until then they are its own.
class TBannerThread : public QThread {
    Q_OBJECT
public:
    TBannerThread(db::ConnectionSettings constr, QString bannerLR, QObject* parent = nullptr);
    db::ConnectionSettings fConstr;
    QString fBannerLR;
    // Filled on the thread; read only after it ended.
    QList<content::BannerSatiri> satirlar;
    bool basarili = false;

protected:
    void run() override;
};

// The distributor's content on the main window: the two banner positions of the search page,
// the footer strip, the running text, the pop-up notices and the representatives' notices.
class AnaYayin : public QObject {
    Q_OBJECT
public:
    static AnaYayin& kur(TfrmListeMain& w);
    ~AnaYayin() override;

    // --- one rotating position ---------------------------------------------------------------
    struct Konum {
        QString harf;  // "L", "R"; empty: the footer
        content::BannerTablosu tablo;
        content::ui::BannerResmi* resim = nullptr;
        QTimer* timer = nullptr;
        QPointer<TBannerThread> yukleyici;
        int sayac = 0;
        int tekrar = 100;
        bool yukleniyor() const { return !yukleyici.isNull(); }
    };
    Konum memBannerLeft, memBannerRight, memFooterData;

    QWidget* pnlBanner = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnPrior = nullptr;
    QWidget* pnlFooter = nullptr;
    QToolButton* btnFooterNext = nullptr;
    QToolButton* btnFooterPrior = nullptr;
    QWidget* ledHaber = nullptr;
    content::ui::MarqueeEtiketi* MarqueeStatus = nullptr;
    QPointer<content::ui::PlasiyerBildirimSayfasi> tabPlasiyerBildirim;

    void BannerYukle(const QString& harf, Konum& k);
    void FooterYukle();
    void tmrBannerLeftTimer();
    void tmrBannerRightTimer();
    void tmrFooterTimer();
    void btnNextClick();
    void btnPriorClick();
    void btnFooterNextClick();
    void btnFooterPriorClick();
    void imgLeftBannerDblClick();
    void imgRightBannerDblClick();
    void imgFooterDblClick();

    // Running text: the rows of the last load and the cursor over them.
    QList<content::YuruyenYazi> qryYuruyenYazi;
    bool yaziAcik = false;
    int yaziKonum = 0;
    bool yaziSonda = false;
    int yaziTur = 0;  // the timer's pass counter
    void tmrYuruyenYaziTimer();

    void AcilisMesaji();
    void tmrReklamTimer();
    void tmrReklam2Timer();
    // Shows the notice window modally; tests may look at it through the modal window.
    std::function<void(content::ui::TfrmBildirim&)> bildirimGoster;

signals:
    // A loader handed its rows over (after the window thread took them).
    void yuklemeBitti(const QString& harf);

private:
    explicit AnaYayin(TfrmListeMain& w);
    void yerlestir();
    void FormResize();
    void tik(Konum& k, const char* hataOnEki);
    void teslimAl(Konum& k);
    void goster(Konum& k);
    void adim(Konum& k, bool ileri);
    void ciftTik(Konum& k);
    void bildirim(content::BildirimKanali kanal);

    TfrmListeMain& m_w;
    QWidget* m_bannerSatiri = nullptr;
    bool m_yerlesti = false;
};

} // namespace app
