#pragma once

#include <QObject>
#include <QSharedMemory>
#include <QString>

class QLocalServer;

namespace app {

// One running copy per executable (and workstation folder): a shared block holds the owner's
// process id and the instance count; a local socket lets a second start ask the first to come
// to the front. A block left by a crashed owner is taken over.
class TekOrnek : public QObject {
    Q_OBJECT
public:
    // key: the executable's full path (plus the workstation folder when one is given).
    explicit TekOrnek(const QString& key, int maxInstances = 1, QObject* parent = nullptr);
    ~TekOrnek() override;

    // CheckPrevious: true when another instance holds the slot (it was asked to come forward).
    bool OncekiVarMi();
    void birak();

    static QString anahtarAdi(const QString& key);

signals:
    // Another start asked this instance to bring its window to the front.
    void oneGetir();

private:
    bool sahibiYasiyor(qint64 pid) const;
    void sunucuyuAc();

    QString m_key;
    int m_max;
    QSharedMemory m_shm;
    QLocalServer* m_server = nullptr;
    bool m_tutuyor = false;
};

} // namespace app
