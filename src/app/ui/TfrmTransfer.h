#pragma once

#include <QDialog>
#include <functional>

class QLabel;

namespace app {

// "Port Kontrol": can the server be reached on the service port and on the SQL port?
class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    // host and port of the company server (the login's "Local" choice already applied).
    TfrmTransfer(const QString& host, int sqlPort, QWidget* parent = nullptr);

    // The reachability test; tests replace it.
    std::function<bool(const QString&, int)> portAcikMi;

    void kontrolEt();
    bool vortaAcik() const { return m_vorta; }
    bool sqlAcik() const { return m_sql; }

    QLabel* imgVortaON = nullptr;
    QLabel* imgVortaOFF = nullptr;
    QLabel* imgSQLON = nullptr;
    QLabel* imgSQLOFF = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_host;
    int m_port;
    bool m_vorta = false;
    bool m_sql = false;
    bool m_kontrolEdildi = false;
};

} // namespace app
