/*
 * Keeps the current BildirimHost in one function-local static shared pointer, which
 * setBildirimHost replaces. The free functions forward to that host; with no host installed the
 * sound is skipped and a popup is only logged.
 */
#include "Bildirim.h"

#include <QDebug>

namespace common {

namespace {
std::shared_ptr<BildirimHost>& current()
{
    static std::shared_ptr<BildirimHost> host;
    return host;
}
} // namespace

void setBildirimHost(std::shared_ptr<BildirimHost> host)
{
    current() = std::move(host);
}

BildirimHost* bildirimHost()
{
    return current().get();
}

void BildirimSesiCal()
{
    if (auto* h = bildirimHost())
        h->sesCal();
}

void PopupMessage(const QString& sMessage, const QString& iCount, std::function<void()> tiklaninca)
{
    if (auto* h = bildirimHost())
        h->popupGoster(sMessage, iCount, std::move(tiklaninca));
    else
        qInfo().noquote() << "PopupMessage:" << sMessage << iCount;
}

} // namespace common
