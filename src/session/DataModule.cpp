/*
 * Recognises lost-connection errors and runs the data module. The company connection is reopened
 * on demand and the ERP connection is opened from the server settings. A TCP link to the session
 * service is opened with an application-name line and kept alive by a timer: each tick sends a
 * keep-alive while connected and reconnects otherwise, so a failure on the link is retried one
 * tick later.
 */
#include "DataModule.h"

#include "Oturum.h"
#include "ProgramUser.h"
#include "Properties.h"
#include "common/DialogHost.h"
#include "common/Utils.h"

#include <QTcpSocket>

namespace session {

bool HataKontrol(const QString& message)
{
    static const char* const texts[] = {
        "Parametre nesnesi hatalı tanımlanmış.",
        "cannot perform this operation on a closed dataset",
        "[DBNETLIB][Connection",
        "Bağlantı başarısız oldu",
        "Socket Error # 10053",
        "Socket Error # 10054",
    };
    for (const char* t : texts)
        if (message.contains(QString::fromUtf8(t)))
            return true;
    // The drivers' own words for a dropped or closed connection, on either engine.
    return db::isConnectionLostMessage(db::Engine::SqlServer, message)
        || db::isConnectionLostMessage(db::Engine::Embedded, message);
}

// DbError's own flag is checked first; otherwise the message text decides, for any exception type.
bool HataKontrol(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) {
        if (d->connectionLost())
            return true;
        return HataKontrol(d->message());
    }
    return HataKontrol(QString::fromUtf8(e.what()));
}

TDataListeModul::TDataListeModul(TProperties& properties, TProgramUser& user, QObject* parent)
    : QObject(parent), m_props(properties), m_user(user), m_tcp(new QTcpSocket(this))
{
    tmrKontrol.setObjectName(QStringLiteral("tmrKontrol"));
    // One tick per minute; the constructor sets the interval but does not start the timer.
    tmrKontrol.setInterval(60000);
    connect(&tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);
}

TDataListeModul::~TDataListeModul()
{
    // The timer stops first, so no tick touches the socket during teardown.
    tmrKontrol.stop();
    ServisBaglantisiniKes();
    dbNetsis.reset();
    dbSirket.reset();
}

void TDataListeModul::SirketBaglan(const db::ConnectionSettings& settings)
{
    // The old connection is dropped before the new one opens, so when open throws, dbSirket is
    // left empty instead of holding the previous connection.
    SirketKapat();
    dbSirket.reset();
    dbSirket = db::Connection::open(settings);
}

void TDataListeModul::SirketKapat()
{
    if (dbSirket && dbSirket->isOpen())
        dbSirket->close();
}

bool TDataListeModul::NetsisBaglan()
{
    try {
        dbNetsis.reset();
        dbNetsis = db::Connection::open(m_props.NetsisBaglantisi());
        return true;
    } catch (const db::DbError& e) {
        common::UyariGoster(QStringLiteral("Netsis Server'e bağlanamadı !...") + e.message(), common::Dikkat);
        return false;
    }
}

// A missing company connection counts as a failure, and any exception from reopen is treated the
// same way.
bool TDataListeModul::BaglantiKontrol()
{
    bool reopened = false;
    if (dbSirket) {
        try {
            dbSirket->reopen();
            reopened = true;
        } catch (const std::exception&) {
            reopened = false;
        }
    }
    if (!reopened) {
        common::UyariGoster(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), common::Dikkat);
        OturumuSonlandir();
        return false;
    }
    if (!servisBagli())
        AppUserKontrol();
    return true;
}

bool TDataListeModul::servisBagli() const
{
    return m_tcp->state() == QAbstractSocket::ConnectedState;
}

void TDataListeModul::AppUserKontrol()
{
    if (m_props.VortaHost)
        return;
    // Errors of the service link are swallowed: the next timer tick tries again.
    m_tcp->abort();
    // Blocking and IPv4 only, bounded by servisBaglantiSuresiMs (3000 ms by default); any earlier
    // socket state was discarded just before.
    m_tcp->connectToHost(m_props.GetServisHost(), kServisPortu, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    if (!m_tcp->waitForConnected(servisBaglantiSuresiMs)) {
        m_tcp->abort();
        return;
    }
    const QString kod = m_user.plasiyerOturumu() ? m_user.PlasiyerKodu : m_user.CariKodu;
    const QString line = UygulamaAdi(kod, m_user.TerninalNo) + QStringLiteral("\r\n");
    if (m_tcp->write(line.toUtf8()) < 0 || !m_tcp->waitForBytesWritten(servisBaglantiSuresiMs))
        m_tcp->abort();
}

void TDataListeModul::tmrKontrolTimer()
{
    if (servisBagli()) {
        // A failed keep-alive aborts the socket, so the next tick, a minute later, reconnects
        // through AppUserKontrol.
        if (m_tcp->write("PNG\r\n") < 0 || !m_tcp->waitForBytesWritten(servisBaglantiSuresiMs))
            m_tcp->abort();
    } else {
        AppUserKontrol();
    }
}

void TDataListeModul::ServisBaglantisiniKes()
{
    if (m_tcp && m_tcp->state() != QAbstractSocket::UnconnectedState)
        m_tcp->abort();
}

} // namespace session
