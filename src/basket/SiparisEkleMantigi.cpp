/*
 * Implements the rules of the add-to-basket quantity dialog without a window. siparisEkleOnKontrol
 * loads the product into the shared TStokBilgi record and decides whether the dialog opens at all.
 * SiparisEkleMantigi then works on that same record: hazirla reads the customer's existing basket
 * line and builds every visible field, the two price methods convert between pocket discount and
 * price while the user edits, and kapanisKontrolu validates the input before inserting or updating
 * the line. The free functions koliOnerisi, koliyeTamamla and katKurali hold the box and multiple
 * arithmetic so it can be checked on its own.
 */
#include "SiparisEkleMantigi.h"

#include "common/DialogHost.h"
#include "db/Connection.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace basket {

// Formats a quantity for the Turkish messages, with a comma as the decimal mark, e.g. 2.5 gives
// "2,5".
QString sayiMetni(double v)
{
    QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // When the shortest form has an exponent, the value is written with 15 fixed decimals instead,
    // and the trailing zeros (and a point left bare by them) are stripped.
    if (s.contains(u'e') || s.contains(u'E'))
        s = QString::number(v, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    s.replace(u'.', u',');
    return s;
}

const QList<QPair<QString, QString>>& stokDurumSecenekleri()
{
    // Built once on the first call and returned by reference; the pairs are code and display text,
    // and their order is the order the combos list them in.
    static const QList<QPair<QString, QString>> l{
        {QStringLiteral("1VAR"), QStringLiteral("Var")},
        {QStringLiteral("5YOK"), QStringLiteral("Yok")},
        {QStringLiteral("2KRT"), QStringLiteral("Kritik")},
        {QStringLiteral("3YOL"), QStringLiteral("Tedarik Sürecinde")},
        {QStringLiteral("4SU"), QStringLiteral("Sipariş ile")},
        {QStringLiteral("3ARA"), QStringLiteral("Arayınız !!")},
        {QStringLiteral("3MAL"), QStringLiteral("Toplama Aşamasında")},
        {QStringLiteral("3TOP"), QStringLiteral("Toptancıda var")},
    };
    return l;
}

namespace mesaj {
QString bekleyenSiparis(double miktar)
{
    // The pending quantity goes through sayiMetni so it shows with a comma decimal, like the other
    // numbers of these messages.
    return QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ") + sayiMetni(miktar) +
           QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...");
}
QString baskasininSatiri(const QString& kayitId, double miktar)
{
    return QStringLiteral("Bu ürün ") + kayitId + QStringLiteral(" kullanıcı tarafından ") + sayiMetni(miktar) +
           QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz..");
}
QString iskontoSiniri(int iskontoKisit)
{
    return QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(iskontoKisit) + QStringLiteral(" dır.");
}
QString koliTamamla(int koliAdedi, const QString& birim)
{
    return QStringLiteral("Ürünün Kolisi ") + QString::number(koliAdedi) + QStringLiteral(" ") + birim +
           QStringLiteral(" Koliye tamamlamak istermisiniz..");
}
} // namespace mesaj

bool siparisEkleOnKontrol(db::Connection& c, TStokBilgi& bilgi, const SepetKullanicisi& k, const SepetAyarlari& a,
                          const QString& sStokkodu, const QString& sGonderimYeri)
{
    // The code and sending place are set before BilgiGetir, which reads the product by StokKodu.
    bilgi.StokKodu = sStokkodu;
    bilgi.GonderimYeri = sGonderimYeri;
    if (!bilgi.BilgiGetir(c, k.CariKodu)) {
        // Never go on with the previous product's prices.
        common::UyariGoster(mesaj::urunBulunamadi, common::Dikkat);
        return false;
    }
    // The order matters: the product's own warning and the pending-order question come first, so
    // the user can answer Yes to both and still be refused by a price or minimum check below.
    if (!bilgi.Uyari.isEmpty() && !common::SorguSor(bilgi.Uyari))
        return false;
    // The pending-order query runs only when the setting asks for it; a result of 0 (no pending
    // order) asks nothing.
    if (a.SiparisUyarisi) {
        const double bekleyen = bilgi.SiparisKontrol(c, k.CariKodu);
        if (bekleyen > 0 && !common::SorguSor(mesaj::bekleyenSiparis(bekleyen)))
            return false;
    }
    if (bilgi.ListeFiat == 0) {
        common::UyariGoster(mesaj::fiyatSifir, common::Dikkat);
        return false;
    }
    // The multiple rule and the discount recomputation divide by these.
    if (bilgi.MinSiparis < 1) {
        common::UyariGoster(mesaj::minSiparisYok, common::Dikkat);
        return false;
    }
    if (bilgi.NetFiat == 0) {
        common::UyariGoster(mesaj::netFiyatSifir, common::Dikkat);
        return false;
    }
    return true;
}

namespace {
// Used only after a failed write, to tell a deleted product apart from other SQL errors.
bool urunVarMi(db::Connection& c, const QString& stokKodu)
{
    auto q = c.query(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"));
    q.bind(QStringLiteral("stok_kodu"), stokKodu).exec();
    return q.next();
}
} // namespace

bool koliOnerisi(double q, int k)
{
    // Example: q = 7, k = 10: k ≥ 2, q ≠ k, Ceil(7) mod 10 = 7, and 2 × 7 = 14 ≥ 10, so the box is
    // suggested; with q = 4, 8 < 10 and nothing is suggested.
    if (k < 2 || q == k)
        return false;
    const long long tavan = (long long)std::ceil(q);
    if (tavan % k == 0)
        return false;
    // q / k ≥ 0.5 without a binary division: 2q ≥ k.
    return Ondalik::fromDouble(q) * Ondalik::tamsayi(2) >= Ondalik::tamsayi(k);
}

long long koliyeTamamla(double q, int k)
{
    const long long tavan = (long long)std::ceil(q);
    // Rounds the ceiling up to the next multiple of k by integer division: q = 23, k = 10 gives
    // (23 + 9) / 10 = 3, so 30. k must be at least 1; kapanisKontrolu calls it only after
    // koliOnerisi has required k ≥ 2.
    return ((tavan + k - 1) / k) * k;
}

bool katKurali(double q, double minSiparis)
{
    // Both sides are rounded up: a minimum of 2.3 counts as 3, so q = 9 passes and q = 12 with a
    // minimum of 5 fails (12 mod 5 = 2).
    const long long m = (long long)std::ceil(minSiparis);
    if (m < 1)
        return false;
    return (long long)std::ceil(q) % m == 0;
}

// The connection and the product record are kept by reference and must outlive this object; user,
// settings and grid layout are copied.
SiparisEkleMantigi::SiparisEkleMantigi(db::Connection& c, const SepetKullanicisi& k, const SepetAyarlari& a,
                                       TStokBilgi& bilgi, IzgaraGorunumu g)
    : m_conn(c), m_kullanici(k), m_ayarlar(a), m_bilgi(bilgi), m_izgara(std::move(g))
{
}

SiparisEkleHazirlik SiparisEkleMantigi::hazirla()
{
    SiparisEkleHazirlik h;
    const TStokBilgi& b = m_bilgi;
    h.stokKodu = b.StokKodu;
    h.listeFiat = b.ListeFiat;
    h.netFiat = b.NetFiat;
    h.kdvliNetFiyat = b.KdvliNetFiyat;
    h.durum = b.StokDurum;
    h.durum1 = b.StokDurum1;
    h.durum2 = b.StokDurum2;
    h.fabrikaDurum = QString::number(b.FabrikaDurum);

    h.listeFiatGorunur = m_izgara.listeFiat;
    h.netFiatGorunur = m_izgara.netMaliyet;
    h.kdvliGorunur = m_izgara.kdvNetMaliyet;
    // A warehouse's group is shown when either its state column or its balance column is visible
    // in the grid.
    h.depo1Gorunur = m_izgara.depoDurum[1] || m_izgara.depoBakiye[1];
    h.depo2Gorunur = m_izgara.depoDurum[2] || m_izgara.depoBakiye[2];
    h.depoBaslik = m_izgara.depoBaslik;
    // Only a product with factory state 1 gets the factory caption and column; otherwise both keep
    // their hidden, empty defaults.
    if (b.FabrikaDurum == 1) {
        h.fabrikaBaslik = m_izgara.fabrikaBaslik;
        h.fabrikaGorunur = m_izgara.fabrika;
    }
    h.puanGorunur = m_ayarlar.PuanUygulamasi;
    h.puanDegeriGorunur = m_ayarlar.PuanDeger;
    h.notGorunur = m_kullanici.plasiyer() || m_ayarlar.KalemNot;
    h.ozelFiyatGorunur = m_kullanici.IsOzelFiyat;

    // SepetKotrol fills the line fields (Yeni, CepIsk, SatirNot, OzelFiyat, SiparisMiktar) that
    // are copied below, so it must run before them.
    if (!m_bilgi.SepetKotrol(m_conn, m_kullanici.CariKodu)) {
        // A new line: nothing of a previous line stays.
    } else if (b.GonderimYeri == kGonderimListe) {
        common::UyariGoster(mesaj::baskasininSatiri(b.SatirKayitId, b.SiparisMiktar), common::Dikkat);
    }

    h.cepIsk = b.CepIsk;
    h.stokAdi = b.StokAdi;
    h.satirNot = b.SatirNot;
    h.ozelFiyat = b.OzelFiyat;
    h.minSiparis = b.MinSiparis;
    h.koliAdedi = b.KoliAdedi;
    h.birim = b.Birim;
    // A new line starts at the minimum order when the setting asks for it, else at 0; an existing
    // line overrides this with its stored quantity just below.
    h.miktar = m_ayarlar.MinSiparisGelsin ? b.MinSiparis : 0;
    h.koliGorunur = b.KoliAdedi > 1;
    h.resimGorunur = b.Image == 1;
    h.durumKirmizi = b.StokDurum == QLatin1String("5YOK");
    if (!b.Yeni) {
        h.guncelleme = true;
        h.baslik = QStringLiteral("Siparişi Güncelle");
        h.dugme = QStringLiteral("Sepeti Güncelle");
        h.miktarKirmizi = true;
        h.miktar = b.SiparisMiktar;
    }
    // The pocket-discount field appears only for a representative with the pocket-discount right
    // and a product that has a discount limit; the limit is shown in the stock-code label.
    if (b.IskontoKisit > 0 && m_kullanici.plasiyer() && m_kullanici.CepIsk) {
        h.cepIskGorunur = true;
        h.stokKoduEtiketi = QStringLiteral("Stok Kodu  : (") + QString::number(b.IskontoKisit) + QStringLiteral(")");
    }
    // Computed last, from the discount of the existing line if one was read, so the opening price
    // matches the loaded discount.
    h.fiyat = fiyatHesapla(h.cepIsk);
    return h;
}

double SiparisEkleMantigi::fiyatHesapla(double cepIsk) const
{
    // Both values are turned into Ondalik so cepIskliFiyat works in that type; only its result
    // goes back to double.
    return cepIskliFiyat(Ondalik::fromDouble(cepIsk), Ondalik::fromDouble(m_bilgi.NetFiat)).toDouble();
}

std::optional<double> SiparisEkleMantigi::cepIskHesapla(double fiyat) const
{
    const auto r = fiyattanCepIsk(Ondalik::fromDouble(fiyat), Ondalik::fromDouble(m_bilgi.NetFiat));
    if (!r)
        return std::nullopt;
    return r->toDouble();
}

KapanisCevabi SiparisEkleMantigi::kapanisKontrolu(const SiparisEkleGirdisi& g, bool tamam)
{
    KapanisCevabi c;
    const double q = g.miktar;
    const int k = m_bilgi.KoliAdedi;
    // Worked out from the raw quantity before any check, and used only after every check has
    // passed.
    const bool koliBayragi = koliOnerisi(q, k);

    if (!tamam) {
        c.sonuc = KapanisSonucu::Kapat;
        return c;
    }
    // A quantity of 0 or less keeps the dialog open (sonuc stays Reddet) and moves focus to the
    // quantity, with no message.
    if (q <= 0) {
        c.odak = OdakAlani::Miktar;
        return c;
    }
    // Each refusal sets the focus field, shows its warning and returns a copy of c whose sonuc is
    // still the default Reddet, so the dialog stays open with the entered values.
    auto reddet = [&c](const QString& metin, OdakAlani odak) {
        c.odak = odak;
        common::UyariGoster(metin, common::Dikkat);
        return c;
    };
    // The field holds whole pieces up to a million; other sources must not slip past it.
    if (q != std::floor(q))
        return reddet(mesaj::miktarTamSayi, OdakAlani::Miktar);
    if (q > kEnBuyukMiktar)
        return reddet(mesaj::miktarCokBuyuk, OdakAlani::Miktar);
    if (std::ceil(g.minSiparis) < 1)
        return reddet(mesaj::minSiparisYok, OdakAlani::Miktar);
    if (!katKurali(q, g.minSiparis))
        return reddet(mesaj::katlari, OdakAlani::Miktar);
    const Ondalik cepIsk = Ondalik::fromDouble(g.cepIsk);
    // The discount limit applies only to users with CepIskKisit; the 0–100 range below applies to
    // everyone.
    if (m_kullanici.CepIskKisit && cepIsk > Ondalik::tamsayi(m_bilgi.IskontoKisit))
        return reddet(mesaj::iskontoSiniri(m_bilgi.IskontoKisit), OdakAlani::CepIsk);
    if (cepIsk < Ondalik() || cepIsk > Ondalik::tamsayi(100))
        return reddet(mesaj::iskontoAraligi, OdakAlani::CepIsk);
    if (g.ozelFiyat < 0)
        return reddet(mesaj::ozelFiyatNegatif, OdakAlani::OzelFiyat);
    if (g.satirNot.size() > kSatirNotUzunlugu)
        return reddet(mesaj::notCokUzun, OdakAlani::Not);

    double miktar = q;
    // The box question is asked only after every check passed; on Yes, 7 with a box of 10 is
    // stored as 10, on No the typed quantity is kept.
    if (koliBayragi && common::SorguSor(mesaj::koliTamamla(k, m_bilgi.Birim)))
        miktar = double(koliyeTamamla(q, k));

    SepetSatiri s;
    s.stokKodu = m_bilgi.StokKodu;
    s.miktar = miktar;
    s.cepIsk = g.cepIsk;
    s.spNot = g.satirNot;
    s.ozelFiyat = g.ozelFiyat;
    try {
        // A new line is inserted; an existing one is updated through the key that SepetKotrol read
        // in hazirla.
        c.yazma = m_bilgi.Yeni ? sepetSatiriEkle(m_conn, m_kullanici, s)
                               : sepetSatiriGuncelle(m_conn, m_kullanici, s, m_bilgi.KayitNumarasi);
    } catch (const db::DbError& e) {
        // The product was deleted while the dialog was open: nothing to keep the input for.
        if (e.kind() != db::DbError::Kind::Sql || urunVarMi(m_conn, m_bilgi.StokKodu))
            throw;
        common::UyariGoster(mesaj::urunBulunamadi, common::Dikkat);
        c.sonuc = KapanisSonucu::Kapat;
        return c;
    }
    // The stored quantity, which differs from the typed one when the box suggestion was accepted.
    c.yazilanMiktar = miktar;
    c.sonuc = KapanisSonucu::Kapat;
    return c;
}

} // namespace basket
