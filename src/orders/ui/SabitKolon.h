#pragma once

#include "catalogue/KolonTanimlari.h"

#include <QString>

namespace orders::ui {

// A column the office lists always show, whatever the grid's flags say.
inline catalogue::KolonTanimi kolon(const char* ad, const QString& baslik, const char* alan, int genislik,
                                    catalogue::Editor e = catalogue::Editor::Metin)
{
    catalogue::KolonTanimi k;
    k.ad = QString::fromLatin1(ad);
    k.baslik = baslik;
    k.alan = QString::fromLatin1(alan);
    k.genislik = genislik;
    k.editor = e;
    k.herZaman = true;
    return k;
}

} // namespace orders::ui
