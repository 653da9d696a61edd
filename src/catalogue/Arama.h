#pragma once

#include "KatalogBaglami.h"
#include "KolonBayraklari.h"

#include "db/Procedures.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace db {
class Connection;
}

namespace catalogue {

// The state of the criteria controls of the search panel.
struct AramaKriterleri {
    QString hizli;            // edtHizliArama (upper case)
    QString marka;            // cmbMarka text (supplier)
    QString aracMarka;        // cmbAracMarka text
    QString aracModel;        // cmbModel text
    int anaIndeks = -1;       // cmbAna: item index, value, text
    QString anaDeger, anaMetin;
    int alt1Indeks = -1;
    QString alt1Deger, alt1Metin;
    int alt2Indeks = -1;
    QString alt2Deger, alt2Metin;
    int durumIndeks = -1;     // cmbDurum (0 = the blank item)
    QString durumDeger, durumAciklama;
    bool kmp = false;
    bool yeni = false;
    bool ldYedek = false;     // chkLDYedek
    QString muadil;           // hidden edtMuadil
    QString tamamlayici;      // hidden edtTamamlayici
    QString orjinalKodu;      // hidden edtOrjinalKodu
    QString grupKodu;         // hidden edtGrupKodu
};

// True when at least one criterion is present.
bool vrtkontrol(const AramaKriterleri& k);

// The parameters of the search procedure, in call order.
struct AramaParametreleri {
    QString metin, marka, cariKod, anaGrup, altGrup1, altGrup2, aracMarka, aracModel, muadil, tamamlayici,
        stokDurum;
    bool kmp = false, yeni = false, isPlasiyer = false;
};
AramaParametreleri parametreleriTopla(const AramaKriterleri& k, const OturumBilgisi& o, const ProfilAyari& p);

// "EXEC <procedure> :METIN,...,:ISPLASIYER"
QString aramaCumlesi(const QString& prosedur);
inline const char* const kListeProseduru = "ap_Liste";
inline const char* const kKatalogProseduru = "ap_ListeNew";

// Runs the search; the whole result is read.
db::ResultSet aramaCalistir(db::Connection& c, const QString& prosedur, const AramaParametreleri& p);
// Runs the search for the grid: the embedded database hands the result over with its rows
// still to be built (SonucModeli builds them as they are needed); a server's is read whole.
std::shared_ptr<db::RowSource> aramaBaslat(db::Connection& c, const QString& prosedur, const AramaParametreleri& p);

// The message shown when nothing was found; empty when none is shown.
QString sonucYokMesaji(const AramaKriterleri& k);

// KISIT1 of the search log.
QString kisitMetni(const AramaKriterleri& k);
// AramaLogla: one row of TB_ARAMA.
void aramaLogla(db::Connection& c, const OturumBilgisi& o, const QString& kisit, int sonuc, double aktifSure);

inline const char* const kKriterYokMesaji = "En az bir kriter seçmelisiniz...";
inline const char* const kYetkiYokMesaji = "Arama yapma yetkiniz bulunmamaktadır";

// One entry of the search history.
struct TArama {
    QString Hizli;
    bool Kmp = false;
    bool Yeni = false;
    int StokDurumu = -1;
    QString Tedarikci;
    QString AracMarka;
    QString AracModel;
    QString OrjinalKodu;
    QString GrupKodu;
    bool operator==(const TArama&) const = default;
};
TArama aramaKaydi(const AramaKriterleri& k);

// The last 21 searches; index 20 is the newest. Lives as long as the program.
class AramaGecmisi {
public:
    static constexpr int kBoyut = 21;
    // AramaGecmisiEkle: shifts everything down one place and stores the newest at 20.
    void ekle(const TArama& a);
    // btnOncekiClick: the position steps back (20 after 0) and the entry there is returned.
    const TArama& geri();
    int aramaSirasi() const { return m_sira; }
    void sirayiSifirla() { m_sira = 0; }
    const TArama& kayit(int i) const { return m_kayitlar[i]; }

private:
    std::array<TArama, kBoyut> m_kayitlar;
    int m_sira = 0;
};

// Criteria lists. Each returns the items the controls get.
QStringList tedarikciListesi(db::Connection& c);           // "" + MARKA of ap_Marka
QStringList aracMarkaListesi(db::Connection& c);           // "" + column 0 of ap_AracMarka
QStringList aracModelListesi(db::Connection& c, const QString& marka);  // no blank entry; none for ""
using DegerAciklama = QPair<QString, QString>;
QList<DegerAciklama> anaKategoriListesi(db::Connection& c);
QList<DegerAciklama> altKategoriListesi(db::Connection& c, const QString& anaDeger);  // KOD = value + "%"
QList<DegerAciklama> altKategori2Listesi(db::Connection& c);
QStringList tedarikciPenceresiListesi(db::Connection& c);  // the supplier window's brands

// Search-log review: rows of ap_AramaSorgulama.
db::ResultSet aramaSorgula(db::Connection& c, const QString& cariPlasiyerKodu, const QDate& bas, const QDate& bit);

// Supplier window: the first brand that begins with the typed character (case-sensitive), -1 if none.
int ilkEslesenMarka(const QStringList& markalar, QChar c);

// Product text of the information panel (TBLSTOKBIL), for a code already converted.
QString stokBilgiMetni(db::Connection& c, const QString& stokKodu);
// OEM numbers (ap_GetStokOEM).
QStringList oemNumaralari(db::Connection& c, const QString& stokKodu);

} // namespace catalogue
