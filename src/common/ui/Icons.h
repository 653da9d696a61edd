#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace common::ui {

// The program's own icons (resources/icons/<name>.svg): positive, attention, warning, question,
// copy, search, basket, order, refresh, excel, print, close, user, settings.
QIcon ikon(const QString& name);
QPixmap ikonResmi(const QString& name, int size);
// The older toolbar icon set, by its image index (resources/icons/eski/<index>.svg); a null icon
// for an index the set does not have.
QIcon eskiIkon(int indeks);
// Makes sure the icon resources are registered (they live in a static library).
void kaynaklariYukle();

} // namespace common::ui
