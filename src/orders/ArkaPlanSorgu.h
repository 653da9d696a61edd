#pragma once

#include "db/Connection.h"

#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

namespace orders {

// Statements that run on their own thread and connection, so that a periodic refresh never
// holds up the window. Jobs run one after the other; each job's end handler runs on the thread
// that owns this object. The connection is opened with the settings of the moment of the first
// job, kept for the next ones and opened again after a failure.
class ArkaPlanSorgu : public QObject {
    Q_OBJECT
public:
    explicit ArkaPlanSorgu(QObject* parent = nullptr);
    ~ArkaPlanSorgu() override;

    using Is = std::function<void(db::Connection&)>;
    using Bitti = std::function<void(std::exception_ptr hata)>;
    void calistir(const db::ConnectionSettings& ayarlar, Is is, Bitti bitti);
    // Jobs given and not yet ended.
    int bekleyen() const { return m_bekleyen; }

private:
    class Isci;
    QThread m_thread;
    Isci* m_isci = nullptr;
    int m_bekleyen = 0;
};

} // namespace orders
