/*
 * Keeps the current DialogHost in one function-local static shared pointer, which setDialogHost
 * replaces, and forwards the free functions to it. With no host installed, every message is logged
 * as a warning and SorguSor answers false, so an unanswered question counts as declined.
 */
#include "DialogHost.h"

#include <QDebug>

namespace common {

namespace {
std::shared_ptr<DialogHost>& current()
{
    static std::shared_ptr<DialogHost> host;
    return host;
}
} // namespace

void DialogHost::hataGoster(const QString& text, const QString& title)
{
    Q_UNUSED(title);
    // The default ignores the caption and shows the text as an Uyari message.
    uyariGoster(text, Uyari);
}

void setDialogHost(std::shared_ptr<DialogHost> host)
{
    current() = std::move(host);
}

DialogHost* dialogHost()
{
    return current().get();
}

void UyariGoster(const QString& text, int kind)
{
    if (auto* h = dialogHost())
        h->uyariGoster(text, kind);
    else
        qWarning().noquote() << "UyariGoster(" << kind << "):" << text;
}

bool SorguSor(const QString& text)
{
    if (auto* h = dialogHost())
        return h->sorguSor(text);
    qWarning().noquote() << "SorguSor:" << text;
    return false;
}

void HataGoster(const QString& text, const QString& title)
{
    if (auto* h = dialogHost())
        h->hataGoster(text, title);
    else
        qWarning().noquote() << title << ":" << text;
}

} // namespace common
