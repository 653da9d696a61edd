#pragma once

#include "content/WebSayfalari.h"

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace content::ui {

class WebTarayici;

// A tab page that does its work each time it is brought forward.
class GosterilenSekme : public QWidget {
    Q_OBJECT
public:
    explicit GosterilenSekme(const QString& ad, QWidget* parent = nullptr);
    std::function<void()> gosterilince;

protected:
    void showEvent(QShowEvent* e) override;
};

// "Kampanya ve Duyurular": the campaign page (Chromium) and the announcements (system kind),
// each loaded again whenever its tab is shown.
class KampanyaSayfasi : public QWidget {
    Q_OBJECT
public:
    KampanyaSayfasi(std::function<QString()> kampanyaAdresi, std::function<QString()> duyuruAdresi,
                    QWidget* parent = nullptr);
    QTabWidget* pgcKampanya = nullptr;
    GosterilenSekme* tabKampanyalar = nullptr;
    GosterilenSekme* tabDuyurular = nullptr;
    WebTarayici* WebKampanyalar = nullptr;
    WebTarayici* WebDuyurular = nullptr;
    QPushButton* btnKampanyaRefresh = nullptr;
    QPushButton* btnDuyuruRefresh = nullptr;
};

// "Kataloglar": the distributor's catalogue list and the catalogue chosen from it.
class KatalogSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit KatalogSayfasi(std::function<QList<KatalogAdresi>()> liste, QWidget* parent = nullptr);
    void listeyiYenile();
    void grdKatalogDblClick(QTreeWidgetItem* satir);
    QTreeWidget* grdKatalog = nullptr;
    WebTarayici* WebBrowserKatalog = nullptr;

private:
    std::function<QList<KatalogAdresi>()> m_liste;
};

// The online catalogue: loaded the first time it is shown in a run, then only on request.
class TeccatSayfasi : public GosterilenSekme {
    Q_OBJECT
public:
    explicit TeccatSayfasi(std::function<QString()> adres, QWidget* parent = nullptr);
    WebTarayici* WebBrowserTeccat = nullptr;
    QPushButton* btnTeccatRefresh = nullptr;
};

// A page whose work continues in the system's browser: only its waiting text shows here.
class TarayiciSekmesi : public GosterilenSekme {
    Q_OBJECT
public:
    TarayiciSekmesi(const QString& ad, const QString& metin, QWidget* parent = nullptr);
    QLabel* lblMetin = nullptr;
};

// The web tabs of the card-payment page.
struct SanalPosSekmeleri {
    GosterilenSekme* tabPos = nullptr;     // "Sanal Pos İşlem"
    GosterilenSekme* tabPos2 = nullptr;    // "Sanal Pos 2"
    QWidget* tabPosDuyuru = nullptr;       // "Sanal Pos Duyuru"
    WebTarayici* WebBrowserPos = nullptr;
    WebTarayici* WebBrowserPos2 = nullptr;
    QPushButton* btnPos = nullptr;
    QPushButton* btnPos2 = nullptr;
    QLabel* lblPosTarayicida = nullptr;
    QLabel* imgPOS = nullptr;
    // Adds the three tabs to the page's tab control.
    static SanalPosSekmeleri kur(QTabWidget* pgcSanalPOS);
    // With the payment in the system's browser only the waiting text shows.
    void disTarayici(bool acik);
};

// "Kargom Nerede": the carrier's tracking page of one shipment.
class TfrmKargoNerede : public QDialog {
    Q_OBJECT
public:
    TfrmKargoNerede(KargoNeredeAyari ayar, QWidget* parent = nullptr);
    QString fKargoNo;
    WebTarayici* webKargoNerede = nullptr;
    // Creates, shows modally and frees the window.
    static void ac(const KargoNeredeAyari& ayar, const QString& kargoNo, QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;

private:
    KargoNeredeAyari m_ayar;
};

// The maker's window: the program's logo and "Tamam".
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    QLabel* imgLogo = nullptr;
    QLabel* lblSurum = nullptr;
    QPushButton* btnTamam = nullptr;
};

} // namespace content::ui
