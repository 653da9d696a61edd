#pragma once

#include <QApplication>

namespace app {

// The application: every exception that escapes an event handler goes to the central error
// handler, and the message loop goes on.
class B2BApplication : public QApplication {
    Q_OBJECT
public:
    B2BApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace app
