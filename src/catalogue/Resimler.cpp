/*
 * Reads the files stored for a product and decodes their bytes into images, picking the decoder
 * from the stored extension.
 */
#include "Resimler.h"

#include "db/Connection.h"

#include <QBuffer>
#include <stdexcept>

namespace catalogue {

QList<StokResmi> stokResimleri(db::Connection& c, const QString& stokKodu)
{
    // The extension is upper-cased by the query, so resimCoz compares against upper-case names
    // only.
    db::Query q = c.query(QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"));
    q.bind(QStringLiteral("KOD"), stokKodu).exec();
    QList<StokResmi> l;
    while (q.next())
        l << StokResmi{q.value(QStringLiteral("UZANTI")).toString(), q.value(QStringLiteral("BILGI")).toByteArray()};
    return l;
}

QImage resimCoz(const StokResmi& r, bool* desteklenir)
{
    const char* bicim = nullptr;
    if (r.uzanti == QLatin1String("BMP"))
        bicim = "BMP";
    else if (r.uzanti == QLatin1String("JPG"))
        bicim = "JPG";
    else if (r.uzanti == QLatin1String("PNG"))
        bicim = "PNG";
    else if (r.uzanti == QLatin1String("GIF"))
        bicim = "GIF";
    // Set before decoding, so it still reads true when the bytes then fail and throw.
    if (desteklenir)
        *desteklenir = bicim != nullptr;
    if (!bicim)
        return {};
    QImage im;
    if (!im.loadFromData(r.bilgi, bicim))
        throw std::runtime_error(QStringLiteral("Resim okunamadı (%1)").arg(r.uzanti).toStdString());
    return im;
}

QImage PNGLoadImage(QIODevice* AStr)
{
    QImage im;
    // A null stream and a failed rewind both give a null image instead of an error.
    if (!AStr || !AStr->seek(0))
        return im;
    if (!im.load(AStr, "PNG"))
        return QImage();
    return im;
}

} // namespace catalogue
