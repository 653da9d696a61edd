#pragma once

#include "db/Connection.h"

#include <QObject>
#include <QTimer>
#include <exception>
#include <memory>

class QTcpSocket;

namespace session {

class TProperties;
struct TProgramUser;

// Texts that mark a lost connection, whatever the engine.
bool HataKontrol(const QString& message);
bool HataKontrol(const std::exception& e);

// The data module: the company and ERP connections, the link to the distributor's session
// service and its keep-alive timer.
class TDataListeModul : public QObject {
    Q_OBJECT
public:
    static constexpr int kServisPortu = 10255;

    TDataListeModul(TProperties& properties, TProgramUser& user, QObject* parent = nullptr);
    ~TDataListeModul() override;

    std::unique_ptr<db::Connection> dbSirket;
    std::unique_ptr<db::Connection> dbNetsis;
    QTimer tmrKontrol;

    // Closes the company connection (if open) and opens it with these settings; throws db::DbError.
    void SirketBaglan(const db::ConnectionSettings& settings);
    void SirketKapat();
    // Opens the ERP-side connection from the server settings; a failure shows
    // "Netsis Server'e bağlanamadı !..." with the error text and returns false.
    bool NetsisBaglan();

    // Reopens the company connection after a lost connection. When it cannot, shows
    // "Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz" and ends the session.
    bool BaglantiKontrol();

    // The session-service link (only when the build's VortaHost flag is off).
    void AppUserKontrol();
    void tmrKontrolTimer();
    void ServisBaglantisiniKes();
    bool servisBagli() const;
    // Connect timeout of the service link; the service never answers, so this only bounds a dead host.
    int servisBaglantiSuresiMs = 3000;

private:
    TProperties& m_props;
    TProgramUser& m_user;
    QTcpSocket* m_tcp = nullptr;
};

} // namespace session
