/*
 * Converts platform blue-green-red colour numbers to QColor and logs errors that reach the default
 * handler.
 */
#include "KatalogBaglami.h"

#include <QDebug>

namespace catalogue {

QColor renkNumarasi(qint64 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void KatalogBaglami::uygulamaHatasi(const std::exception& e)
{
    qWarning().noquote() << "Katalog:" << e.what();
}

} // namespace catalogue
