/*
 * Turns raw field values of the result rows into what the grids draw: icon references (a set plus
 * an index), resource paths and draw sizes, hint texts, and cell and row colours. Stock-state and
 * purchase codes are found by a linear search of fixed static tables; the other columns map one or
 * two values directly. Hints that need the server arrive as callbacks, and each callback is
 * invoked only on the branch that uses it, so passing one costs nothing for other codes. The icon
 * resources are registered once, on the first path request.
 */
#include "SunumKurallari.h"

#include "KolonTanimlari.h"

#include <QLocale>
#include <cmath>

// Q_INIT_RESOURCE must be expanded outside a namespace, so this helper sits before namespace
// catalogue. The lambda runs only once, when the function-local static is first initialised, and
// every later call just reads the flag.
static void katalogKaynaklari()
{
    // The icons live in a static library: register them before the first use.
    static const bool yuklendi = [] {
        Q_INIT_RESOURCE(catalogue);
        return true;
    }();
    (void)yuklendi;
}

namespace catalogue {

QString ikonDosyasi(const Ikon& i)
{
    // An icon with a negative index gives an empty path, and the resources are not touched.
    if (!i.gecerli())
        return {};
    katalogKaynaklari();
    // Indexed by the underlying enum value, so this order must match the declaration order of
    // IkonSeti: Kucuk, Genis, Rozet, Buyuk.
    static const char* const setler[] = {"kucuk", "genis", "rozet", "buyuk"};
    // For example, Ikon{Genis, 4} gives ":/catalogue/genis/4.svg".
    return QStringLiteral(":/catalogue/%1/%2.svg").arg(QLatin1String(setler[int(i.set)])).arg(i.indeks);
}

QSize ikonBoyutu(IkonSeti set)
{
    switch (set) {
    case IkonSeti::Kucuk:
        return {16, 16};
    case IkonSeti::Genis:
        return {64, 16};
    case IkonSeti::Rozet:
        return {60, 18};
    case IkonSeti::Buyuk:
        return {24, 24};
    }
    // Reached only by a value outside the four enumerators, such as an int cast to IkonSeti.
    return {16, 16};
}

// ---- Stock states ---------------------------------------------------------------------------

const QList<StokDurumKodu>& stokDurumKodlari()
{
    // Each entry holds the code, its icon index in the small set, the editor description, the
    // main-column hint and the side-column hint. "3ARA" has empty hints because both hint
    // functions substitute the caller's caption for it.
    static const QList<StokDurumKodu> l = {
        {QStringLiteral("1VAR"), 11, QStringLiteral("Var"), QStringLiteral("Stok Var"), QStringLiteral("Stok Var")},
        {QStringLiteral("5YOK"), 12, QStringLiteral("Yok"), QStringLiteral("Stok Yok"), QStringLiteral("Stok Yok")},
        {QStringLiteral("2KRT"), 13, QStringLiteral("Kritik"), QStringLiteral("Stok Kritik Miktarda"),
         QStringLiteral("Stok Kritik Miktarda")},
        {QStringLiteral("3YOL"), 25, QStringLiteral("Tedarik Sürecinde"), QStringLiteral("Stok Tedarik Sürecinde"),
         QStringLiteral("Stok Tedarik Sürecinde")},
        {QStringLiteral("4SU"), 15, QStringLiteral("Sipariş ile"), QStringLiteral("Sipariş Üzerine Getirtilir."),
         QStringLiteral("Sipariş Üzerine Getirtilir.")},
        {QStringLiteral("3ARA"), 19, QStringLiteral("Arayınız !!"), QString(), QString()},
        {QStringLiteral("3MAL"), 27, QStringLiteral("Toplama Aşamasında"), QStringLiteral("Mal Kabul Aşamasında."),
         QStringLiteral("Mal Kabul Aşamasında.")},
        {QStringLiteral("3TOP"), 29, QStringLiteral("Fabrikada var"), QStringLiteral("Fabrikada var."), QString()},
    };
    return l;
}

const StokDurumKodu* stokDurumBul(const QString& kod)
{
    // An exact, case-sensitive comparison over the table; an unknown or empty code yields nullptr.
    // The returned pointer points into the function-static list and stays valid for the life of
    // the program.
    for (const StokDurumKodu& s : stokDurumKodlari())
        if (s.kod == kod)
            return &s;
    return nullptr;
}

Ikon stokDurumIkonu(const QString& kod)
{
    const StokDurumKodu* s = stokDurumBul(kod);
    // For an unknown code, a default Ikon (index -1) is returned, which ikonDosyasi turns into an
    // empty path.
    return s ? Ikon{IkonSeti::Kucuk, s->ikon} : Ikon{};
}

const QList<DurumSecenegi>& durumSecenekleri()
{
    // Used only while the static list below is being initialised for the first time.
    auto ik = [](const char* kod) { return stokDurumIkonu(QString::fromLatin1(kod)); };
    // The list order is the combo order. The first item has the value " ", no description and no
    // icon, and the combo stores the values S1..S8 as item data.
    static const QList<DurumSecenegi> l = {
        {QStringLiteral(" "), QString(), Ikon{}},
        {QStringLiteral("S1"), QStringLiteral("Var"), ik("1VAR")},
        {QStringLiteral("S2"), QStringLiteral("Kritik"), ik("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("Tedarik Sürecinde"), ik("3YOL")},
        {QStringLiteral("S4"), QStringLiteral("Sipariş İle"), ik("4SU")},
        {QStringLiteral("S5"), QStringLiteral("Yok"), ik("5YOK")},
        {QStringLiteral("S6"), QStringLiteral("Arayınız"), ik("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("Mal Kabul Aşamasında"), ik("3MAL")},
        {QStringLiteral("S8"), QStringLiteral("Fabrikada var"), ik("3TOP")},
    };
    return l;
}

QString stokDurumAnaIpucu(const QString& kod, bool plasiyer, const QString& arayinizBasligi,
                          const std::function<QString()>& bekleyen)
{
    const StokDurumKodu* s = stokDurumBul(kod);
    if (!s)
        return {};
    // "3ARA" is checked before the session type, so a representative also gets the caption.
    if (s->kod == QLatin1String("3ARA"))
        return arayinizBasligi;
    // This is the only place `bekleyen` is called. The server look-up therefore happens only for
    // "3YOL" in a representative's session, and a null function gives an empty hint.
    if (plasiyer && s->kod == QLatin1String("3YOL"))
        return bekleyen ? bekleyen() : QString();
    return s->anaIpucu;
}

QString stokDurumYanIpucu(const QString& kod, const QString& arayinizBasligi)
{
    const StokDurumKodu* s = stokDurumBul(kod);
    if (!s)
        return {};
    if (s->kod == QLatin1String("3ARA"))
        return arayinizBasligi;
    return s->yanIpucu;
}

QString siparisBakiyeDurumIpucu(const QString& kod, bool plasiyer, const QString& arayinizBasligi,
                                const std::function<QString()>& bekleyen)
{
    // For a representative the code is not examined at all, so every code, even an unknown one,
    // gets the pending text.
    if (plasiyer)
        return bekleyen ? bekleyen() : QString();
    return stokDurumYanIpucu(kod, arayinizBasligi);
}

QString bekleyenMiktarMetni(const QString& bekleyenAlim, const QString& bekleyenMusteri)
{
    // '\r' is the line break used by these hint texts; listeFiyatIpucu builds its lines the same
    // way.
    return bekleyenAlim + QLatin1Char('\r') + bekleyenMusteri;
}

// ---- Purchase / basket icon ----------------------------------------------------------------

namespace {

struct AlimKodu {
    const char* kod;
    int ikon;
    const char* ipucu;  // "%N" = quantity in other baskets; null = no hint
};

// Each code is the set of conditions that its hint names; the icon index points into the wide set.
// "234" has an icon but a null hint, so alimSepetIpucu returns empty for it.
const AlimKodu kAlimKodlari[] = {
    {"1", 0, "Bu sene almış"},
    {"2", 1, "Geçen sene almış"},
    {"3", 2, "Sepette var"},
    {"4", 3, "Farklı sepetlerde %N adet  var"},
    {"12", 4, "Bu Sene ve geçen sene almış"},
    {"13", 5, "Bu Sene almış ve sepette var"},
    {"14", 6, "Bu Sene almış ve farklı sepetlerde %N adet  var"},
    {"23", 7, "Geçen Sene almış ve sepette var"},
    {"24", 8, "Geçen Sene almış ve farklı sepetlerde %N adet  var"},
    {"34", 9, "Sepette var ve farklı sepetlerde %N adet  var"},
    {"123", 10, "Bu Sene, geçen sene almış ve sepette var"},
    {"124", 11, "Bu Sene, geçen sene almış ve farklı sepetlerde %N adet  var"},
    {"234", 13, nullptr},
    {"1234", 14, "Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde %N adet  var"},
};

const AlimKodu* alimBul(const QString& kod)
{
    // Exact string match: "21" finds nothing, and neither does a code with blanks around it.
    for (const AlimKodu& a : kAlimKodlari)
        if (kod == QLatin1String(a.kod))
            return &a;
    return nullptr;
}

} // namespace

Ikon alimSepetIkonu(const QString& kod)
{
    const AlimKodu* a = alimBul(kod);
    return a ? Ikon{IkonSeti::Genis, a->ikon} : Ikon{};
}

QString alimSepetIpucu(const QString& kod, const std::function<QString()>& digerSepet)
{
    const AlimKodu* a = alimBul(kod);
    if (!a || !a->ipucu)
        return {};
    // fromUtf8 is used because the table literals contain Turkish letters.
    QString metin = QString::fromUtf8(a->ipucu);
    // `digerSepet` is called at most once, and only for texts containing %N. For example, "14"
    // with a callback returning "5" gives "Bu Sene almış ve farklı sepetlerde 5 adet  var"; a null
    // callback puts "0" in its place.
    if (metin.contains(QLatin1String("%N")))
        metin.replace(QLatin1String("%N"), digerSepet ? digerSepet() : QStringLiteral("0"));
    return metin;
}

// ---- Other icon columns -------------------------------------------------------------------

Ikon kampanyaIkonu(int kampanya)
{
    if (kampanya == 1)
        return {IkonSeti::Kucuk, 7};
    if (kampanya == 2)
        return {IkonSeti::Kucuk, 9};
    return {};
}

QString kampanyaIpucu(int kampanya)
{
    if (kampanya == 1)
        return QStringLiteral("Net Fiyat Kampanyası");
    if (kampanya == 2)
        return QStringLiteral("Yüzde Kampanyası");
    return {};
}

Ikon muadilRozeti(int muadil, bool muadilVarYok)
{
    // Only the values 1 and 2 get a badge.
    if (muadil != 1 && muadil != 2)
        return {};
    // With the in-stock distinction switched off, both values share badge 2. With it on, 1 (in
    // stock) gets badge 0 and 2 gets badge 1.
    if (!muadilVarYok)
        return {IkonSeti::Rozet, 2};
    return {IkonSeti::Rozet, muadil == 1 ? 0 : 1};
}

QString muadilIpucuArama(int muadil, bool muadilVarYok)
{
    if (muadil == 1)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
    if (muadil == 2)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
    return {};
}

QString muadilIpucuSepet(int muadil)
{
    // The basket grid always uses the wording that tells whether the equivalent is in stock.
    return muadilIpucuArama(muadil, true);
}

Ikon tamamlayiciIkonu(double deger)
{
    // The icon needs exactly 1, while tamamlayiciIpucu accepts any positive value: a value of 2
    // gets the hint but no icon.
    return deger == 1 ? Ikon{IkonSeti::Kucuk, 23} : Ikon{};
}

QString tamamlayiciIpucu(double deger)
{
    return deger > 0 ? QStringLiteral("Tamamlayıcısı var") : QString();
}

Ikon stokNotIkonu(int deger)
{
    return deger == 1 ? Ikon{IkonSeti::Buyuk, 48} : Ikon{};
}

Ikon fabrikaIkonu(const QString& deger)
{
    // Trimmed, so a padded "1 " still counts.
    return deger.trimmed() == QLatin1String("1") ? Ikon{IkonSeti::Kucuk, 3} : Ikon{};
}

Ikon resimIsaretIkonu(const QString& img)
{
    return img.trimmed() == QLatin1String("1") ? Ikon{IkonSeti::Buyuk, 18} : Ikon{};
}

Ikon kampanyaAciklamaIkonu(int deger)
{
    return deger == 1 ? Ikon{IkonSeti::Buyuk, 38} : Ikon{};
}

// ---- Price hints --------------------------------------------------------------------------

QString fiyatBicimle(double v)
{
    return miktarBicimle(v);
}

// Builds the discount line from the seven rates and skips zeros. For example, {10,5,0,3,0,2,0}
// gives "İskonto : %10+5+3+2": the first three rates end in '+', the fourth is appended bare, and
// the last three start with '+'.
QString listeFiyatIpucu(const std::array<double, 7>& isk, double net, double kdvNet)
{
    QString s = QStringLiteral("İskonto : %");
    for (int i = 0; i < 3; ++i)
        if (isk[i] > 0)
            s += genelSayi(isk[i]) + QLatin1Char('+');
    if (isk[3] > 0)
        s += genelSayi(isk[3]);
    for (int i = 4; i < 7; ++i)
        if (isk[i] > 0)
            s += QLatin1Char('+') + genelSayi(isk[i]);
    // The two breaks leave an empty line between the discounts and the prices.
    s += QStringLiteral("\r\r");
    s += QStringLiteral("Net Fiyat : ") + fiyatBicimle(net) + QStringLiteral(" TL");
    s += QLatin1Char('\r');
    s += QStringLiteral("KDV'li Net Fiyat : ") + fiyatBicimle(kdvNet) + QStringLiteral(" TL");
    return s;
}

QString sizinFiyatIpucu(double oncekiKolon)
{
    return fiyatBicimle(oncekiKolon);
}

// ---- Colours ------------------------------------------------------------------------------

HucreRengi bakiyeRengi(int kolon, double bakiye, bool fabrikaStok)
{
    // A positive balance is green in any column. Otherwise only column 0 with factory stock turns
    // blue; for example, column 1 with balance 0 and factory stock is red with white text.
    if (bakiye > 0)
        return {kBakiyeYesil, Qt::black};
    if (kolon == 0 && fabrikaStok)
        return {kBakiyeMavi, Qt::black};
    return {kBakiyeKirmizi, Qt::white};
}

SatirStili satirStili(double kampanya, int renk)
{
    SatirStili s = SatirStili::Normal;
    if (kampanya > 0)
        s = SatirStili::Kampanya;
    // Applied after the campaign check so a colour code 1..3 overrides it; any other code leaves
    // Normal or Kampanya.
    if (renk == 1)
        s = SatirStili::Renk1;
    else if (renk == 2)
        s = SatirStili::Renk2;
    else if (renk == 3)
        s = SatirStili::Renk3;
    return s;
}

QString kilitIpucu(const QString& kilitli, const QString& kilitSebep)
{
    // Any value other than exactly "H", an empty one included, shows the reason.
    return kilitli != QLatin1String("H") ? kilitSebep : QString();
}

bool ipucuGosterilir(const QString& metin)
{
    // A hint made only of whitespace counts as no hint.
    return !metin.trimmed().isEmpty();
}

} // namespace catalogue
