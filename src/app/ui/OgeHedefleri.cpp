/*
 * Holds the fixed tables that tie control names to where they live and to customer rights.
 * ogeHedefleri builds one list of name/location pairs on first call, and ogeYeri indexes it in a
 * hash for lookup. yetkiOgeleri maps each right to the names it governs, and yetkiDegeri reads
 * that right's flag from a session::CariYetkileri. The picture, equivalent and quantity column
 * lists are shared by both tables, so a name added there reaches both. ofisOgeleri and
 * plasiyerOgeleri are further fixed name lists.
 */
#include "OgeHedefleri.h"

#include "session/Giris.h"

#include <QHash>

namespace app {

namespace {

// Latin-1 conversion is enough because every name passed here is plain ASCII.
QStringList adlar(std::initializer_list<const char*> l)
{
    QStringList s;
    for (const char* a : l)
        s << QString::fromLatin1(a);
    return s;
}

// Pictures, equivalents and stock quantities in every grid that shows them.
const QStringList& resimKolonlari()
{
    // A function-local static is built once on first call, with thread-safe initialisation, and
    // returned by reference afterwards.
    static const QStringList l = adlar({"grdAramaViewResim", "grdSepetViewResim", "grdBugunViewResim",
                                        "cxGridDBTableView13Resim", "grdEnCokSatanViewResim", "cxGridDBTableView8Resim",
                                        "grdHareketsizStokViewResim", "grdFiyatDegisenViewResim", "ackResim"});
    return l;
}
const QStringList& muadilKolonlari()
{
    static const QStringList l = adlar({"grdAramaViewmuadil", "grdSepetViewMuadil", "grdBugunViewMuadil",
                                        "cxGridDBTableView13Muadil", "mmMuadilleriGoster"});
    return l;
}
const QStringList& miktarKolonlari()
{
    static const QStringList l = adlar({"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2",
                                        "grdAramaViewBakiye3", "Grdv_Spt_Bakiye", "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2",
                                        "Grdv_Spt_Bakiye3"});
    return l;
}

} // namespace

const QList<OgeHedefi>& ogeHedefleri()
{
    // The list is built once, and the groups appear in it in the order they are added below.
    static const QList<OgeHedefi> t = [] {
        QList<OgeHedefi> l;
        auto ekle = [&l](const QStringList& adlar, OgeYeri yer) {
            for (const QString& a : adlar)
                l << OgeHedefi{a, yer};
        };
        // Server settings and the screen set-up.
        ekle(adlar({"grpKarsilanabilirToplamlar", "rdoSevkiyatYeri", "pnlIskonto", "grdSepetViewCepIsk",
                    "grdBugunViewAracMarka", "grdEnCokSatanAracMarka", "grdFiyatDegisenAracMarka",
                    "grdHareketsizStokAracMarka", "pnlMuadilTekInfo", "pnlMuadilInfo"}),
             OgeYeri::Pencere);
        // Roles.
        ekle(adlar({"mnItemArama_Excel", "mnItemSepet_Excel", "grdEvrakViewCiroIsim", "btnSatisDestek", "tabSatisDestek",
                    "btnPlasiyer", "tabPlasiyer", "grdEvrakViewCiroTarih", "mmBugungiren", "mmEnCokSatan",
                    "grdBugunViewBugunMiktar", "grdSepetViewOzelFiyat", "pnlCari", "tabYaslandirma", "mmMarkaSatis",
                    "tabPuan", "mmStokSiparisBakiye", "mmCariSiparisBakiye", "btnSiparisIslem",
                    "tabOnaylanmamis", "tabOnaylanmis"}),
             OgeYeri::Pencere);
        // Customer rights.
        ekle(adlar({"btnYaslandirma", "tabEvrakListesi", "tabEnCokSatan", "tabMarkaSatis", "btnSanalPos"}), OgeYeri::Pencere);
        ekle(resimKolonlari(), OgeYeri::Pencere);
        ekle(muadilKolonlari(), OgeYeri::Pencere);
        ekle(miktarKolonlari(), OgeYeri::Pencere);
        // These are the only two names placed in the opened window rather than the main window.
        ekle(adlar({"grdMuadilViewResim", "pnlResim"}), OgeYeri::AcilanPencere);
        // The customer profile's controls outside the search panel's own.
        ekle(adlar({"btnSepetSil", "chkLDYedek", "edtOrjinalKodu", "btnGorunum", "lblAltUrun2", "lblAracMarka",
                    "cmbAracMarka", "lblAracModel", "cmbModel", "lblAnaUrun", "cmbAna", "lblAltUrun1", "cmbAlt1",
                    "cmbAlt2", "lblStokDurumu", "cmbDurum", "btnFirsat"}),
             OgeYeri::Pencere);
        // The distributor's running text and footer strip.
        ekle(adlar({"ledHaber", "pnlFooter"}), OgeYeri::Pencere);
        // The result grid's follow-list command.
        ekle(adlar({"mmTakipListesi"}), OgeYeri::Pencere);
        // The account and stock-movement views.
        ekle(adlar({"mmStokHareket", "mmCariStokHareket", "ackMusteriBilgileri", "btnMusteriBilgileri", "tabCariHareket"}),
             OgeYeri::Pencere);
        // The web pages, their buttons and the card-payment page's web tabs.
        ekle(adlar({"btnTaccat", "btnIade", "tabPos", "tabPos2", "imgPOS", "btnKampanya", "tabKampanya"}),
             OgeYeri::Pencere);
        return l;
    }();
    return t;
}

std::optional<OgeYeri> ogeYeri(const QString& ad)
{
    // The hash is built from ogeHedefleri on first use. QHash::insert replaces, so if a name were
    // listed twice its later location would win.
    static const QHash<QString, OgeYeri> h = [] {
        QHash<QString, OgeYeri> x;
        for (const OgeHedefi& o : ogeHedefleri())
            x.insert(o.ad, o.yer);
        return x;
    }();
    const auto it = h.constFind(ad);
    // A name not in the table gives nullopt rather than a default location.
    return it == h.constEnd() ? std::nullopt : std::optional<OgeYeri>(*it);
}

const QList<YetkiOgesi>& yetkiOgeleri()
{
    // RESIM_GOSTER covers the grid picture columns plus the two names that live in the opened
    // window.
    static const QList<YetkiOgesi> t{
        {QStringLiteral("HAREKET_GORME"), adlar({"tabCariHareket"})},
        {QStringLiteral("YASLANDIRMA_GORME"), adlar({"btnYaslandirma"})},
        {QStringLiteral("POS_KULLANIM"), adlar({"tabPos", "btnSanalPos"})},
        {QStringLiteral("BEKLEMEVRAK_GORME"), adlar({"tabEvrakListesi"})},
        {QStringLiteral("ENCOKSATAN_GORME"), adlar({"tabEnCokSatan"})},
        {QStringLiteral("REPXPERT_GORME"), adlar({"tabMarkaSatis"})},
        {QStringLiteral("RESIM_GOSTER"), resimKolonlari() + adlar({"grdMuadilViewResim", "pnlResim"}), false, true},
        {QStringLiteral("MUADIL_GOSTER"), muadilKolonlari(), false, true},
        {QStringLiteral("MIKTAR_GOSTERME"), miktarKolonlari(), true},
    };
    return t;
}

bool yetkiDegeri(const session::CariYetkileri& y, const QString& yetki)
{
    // The hash is rebuilt on each call, and its keys must match yetkiOgeleri's right names one for
    // one.
    const QHash<QString, bool> h{{QStringLiteral("HAREKET_GORME"), y.HAREKET_GORME},
                                 {QStringLiteral("YASLANDIRMA_GORME"), y.YASLANDIRMA_GORME},
                                 {QStringLiteral("POS_KULLANIM"), y.POS_KULLANIM},
                                 {QStringLiteral("BEKLEMEVRAK_GORME"), y.BEKLEMEVRAK_GORME},
                                 {QStringLiteral("ENCOKSATAN_GORME"), y.ENCOKSATAN_GORME},
                                 {QStringLiteral("REPXPERT_GORME"), y.REPXPERT_GORME},
                                 {QStringLiteral("RESIM_GOSTER"), y.RESIM_GOSTER},
                                 {QStringLiteral("MUADIL_GOSTER"), y.MUADIL_GOSTER},
                                 {QStringLiteral("MIKTAR_GOSTERME"), y.MIKTAR_GOSTERME}};
    // This is checked only in debug builds; in release an unknown name yields false from
    // QHash::value.
    Q_ASSERT(h.contains(yetki));
    return h.value(yetki);
}

const QStringList& ofisOgeleri()
{
    // Each of these names also appears in ogeHedefleri's role group.
    static const QStringList l = adlar({"mnItemArama_Excel", "mnItemSepet_Excel", "grdEvrakViewCiroIsim", "btnSatisDestek"});
    return l;
}

const QStringList& plasiyerOgeleri()
{
    // All of these names are listed in ogeHedefleri, and the last two come from its account-views
    // group.
    static const QStringList l =
        adlar({"btnPlasiyer", "btnSiparisIslem", "mmStokSiparisBakiye", "mmCariSiparisBakiye", "grdEvrakViewCiroTarih",
               "mmBugungiren", "mmEnCokSatan", "mmMarkaSatis", "grdBugunViewBugunMiktar", "ackMusteriBilgileri",
               "btnMusteriBilgileri"});
    return l;
}

} // namespace app
