/*
 * Opens addresses through a replaceable opener kept in a function-local static; while that opener
 * is empty QDesktopServices is used, and any failure warns the user with the address attached.
 */
#include "Tarayici.h"

#include "common/DialogHost.h"

#include <QDesktopServices>

namespace common::ui {

namespace {
std::function<bool(const QUrl&)>& acici()
{
    static std::function<bool(const QUrl&)> f;
    return f;
}
} // namespace

void setTarayiciAcici(std::function<bool(const QUrl&)> f)
{
    acici() = std::move(f);
}

bool TarayicidaAc(const QString& adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    // An address that fails strict parsing never reaches either opener and counts as not opened,
    // so it too gets the warning.
    const bool acildi = url.isValid() && (acici() ? acici()(url) : QDesktopServices::openUrl(url));
    if (!acildi)
        UyariGoster(kTarayiciAcilamadi + adres, Dikkat);
    return acildi;
}

} // namespace common::ui
