#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace common {

// The notices that come without being asked for: the notification sound and the small desktop
// alert in the screen corner. Like the messages, they go through a replaceable host: the
// program's plays and shows them, a test's records them.
class BildirimHost {
public:
    virtual ~BildirimHost() = default;
    // The built-in notification sound; returns at once.
    virtual void sesCal() = 0;
    // The fading alert with its text and count text; never modal, never takes the focus.
    // `tiklaninca` runs when the user clicks its text.
    virtual void popupGoster(const QString& mesaj, const QString& sayi, std::function<void()> tiklaninca) = 0;
};

void setBildirimHost(std::shared_ptr<BildirimHost> host);
BildirimHost* bildirimHost();

void BildirimSesiCal();
// PopupMessage(sMessage, iCount).
void PopupMessage(const QString& sMessage, const QString& iCount, std::function<void()> tiklaninca = {});

} // namespace common
