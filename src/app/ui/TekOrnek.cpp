#include "TekOrnek.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <signal.h>

namespace app {

namespace {
struct Blok {
    qint32 pid;
    qint32 sayi;
};
static_assert(sizeof(Blok) == 8);
} // namespace

QString TekOrnek::anahtarAdi(const QString& key)
{
    // Backslashes are dropped as the path's separators; a digest keeps the name short and valid.
    QString k = key;
    k.remove(u'\\');
    return QStringLiteral("tervana-b2b-")
         + QString::fromLatin1(QCryptographicHash::hash(k.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

TekOrnek::TekOrnek(const QString& key, int maxInstances, QObject* parent)
    : QObject(parent), m_key(anahtarAdi(key)), m_max(maxInstances), m_shm(m_key)
{
}

TekOrnek::~TekOrnek()
{
    birak();
}

bool TekOrnek::sahibiYasiyor(qint64 pid) const
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

bool TekOrnek::OncekiVarMi()
{
    bool yeni = m_shm.create(int(sizeof(Blok)));
    if (!yeni) {
        if (m_shm.error() != QSharedMemory::AlreadyExists)
            throw std::runtime_error(m_shm.errorString().toStdString());
        // Another instance made the block (or left it behind): open it with full access.
        if (!m_shm.attach(QSharedMemory::ReadWrite))
            return true;
    }
    m_shm.lock();
    auto* b = static_cast<Blok*>(m_shm.data());
    if (yeni) {
        b->pid = qint32(QCoreApplication::applicationPid());
        b->sayi = 1;
        m_shm.unlock();
        m_tutuyor = true;
        sunucuyuAc();
        return false;
    }
    // A count left by an owner that no longer runs does not count.
    if (b->sayi > 0 && !sahibiYasiyor(b->pid))
        b->sayi = 0;
    if (b->sayi < m_max) {
        b->pid = qint32(QCoreApplication::applicationPid());
        ++b->sayi;
        m_shm.unlock();
        m_tutuyor = true;
        sunucuyuAc();
        return false;
    }
    m_shm.unlock();
    // The slot stays with the other instance: ask it to come to the front.
    QLocalSocket s;
    s.connectToServer(m_key);
    if (s.waitForConnected(1000)) {
        s.write("oneGetir\n");
        s.waitForBytesWritten(1000);
        s.disconnectFromServer();
    }
    m_shm.detach();
    return true;
}

void TekOrnek::sunucuyuAc()
{
    QLocalServer::removeServer(m_key);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_key))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* c = m_server->nextPendingConnection()) {
            connect(c, &QLocalSocket::readyRead, this, [this, c] {
                if (c->readAll().contains("oneGetir"))
                    emit oneGetir();
            });
            connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
        }
    });
}

void TekOrnek::birak()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (!m_tutuyor)
        return;
    m_tutuyor = false;
    if (m_shm.isAttached() && m_shm.lock()) {
        auto* b = static_cast<Blok*>(m_shm.data());
        if (b->sayi > 0)
            --b->sayi;
        m_shm.unlock();
    }
    m_shm.detach();
}

} // namespace app
