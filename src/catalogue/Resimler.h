#pragma once

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace catalogue {

// One stored file of a product (TBLEVRAK): upper-cased last three characters of the name and the bytes.
struct StokResmi {
    QString uzanti;
    QByteArray bilgi;
};

// The pictures of a product; the code is used as given (no character conversion).
QList<StokResmi> stokResimleri(db::Connection& c, const QString& stokKodu);

// Decodes by extension: BMP, JPG, PNG, GIF. Another extension gives an empty image and
// `desteklenir` false; bytes that do not decode throw std::runtime_error.
QImage resimCoz(const StokResmi& r, bool* desteklenir = nullptr);

// PNGLoadImage: rewinds the stream and loads a PNG; an empty image when loading or rewinding fails.
QImage PNGLoadImage(QIODevice* AStr);

} // namespace catalogue
