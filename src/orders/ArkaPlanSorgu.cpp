/*
 * Runs database jobs on one worker thread that belongs to ArkaPlanSorgu. calistir queues each job
 * onto the worker, which opens or reuses its connection, and then queues the end handler back to
 * the owner's thread. m_bekleyen is raised when a job is given and lowered just before its handler
 * runs, always on the owner's thread.
 */
#include "ArkaPlanSorgu.h"

#include <QPointer>

namespace orders {

class ArkaPlanSorgu::Isci : public QObject {
public:
    std::unique_ptr<db::Connection> baglanti;
};

ArkaPlanSorgu::ArkaPlanSorgu(QObject* parent) : QObject(parent), m_isci(new Isci)
{
    m_thread.setObjectName(QStringLiteral("ArkaPlanSorgu"));
    m_isci->moveToThread(&m_thread);
    m_thread.start();
}

ArkaPlanSorgu::~ArkaPlanSorgu()
{
    // The connection belongs to the worker's thread and is closed there, after the jobs given.
    Isci* isci = m_isci;
    // This call blocks until the worker is deleted. It is queued, so it runs on the worker's own
    // thread after the jobs already queued, and the thread is stopped only after that.
    QMetaObject::invokeMethod(isci, [isci] { delete isci; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ArkaPlanSorgu::calistir(const db::ConnectionSettings& ayarlar, Is is, Bitti bitti)
{
    ++m_bekleyen;
    // If the owner is destroyed before a job ends, the handler is skipped. The pointer is checked
    // again on the owner's thread, because the owner can go away between the two hops.
    QPointer<ArkaPlanSorgu> sahip(this);
    Isci* isci = m_isci;
    QMetaObject::invokeMethod(
        isci,
        [isci, ayarlar, is = std::move(is), bitti = std::move(bitti), sahip]() mutable {
            std::exception_ptr hata;
            try {
                if (!isci->baglanti || !isci->baglanti->isOpen())
                    isci->baglanti = db::Connection::open(ayarlar);
                is(*isci->baglanti);
            } catch (...) {
                hata = std::current_exception();
                // The connection is dropped after any failure, so the next job opens a fresh one
                // with its own settings.
                isci->baglanti.reset();
            }
            if (!sahip)
                return;
            QMetaObject::invokeMethod(
                sahip.data(),
                [sahip, bitti = std::move(bitti), hata] {
                    if (!sahip)
                        return;
                    --sahip->m_bekleyen;
                    if (bitti)
                        bitti(hata);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace orders
