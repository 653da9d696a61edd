/*
 * Keeps one process-wide wait-indicator host; show and hide calls are forwarded to it and do
 * nothing while no host is installed.
 */
#include "Bekleme.h"

namespace session {

namespace {
std::shared_ptr<BeklemeHost>& current()
{
    static std::shared_ptr<BeklemeHost> host;
    return host;
}
} // namespace

void setBeklemeHost(std::shared_ptr<BeklemeHost> host)
{
    current() = std::move(host);
}

BeklemeHost* beklemeHost()
{
    return current().get();
}

void BeklemeGoster()
{
    if (auto* h = beklemeHost())
        h->goster();
}

void BeklemeGizle()
{
    if (auto* h = beklemeHost())
        h->gizle();
}

} // namespace session
