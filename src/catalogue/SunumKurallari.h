#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace catalogue {

// The icon sets: indices are fixed by role and shared between the search criterion and the grids.
enum class IkonSeti { Kucuk, Genis, Rozet, Buyuk };  // 16x16, 64x16, 60x18, 24x24

// A picture of an icon set; index -1 means none.
struct Ikon {
    IkonSeti set = IkonSeti::Kucuk;
    int indeks = -1;
    bool gecerli() const { return indeks >= 0; }
    bool operator==(const Ikon&) const = default;
};

// Resource path of an icon (":/catalogue/..."), empty for none.
QString ikonDosyasi(const Ikon& i);
// The size an icon of a set is drawn at: its own, never the size of some other set.
QSize ikonBoyutu(IkonSeti set);

// ---- Stock states ---------------------------------------------------------------------------
struct StokDurumKodu {
    QString kod;
    int ikon;             // small set
    QString aciklama;     // editor description
    QString anaIpucu;     // main column (customer); "3ARA" takes the legend caption
    QString yanIpucu;     // second and third columns; empty = no hint
};
const QList<StokDurumKodu>& stokDurumKodlari();
const StokDurumKodu* stokDurumBul(const QString& kod);
Ikon stokDurumIkonu(const QString& kod);

// The items of the stock-state criterion: value, description, icon (the blank item first).
struct DurumSecenegi {
    QString deger;
    QString aciklama;
    Ikon ikon;
};
const QList<DurumSecenegi>& durumSecenekleri();

// Hint of the main state column. `bekleyen` gives the pending-quantities text (server look-up)
// and is called only for a "3YOL" cell of a session that is not a customer's.
QString stokDurumAnaIpucu(const QString& kod, bool plasiyer, const QString& arayinizBasligi,
                          const std::function<QString()>& bekleyen);
QString stokDurumYanIpucu(const QString& kod, const QString& arayinizBasligi);
// Order-balance grid: a representative always gets the pending text, a customer the second-column hints.
QString siparisBakiyeDurumIpucu(const QString& kod, bool plasiyer, const QString& arayinizBasligi,
                                const std::function<QString()>& bekleyen);
// (pending purchase) + "\r" + (pending customer orders)
QString bekleyenMiktarMetni(const QString& bekleyenAlim, const QString& bekleyenMusteri);

// ---- Purchase / basket icon ----------------------------------------------------------------
Ikon alimSepetIkonu(const QString& kod);
// `digerSepet` gives N (quantity in other baskets) and is called only for codes containing 4.
QString alimSepetIpucu(const QString& kod, const std::function<QString()>& digerSepet);

// ---- Other icon columns -------------------------------------------------------------------
Ikon kampanyaIkonu(int kampanya);
QString kampanyaIpucu(int kampanya);
Ikon muadilRozeti(int muadil, bool muadilVarYok);
QString muadilIpucuArama(int muadil, bool muadilVarYok);
QString muadilIpucuSepet(int muadil);
Ikon tamamlayiciIkonu(double deger);
QString tamamlayiciIpucu(double deger);
Ikon stokNotIkonu(int deger);
Ikon fabrikaIkonu(const QString& deger);
Ikon resimIsaretIkonu(const QString& img);
Ikon kampanyaAciklamaIkonu(int deger);

// ---- Price hints --------------------------------------------------------------------------
// Discounts 1..7, net cost, VAT-inclusive net cost.
QString listeFiyatIpucu(const std::array<double, 7>& iskontolar, double net, double kdvNet);
QString sizinFiyatIpucu(double oncekiKolon);
QString fiyatBicimle(double v);  // "###,##0.00"

// ---- Colours ------------------------------------------------------------------------------
struct HucreRengi {
    QColor zemin;
    QColor yazi;
    bool operator==(const HucreRengi&) const = default;
};
inline const QColor kBakiyeYesil = QColor(121, 255, 121);  // 7995257
inline const QColor kBakiyeMavi = QColor(9, 154, 233);     // 15309321
inline const QColor kBakiyeKirmizi = QColor(255, 91, 91);  // 5987327
// First balance column (index 0) looks at the factory flag; the others do not.
HucreRengi bakiyeRengi(int kolon, double bakiye, bool fabrikaStok);

enum class SatirStili { Normal, Kampanya, Renk1, Renk2, Renk3 };
// A colour code wins over the campaign colour.
SatirStili satirStili(double kampanya, int renk);

// Order-approval lock column: the hidden lock reason when the value is not "H".
QString kilitIpucu(const QString& kilitli, const QString& kilitSebep);

// A hint whose text is blank is not shown.
bool ipucuGosterilir(const QString& metin);

} // namespace catalogue
