#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace common::ui {

// The layout the message and the question window share: icons on a left panel, the word-
// wrapping text, a copy glyph in the top right corner and a bottom panel for the buttons.
class MesajPenceresi : public QDialog {
    Q_OBJECT
public:
    QString mesaj() const { return m_mesaj; }

public slots:
    void btnCopyClick();

protected:
    MesajPenceresi(const QString& mesaj, QWidget* parent, Qt::WindowFlags flags);
    // An icon label on the left panel, hidden until the window chooses it.
    QLabel* ikonEkle(const QString& objectName, const QString& icon);
    QHBoxLayout* altPanel() const { return m_alt; }

    void showEvent(QShowEvent* event) override;
    // A window without a title bar is moved by dragging its body.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_mesaj;
    QVBoxLayout* m_ikonlar = nullptr;
    QHBoxLayout* m_alt = nullptr;
    QLabel* m_lblMesaj = nullptr;
    QToolButton* m_btnCopy = nullptr;
    QPoint m_surukle;
    bool m_ortalandi = false;
};

// Restores the normal cursor while a modal window waits for the user during a busy operation.
class NormalImlec {
public:
    NormalImlec();
    ~NormalImlec();
    NormalImlec(const NormalImlec&) = delete;
    NormalImlec& operator=(const NormalImlec&) = delete;

private:
    bool m_aktif = false;
};

} // namespace common::ui
