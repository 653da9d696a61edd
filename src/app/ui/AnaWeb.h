#pragma once

#include "content/WebSayfalari.h"
#include "content/ui/WebSayfalari.h"

#include <QObject>
#include <QPointer>

class QAction;
class QToolButton;
class QTabWidget;

namespace app {

class TfrmListeMain;

// The web pages of the main window: campaigns and announcements, the distributor's catalogues,
// the online catalogue, the card-payment tabs, the returns site, the representative's chat link
// and the maker's window. The pages are built with the others after the login.
class AnaWeb : public QObject {
    Q_OBJECT
public:
    static AnaWeb& kur(TfrmListeMain& w);

    // --- toolbar ------------------------------------------------------------------------------
    QAction* btnKampanya = nullptr;
    QAction* btnKatalog = nullptr;
    QAction* btnTaccat = nullptr;
    QAction* btnIade = nullptr;
    QAction* btnAbout = nullptr;  // hint "Vorta Yazılım"
    QToolButton* imgWhatsApp = nullptr;

    // --- pages (null before the login) --------------------------------------------------------
    QPointer<content::ui::KampanyaSayfasi> tabKampanya;
    QPointer<content::ui::KatalogSayfasi> tabKatalog;
    QPointer<content::ui::TeccatSayfasi> tabTeccat;
    QPointer<content::ui::TarayiciSekmesi> TabIade;
    content::ui::SanalPosSekmeleri pos;
    content::OdemeSekmesiBayragi posBayragi;

    // The order payment of the basket: the payment tab forward, marked as loaded by the order.
    void odemeSayfasiniGoster();
    // The order payment's address: the system's browser or the payment tab's browser.
    void odemeAdresiniAc(const QString& adres, bool disTarayici);

    // "Sanal Pos İşlem" and "Sanal Pos 2" shown or refreshed.
    void tabPosShow();
    void tabPos2Show();
    void TabIadeShow();
    void imgWhatsAppClick();
    void btnAboutClick();

private:
    explicit AnaWeb(TfrmListeMain& w);
    void sayfalariKur();
    void ayarlariUygula();
    void sayfaGoster(QWidget* sayfa, QAction* dugme);

    TfrmListeMain& m_w;
    bool m_kuruldu = false;
};

} // namespace app
