#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace catalogue::ui {

// The call-out hint: a rounded pale-yellow balloon with its pointer at the top left, sliding in
// from the left, bold Tahoma text; it goes away after ten seconds. A blank text is not shown.
class IpucuPenceresi : public QWidget {
    Q_OBJECT
public:
    static IpucuPenceresi* ornek();
    // Shows `metin` with the pointer at `nokta` (global); returns false for a blank text.
    bool goster(const QString& metin, const QPoint& nokta);
    void gizle();
    QString metin() const { return m_metin; }
    static constexpr int kSureMs = 10000;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    IpucuPenceresi();
    QString m_metin;
    QTimer m_sure;
};

} // namespace catalogue::ui
