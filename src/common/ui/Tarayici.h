#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace common::ui {

inline const QString kTarayiciAcilamadi =
    QStringLiteral("İnternet tarayıcısı açılamadı. Lütfen adresi tarayıcınızda kendiniz açınız: ");

// Opens the address in the system's web browser; when none can be started the user is told
// (with the address, so that it can be opened by hand) and false is returned.
bool TarayicidaAc(const QString& adres);

// Replaces the way a browser is started (tests); an empty function restores the system's.
void setTarayiciAcici(std::function<bool(const QUrl&)> acici);

} // namespace common::ui
