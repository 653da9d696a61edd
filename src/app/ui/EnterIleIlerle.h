#pragma once

#include <QObject>

namespace app {

// Enter moves the focus to the next control instead of pressing the default button; on a push
// button it presses that button.
class EnterIleIlerle : public QObject {
    Q_OBJECT
public:
    explicit EnterIleIlerle(QWidget* window);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_window;
};

} // namespace app
