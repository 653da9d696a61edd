#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <QVariant>
#include <exception>
#include <functional>

namespace catalogue {

// What the catalogue reads of the session record (filled by the main window from TProgramUser).
struct OturumBilgisi {
    int kullaniciTipi = 0;         // 0 customer, 1 representative, 2 office, 3/4 representatives
    QString kullaniciKodu;         // login code
    QString cariKodu;              // the customer being served
    QString plasiyerKodu;
    QString plasiyermi = QStringLiteral("H");  // "E" representative, "H" customer
    QString cariPlasiyerKodu;      // the representative's customer restriction ("" = all)
    int terminalNo = 1;
    bool aramaYapsin = true;       // right Aramayapsin
    bool plasiyer() const { return plasiyermi == QLatin1String("E"); }
};

// Platform colour numbers are blue-green-red; this turns one into a colour.
QColor renkNumarasi(qint64 bgr);

// What the catalogue reads of the settings object (build constants and server settings).
struct KatalogAyarlari {
    QString firmaAnahtari = QStringLiteral("Tervana");  // FCompanyBr
    int stokDurum = 1;                                   // STOKBAKIYECOLON, 1..3
    std::array<QString, 4> stokDurumCaption;             // STOKBAKIYECAPTION1..4
    std::array<QString, 7> iskKolon;                     // ISK1NAME..ISK7NAME
    bool puanUygulamasi = false;                         // PUAN_AKTIF
    bool puanDeger = false;                              // PUAN_URUN
    bool muadilVarYok = true;                            // MUADILVARYOK
    bool muadilUygulama = false;                         // MUADIL_AYRIEKRAN
    bool katalogGorunum = false;                         // KATALOG_GORUNUM
    bool fiyatSekmesi = false;                           // FIYATSEKMESI = "E"
    bool vortaHost = true;                               // no session-service check when on
    bool aracMarka = false;                              // FAracMarka
    // Row colours RENK1..RENK3; an invalid colour (NULL setting) leaves the default.
    std::array<QColor, 3> renk;
    // Theme values.
    QColor kampanyaRengi = QColor(255, 236, 179);    // FP_GridKmpColor
    QColor ilkSatirRengi = QColor(255, 255, 255);    // FP_GridFirstColor
    QColor ikinciSatirRengi = QColor(242, 246, 252); // FP_GridNextColor
    QColor secimRengi = QColor(51, 122, 183);        // FP_GridActiveColor
    QColor secimYaziRengi = QColor(255, 255, 255);   // FP_GridActiveTextColor
    QColor maliyetKolonRengi = QColor(232, 245, 233);  // FP_GridCostCoulmn
    QString arayinizBasligi = QStringLiteral("Arayınız..");  // caption of lblStokDurumInfoArayiniz
};

// The main window's side of the catalogue: the session, the settings and the hooks of other
// subsystems. The defaults do nothing visible, so the page works before those are wired in.
class KatalogBaglami {
public:
    virtual ~KatalogBaglami() = default;
    virtual OturumBilgisi oturum() const = 0;
    virtual KatalogAyarlari ayarlar() const = 0;

    // Session-service connection check (BaglantiKontrol).
    virtual void baglantiKontrol() {}
    // Minutes the session has been active (TimeToMinute of the session clock).
    virtual double aktifDakika() const { return 0; }
    // Passive-program check run when the search page is shown with a session open.
    virtual bool oturumAcik() const { return true; }
    virtual void programAktifMi(int /*kullaniciTipi*/) {}
    // Wait window.
    virtual void beklemeGoster() {}
    virtual void beklemeGizle() {}
    // The central error handler; the default rethrows nothing and only logs.
    virtual void uygulamaHatasi(const std::exception& e);
    // Add-to-basket, equivalents and complementary windows of other subsystems.
    virtual void siparisEkle(const QString& /*stokKodu*/, const QString& /*kaynak*/) {}
    // "Muadillerini Göster" (Ctrl+D) of the popup.
    virtual void muadilleriGoster(const QString& /*stokKodu*/, const QString& /*muadilKod*/) {}
    virtual void tamamlayiciPenceresi(const QString& /*stokKodu*/) {}
    virtual void takipListesineEkle(const QString& /*stokKodu*/) {}
    virtual void cariStokHareket(const QString& /*stokKodu*/) {}
    virtual void stokHareket(const QString& /*stokKodu*/) {}
    // "Stok Bazında …" / "Cari Bazında Sipariş Bakiyelerini Göster": the open order lines of the
    // product over every customer, of the current customer over all dates.
    virtual void stokSiparisBakiye(const QString& /*stokKodu*/) {}
    virtual void cariSiparisBakiye() {}
    // The equivalents window of its own (setting MUADIL_AYRIEKRAN) with what the result grid shows.
    struct MuadilPenceresiBilgisi {
        QString muadilKod;
        bool stokDurumVisible = false, stokDurum1Visible = false, stokDurum2Visible = false;
        bool stokBakiyeVisible = false, stokBakiye1Visible = false, stokBakiye2Visible = false;
        QString stokBakiyeCaption, stokBakiye1Caption, stokBakiye2Caption;
    };
    virtual void muadilSiparisPenceresi(const MuadilPenceresiBilgisi& /*bilgi*/) {}
    // Shows the search page in the work area and presses the toolbar button "Arama".
    virtual void aramaSayfasiniGoster() {}
    // The layout store: an item registered here is restored now and written when the program closes.
    virtual void gorunumKaydi(const QString& /*ad*/, std::function<QVariant()> /*oku*/,
                              std::function<void(const QVariant&)> /*uygula*/) {}
};

// A fixed context: tests and tools.
class SabitKatalogBaglami : public KatalogBaglami {
public:
    OturumBilgisi o;
    KatalogAyarlari a;
    OturumBilgisi oturum() const override { return o; }
    KatalogAyarlari ayarlar() const override { return a; }
};

} // namespace catalogue
