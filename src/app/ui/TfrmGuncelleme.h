#pragma once

#include "update/Guncelleme.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <thread>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QGroupBox;
class QRadioButton;

namespace app {

// "Program Güncelleme": checks the server at once, shows what the new version brings, downloads
// and installs it on a worker thread (progress per file and in total) and restarts the program.
class TfrmGuncelleme : public QDialog {
    Q_OBJECT
public:
    TfrmGuncelleme(guncelleme::Kanal kanal, QString kok, QWidget* parent = nullptr);
    ~TfrmGuncelleme() override;

    // Starts the program after the update; true when it started. Tests replace it.
    std::function<bool(const QString& program, const QStringList& args)> programBaslat;
    // Checking starts when the window shows.
    bool otomatikBaslat = true;

    guncelleme::Sonuc sonuc() const { return m_sonuc; }
    bool yenidenBaslatildi() const { return m_yenidenBaslatildi; }
    bool calisiyor() const { return m_is.joinable(); }

    void btnBaslatClick();
    void btnGuncellemeleriAlClick();
    void btnYenidenBaslatClick();
    void btnVazgecClick();

    QLabel* lblMesaj = nullptr;
    QLabel* lblGecerliSurum = nullptr;
    QLabel* lblYeniSurum = nullptr;
    QGroupBox* grpNelerYeni = nullptr;
    QPlainTextEdit* memNelerYeni = nullptr;
    QLabel* lblBilesenler = nullptr;  // "Mevcut uygulama bileşenleri"
    QListWidget* lstBilesenler = nullptr;
    QGroupBox* grpLisans = nullptr;
    QPlainTextEdit* memLisans = nullptr;
    QRadioButton* rbKabulEdiyorum = nullptr;
    QRadioButton* rbKabulEtmiyorum = nullptr;
    QLabel* lblDosyalar = nullptr;
    QListWidget* lstDosyalar = nullptr;
    QProgressBar* pbDosya = nullptr;
    QProgressBar* pbToplam = nullptr;
    QPushButton* btnBaslat = nullptr;
    QPushButton* btnGuncellemeleriAl = nullptr;
    QPushButton* btnYenidenBaslat = nullptr;
    QPushButton* btnVazgec = nullptr;
    QPushButton* btnCikis = nullptr;

    void reject() override;

signals:
    void kontrolBitti();
    void yuklemeBitti();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void kontrolSonucu(guncelleme::Sonuc s, const guncelleme::Bildirim& b, const QString& ayrinti);
    void yuklemeSonucu(guncelleme::Sonuc s, const QString& ayrinti);
    void reddet(guncelleme::Sonuc s, const QString& ayrinti);
    void isiBekle();

    guncelleme::Kanal m_kanal;
    QString m_kok;
    guncelleme::Bildirim m_bildirim;
    guncelleme::Sonuc m_sonuc = guncelleme::Sonuc::Vazgecildi;
    std::unique_ptr<guncelleme::Yukleyici> m_yukleyici;
    std::thread m_is;
    bool m_basladi = false;
    bool m_kapaniyor = false;
    bool m_yenidenBaslatildi = false;
};

} // namespace app
