#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace content::ui {

// A banner or footer picture: JPEG or PNG from the database, scaled into the control;
// a double-click is passed on.
class BannerResmi : public QLabel {
    Q_OBJECT
public:
    explicit BannerResmi(QWidget* parent = nullptr);
    // An empty or unreadable picture leaves the control blank.
    void setResim(const QByteArray& veri);
    bool resimVar() const { return !m_resim.isNull(); }
    qint64 anahtar = 0;  // INCKEYNO of the picture shown; 0 when blank
    // The designed size; the layout may shrink it down to the minimum.
    QSize tasarim{345, 152};
    QSize sizeHint() const override { return tasarim; }

signals:
    void ciftTiklandi();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void olcekle();
    QPixmap m_resim;
};

// The scrolling running text: one step of one pixel every `hiz` milliseconds.
class MarqueeEtiketi : public QWidget {
    Q_OBJECT
public:
    explicit MarqueeEtiketi(QWidget* parent = nullptr);
    void setMetin(const QString& metin);
    QString metin() const { return m_metin; }
    void setHiz(int ms);
    int hiz() const { return m_adim.interval(); }
    void baslat();
    void durdur();
    bool kayiyor() const { return m_adim.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_metin;
    QTimer m_adim;
    int m_x = 0;
};

// The notice window: a text on the title bar's colours or a picture; a click closes it.
class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    TfrmBildirim(const QString& sirket, const QString& mesajBaslik, QWidget* parent = nullptr);

    QString fTip;     // "M" text, "R" picture
    QString fMesaj;
    QString fYeri;    // "A" start-up, "P" periodic
    QString fIslem;   // "INSERT" or "UPDATE": what closing records
    qint64 finckeyno = 0;

    // Lays the window out for fTip; the picture is PNG (anything Qt reads is accepted).
    void hazirla(const QByteArray& resim = {});

    QLabel* lblBaslik = nullptr;
    QLabel* lblMesaj = nullptr;
    QLabel* imgResim = nullptr;
    QWidget* pnlMesaj = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace content::ui

#include "content/Yayin.h"

class QLineEdit;
class QTableWidget;

namespace content::ui {

// "Plasiyer Bildirim Ekranı": the representatives' notices, read again each time it is shown.
class PlasiyerBildirimSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit PlasiyerBildirimSayfasi(std::function<QList<PlasiyerBildirimi>()> oku, QWidget* parent = nullptr);
    void tabPlasiyerBildirimShow();

    QLineEdit* edtFiltre = nullptr;
    QTableWidget* grdPlasiyerBildirim = nullptr;
    QLabel* lblKayitSayisi = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void filtrele();
    std::function<QList<PlasiyerBildirimi>()> m_oku;
};

} // namespace content::ui
