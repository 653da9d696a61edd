/*
 * Turns the catalogue form's criteria into a stored-procedure search, runs it and supports its
 * side tasks. vrtkontrol says whether any criterion is set. parametreleriTopla maps criteria,
 * session and profile settings to AramaParametreleri. aramaCalistir or aramaBaslat then bind these
 * to aramaCumlesi's named placeholders. The file also builds the empty-result message and the log
 * text, writes the log row, keeps a fixed-size history of searches and fills the form's drop-down
 * lists.
 */
#include "Arama.h"

#include "common/Utils.h"
#include "db/Connection.h"

namespace catalogue {

// True as soon as one listed text is non-empty; otherwise only a stock state index other than -1
// or one of the three flags counts.
bool vrtkontrol(const AramaKriterleri& k)
{
    const QString metinler[] = {k.hizli,    k.anaMetin,    k.alt1Metin,   k.alt2Metin,
                                k.marka,    k.aracModel,   k.grupKodu,    k.orjinalKodu,
                                k.aracMarka, k.muadil,     k.tamamlayici};
    for (const QString& m : metinler)
        if (!m.isEmpty())
            return true;
    return k.durumIndeks != -1 || k.kmp || k.yeni || k.ldYedek;
}

AramaParametreleri parametreleriTopla(const AramaKriterleri& k, const OturumBilgisi& o, const ProfilAyari& p)
{
    AramaParametreleri r;
    r.metin = k.hizli;
    r.marka = k.marka;
    r.cariKod = o.cariKodu;
    // Index 0 or below means no main group; a chosen value becomes a prefix pattern, so "12" gives
    // "12%".
    r.anaGrup = k.anaIndeks < 1 ? QString() : k.anaDeger + QLatin1Char('%');
    r.altGrup1 = k.alt1Indeks < 0 ? QString() : k.alt1Deger;
    r.altGrup2 = k.alt2Indeks < 0 ? QString() : k.alt2Deger;
    r.stokDurum = k.durumIndeks < 0 ? QString() : k.durumDeger;
    r.aracMarka = k.aracMarka;
    r.aracModel = k.aracModel;
    // The profile switches run in order, and later ones win: ldYedek can set altGrup1 or altGrup2
    // to "E", and a group code can set altGrup2 again. orjinalGrupKodlari finally replaces anaGrup
    // and altGrup1 with the original and group codes, dropping the "%" pattern and any "E".
    if (p.ldYedekAltGrup1 && k.ldYedek)
        r.altGrup1 = QStringLiteral("E");
    if (p.ldYedekAltGrup2 && k.ldYedek)
        r.altGrup2 = QStringLiteral("E");
    if (p.grupKoduAltGrup2 && !k.grupKodu.isEmpty())
        r.altGrup2 = QStringLiteral("E");
    if (p.orjinalGrupKodlari) {
        r.anaGrup = k.orjinalKodu;
        r.altGrup1 = k.grupKodu;
    }
    r.muadil = k.muadil;
    r.tamamlayici = k.tamamlayici;
    r.kmp = k.kmp;
    r.yeni = k.yeni;
    r.isPlasiyer = o.plasiyer();
    return r;
}

QString aramaCumlesi(const QString& prosedur)
{
    // aramaSorgusu binds these placeholders by name, so a name changed here must change there too.
    return QStringLiteral("EXEC ") + prosedur
        + QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                         ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
}

namespace {

db::Query aramaSorgusu(db::Connection& c, const QString& prosedur, const AramaParametreleri& p)
{
    // Shared by both runners, so the fourteen bindings are written once.
    db::Query q = c.query(aramaCumlesi(prosedur));
    q.bind(QStringLiteral("METIN"), p.metin)
        .bind(QStringLiteral("MARKA"), p.marka)
        .bind(QStringLiteral("CARIKOD"), p.cariKod)
        .bind(QStringLiteral("ANAGRUP"), p.anaGrup)
        .bind(QStringLiteral("ALTGRUP1"), p.altGrup1)
        .bind(QStringLiteral("ALTGRUP2"), p.altGrup2)
        .bind(QStringLiteral("ARACMARKA"), p.aracMarka)
        .bind(QStringLiteral("ARACMODEL"), p.aracModel)
        .bind(QStringLiteral("MUADIL"), p.muadil)
        .bind(QStringLiteral("TAMAMLAYICI"), p.tamamlayici)
        .bind(QStringLiteral("STOKDURUM"), p.stokDurum)
        .bind(QStringLiteral("KMP"), p.kmp)
        .bind(QStringLiteral("YENI"), p.yeni)
        .bind(QStringLiteral("ISPLASIYER"), p.isPlasiyer);
    return q;
}

} // namespace

db::ResultSet aramaCalistir(db::Connection& c, const QString& prosedur, const AramaParametreleri& p)
{
    db::Query q = aramaSorgusu(c, prosedur, p);
    // Returns every row as a ResultSet; aramaBaslat instead returns the row source from execRows.
    q.exec();
    return q.readAll();
}

std::shared_ptr<db::RowSource> aramaBaslat(db::Connection& c, const QString& prosedur, const AramaParametreleri& p)
{
    return aramaSorgusu(c, prosedur, p).execRows();
}

QString sonucYokMesaji(const AramaKriterleri& k)
{
    // Marka "ABC" with kmp set gives "ABC Markalı  Kampanyalı  ürün bulunamadı.. ". With marka,
    // kmp, yeni and hizli all empty or unset, the message is empty.
    QString m;
    if (!k.marka.isEmpty())
        m = k.marka + QStringLiteral(" Markalı ");
    if (k.kmp)
        m += QStringLiteral(" Kampanyalı ");
    if (k.yeni)
        m += QStringLiteral(" Yeni ");
    if (!k.hizli.isEmpty())
        m = m + QLatin1Char(' ') + k.hizli + QStringLiteral(" aramalı ");
    if (!m.isEmpty())
        m += QStringLiteral(" ürün bulunamadı.. ");
    return m;
}

QString kisitMetni(const AramaKriterleri& k)
{
    QString s;
    // Each non-empty value adds "[name]->{value} ", so hizli "fren" gives "[Hızlı Arama]->{fren}
    // "; names are read as UTF-8 to keep Turkish letters.
    auto ekle = [&s](const char* ad, const QString& deger) {
        if (!deger.isEmpty())
            s += QStringLiteral("[") + QString::fromUtf8(ad) + QStringLiteral("]->{") + deger + QStringLiteral("} ");
    };
    ekle("Hızlı Arama", k.hizli);
    ekle("Araç Marka", k.aracMarka);
    ekle("Araç Model", k.aracModel);
    // The log includes the stock state only for an index above 0, using its description text.
    if (k.durumIndeks > 0)
        s += QStringLiteral("[Stok Durumu]->{") + k.durumAciklama + QStringLiteral("} ");
    ekle("Tedarikçi", k.marka);
    ekle("Ana Ürün Grubu", k.anaMetin);
    ekle("Alt Ürün Grubu 1", k.alt1Metin);
    ekle("Alt Ürün Grubu 2", k.alt2Metin);
    if (k.kmp)
        s += QStringLiteral("[Kampanya]->{x} ");
    if (k.yeni)
        s += QStringLiteral("[Yeni]->{x} ");
    ekle("Muadil", k.muadil);
    ekle("Orjinal Kodu", k.orjinalKodu);
    ekle("Grup Kodu", k.grupKodu);
    return s;
}

void aramaLogla(db::Connection& c, const OturumBilgisi& o, const QString& kisit, int sonuc, double aktifSure)
{
    db::Query q = c.query(QStringList{QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)"),
                                      QStringLiteral("VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)")});
    // Representatives are logged under their representative code, customers under their customer
    // code.
    q.bind(QStringLiteral("KULLID"), o.plasiyer() ? o.plasiyerKodu : o.cariKodu)
        .bind(QStringLiteral("TERMINALNO"), o.terminalNo)
        .bind(QStringLiteral("KISIT1"), kisit)
        .bind(QStringLiteral("SONUC"), sonuc)
        .bind(QStringLiteral("AKTIFSURE"), aktifSure)
        .exec();
}

TArama aramaKaydi(const AramaKriterleri& k)
{
    TArama a;
    a.Hizli = k.hizli;
    a.Kmp = k.kmp;
    a.Yeni = k.yeni;
    a.Tedarikci = k.marka;
    a.AracMarka = k.aracMarka;
    a.AracModel = k.aracModel;
    a.StokDurumu = k.durumIndeks;
    a.GrupKodu = k.grupKodu;
    a.OrjinalKodu = k.orjinalKodu;
    return a;
}

void AramaGecmisi::ekle(const TArama& a)
{
    // The oldest entry at index 0 drops out, each other entry moves down one place, and the new
    // one goes last, so the array stays at kBoyut.
    for (int i = 0; i < kBoyut - 1; ++i)
        m_kayitlar[i] = m_kayitlar[i + 1];
    m_kayitlar[kBoyut - 1] = a;
}

const TArama& AramaGecmisi::geri()
{
    // Each call steps back one slot and wraps from 0 to the last, so repeated calls cycle through
    // all kBoyut slots. This includes default entries until kBoyut searches have been added, and
    // ekle leaves the position unchanged.
    m_sira = m_sira == 0 ? kBoyut - 1 : m_sira - 1;
    return m_kayitlar[m_sira];
}

namespace {

// Reads one column of each row as text, column 0 or the named one. bosIlk puts an empty entry
// first, and the parameter is bound only when param is named.
QStringList ilkKolon(db::Connection& c, const QString& sql, bool bosIlk, const QString& kolon = {},
                     const QString& param = {}, const QVariant& deger = {})
{
    QStringList l;
    if (bosIlk)
        l << QString();
    db::Query q = c.query(sql);
    if (!param.isEmpty())
        q.bind(param, deger);
    q.exec();
    while (q.next())
        l << (kolon.isEmpty() ? q.value(0) : q.value(kolon)).toString();
    return l;
}

// Runs the query and pairs columns 0 and 1 of each row.
QList<DegerAciklama> ikiKolon(db::Query q)
{
    QList<DegerAciklama> l;
    q.exec();
    while (q.next())
        l << DegerAciklama{q.value(0).toString(), q.value(1).toString()};
    return l;
}

} // namespace

QStringList tedarikciListesi(db::Connection& c)
{
    return ilkKolon(c, QStringLiteral("EXEC ap_Marka"), true, QStringLiteral("MARKA"));
}

QStringList aracMarkaListesi(db::Connection& c)
{
    return ilkKolon(c, QStringLiteral("EXEC ap_AracMarka"), true);
}

QStringList aracModelListesi(db::Connection& c, const QString& marka)
{
    // No vehicle brand means an empty list and no database call.
    if (marka.isEmpty())
        return {};
    return ilkKolon(c, QStringLiteral("EXEC ap_AracModel :MARKA"), false, {}, QStringLiteral("MARKA"), marka);
}

QList<DegerAciklama> anaKategoriListesi(db::Connection& c)
{
    return ikiKolon(c.query(QStringLiteral("EXEC ap_AnaKategori")));
}

QList<DegerAciklama> altKategoriListesi(db::Connection& c, const QString& anaDeger)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_AltKategori :KOD"));
    // As in parametreleriTopla, the main category is matched as a prefix.
    q.bind(QStringLiteral("KOD"), anaDeger + QLatin1Char('%'));
    return ikiKolon(std::move(q));
}

QList<DegerAciklama> altKategori2Listesi(db::Connection& c)
{
    return ikiKolon(c.query(QStringLiteral("EXEC ap_AltKategori2")));
}

QStringList tedarikciPenceresiListesi(db::Connection& c)
{
    return ilkKolon(c,
                    QStringLiteral("SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by "
                                   "MARKA"),
                    false);
}

db::ResultSet aramaSorgula(db::Connection& c, const QString& cariPlasiyerKodu, const QDate& bas, const QDate& bit)
{
    db::Query q = c.query(QStringLiteral("ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"));
    // An empty code binds NULL rather than an empty string; both dates go as their start of day.
    q.bind(QStringLiteral("PLAKODU"), cariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(cariPlasiyerKodu))
        .bind(QStringLiteral("BASTARIH"), bas.startOfDay())
        .bind(QStringLiteral("BITTARIH"), bit.startOfDay())
        .exec();
    return q.readAll();
}

int ilkEslesenMarka(const QStringList& markalar, QChar c)
{
    // Case-sensitive, so for {"", "ABC"} and 'A' the result is 1; an empty entry never matches.
    for (int i = 0; i < markalar.size(); ++i)
        if (markalar[i].startsWith(c, Qt::CaseSensitive))
            return i;
    return -1;
}

QString stokBilgiMetni(db::Connection& c, const QString& stokKodu)
{
    db::Query q = c.query(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"));
    // The code goes through TurkceKarakterCevir before matching; only the first row's BILGI comes
    // back, or empty text when there is none.
    q.bind(QStringLiteral("STOKKODU"), common::TurkceKarakterCevir(stokKodu)).exec();
    return q.next() ? q.value(0).toString() : QString();
}

QStringList oemNumaralari(db::Connection& c, const QString& stokKodu)
{
    db::Query q = c.query(QStringLiteral("exec ap_GetStokOEM :STOKKODU"));
    // Same conversion, with one entry per row taken from column BILGI.
    q.bind(QStringLiteral("STOKKODU"), common::TurkceKarakterCevir(stokKodu)).exec();
    QStringList l;
    while (q.next())
        l << q.value(QStringLiteral("BILGI")).toString();
    return l;
}

} // namespace catalogue
