#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace catalogue::ui {

// "Tedarikçi Listesi": every supplier of the list as a card; a key moves to the first supplier
// that begins with it, a click chooses.
class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    TfrmTedarikci(const QStringList& markalar, QWidget* parent = nullptr);
    QString secilen() const { return m_secilen; }
    QListWidget* liste() const { return m_liste; }
    // The key's code taken as a character, as the platform does (letters upper case).
    void tusBirakildi(int key);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QListWidget* m_liste;
    QStringList m_markalar;
    QString m_secilen;
};

} // namespace catalogue::ui
