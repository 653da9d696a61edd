#pragma once

#include "SepetTipleri.h"

#include <QString>

namespace db {
class Connection;
}

namespace basket {

// The values of one basket line that the user chooses.
struct SepetSatiri {
    QString stokKodu;
    double miktar = 0;
    double cepIsk = 0;
    QString spNot;
    double ozelFiyat = 0;
};

enum class YazmaSonucu {
    Eklendi,      // a new line
    Guncellendi,  // the given line was changed
    Birlesti,     // someone added the same product meanwhile: the quantity was added to that line
};

// The insert of a new line. The basket holds one line per customer and product: when another
// user's line appeared since the caller looked, the quantity is added to it instead, so that
// neither a second line nor a lost quantity results.
YazmaSonucu sepetSatiriEkle(db::Connection& c, const SepetKullanicisi& k, const SepetSatiri& s);

// The update of an existing line (quantity replaced, writer columns rewritten). A line deleted
// meanwhile is written again as a new line rather than losing the user's input.
YazmaSonucu sepetSatiriGuncelle(db::Connection& c, const SepetKullanicisi& k, const SepetSatiri& s, qint64 inckeyno);

} // namespace basket
