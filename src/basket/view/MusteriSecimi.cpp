/*
 * Decides which ways of choosing a customer a user may use and which lookup each opens. It runs a
 * choice through a SepetBaglami and performs the follow-up steps for representatives. It also
 * builds and runs the quick customer panel's query and lists online customers through a stored
 * procedure. Each way that secimYoluAcik enables also yields a request from secimIstegi, because
 * both apply the same user checks.
 */
#include "MusteriSecimi.h"

#include "common/DialogHost.h"
#include "common/Utils.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"

namespace basketview {

namespace {

bool ofisKullanicisi(const session::TProgramUser& u)
{
    return u.KullaniciTipi == session::Ofis;
}

QVariant bosIseNull(const QString& s)
{
    // Empty text becomes a typed null QString, so the procedure receives NULL rather than an empty
    // string.
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

} // namespace

// Customer choice is open to representatives, or when the multi-account setting is on and the
// caller reports several accounts. The open-basket ways are for representatives and the full list
// for office users.
bool secimYoluAcik(SecimYolu y, const session::TProgramUser& u, const SepetSayfaAyarlari& a, bool cokluCari)
{
    switch (y) {
    case SecimYolu::CariSecim:
        return u.plasiyerOturumu() || (a.CokluCari && cokluCari);
    case SecimYolu::PlasiyerAcikSepet:
    case SecimYolu::MusteriAcikSepet:
        return u.plasiyerOturumu();
    case SecimYolu::TumAcikSepet:
        return ofisKullanicisi(u);
    }
    return false;
}

std::optional<SecimIstegi> secimIstegi(SecimYolu y, const session::TProgramUser& u, const SepetSayfaAyarlari& a)
{
    SecimIstegi s;
    switch (y) {
    case SecimYolu::CariSecim:
        // A representative's lookup wins even when CokluCari is on.
        if (u.plasiyerOturumu()) {
            s.tur = products::rbCari;
            s.kisit = products::kisitlar(u.PlasiyerCariKisit);
            return s;
        }
        if (a.CokluCari) {
            s.tur = products::rbMusteri;
            // A multi-account user sees only customers sharing their AYNICARI value. Empty values
            // are excluded, and the value is bound rather than pasted.
            s.kisit << products::RehberKisit{QStringLiteral("AND AYNICARI <> '' AND AYNICARI =:AYNICARI"),
                                             {{QStringLiteral("AYNICARI"), u.AyniCari}}};
            return s;
        }
        return std::nullopt;
    case SecimYolu::PlasiyerAcikSepet:
        if (!u.plasiyerOturumu())
            return std::nullopt;
        s.tur = products::rbPlsAcikSepet;
        // The open-basket list names the customers' representative code; a login code that
        // differs from it (plasiyer1 → P01) would find nothing, so the code of the login's
        // representative card comes first.
        s.kisit << products::RehberKisit{QStringLiteral("and plasiyer_kodu=:PLASIYER_KODU"),
                                         {{QStringLiteral("PLASIYER_KODU"),
                                           u.CariPlasiyerKodu.isEmpty() ? u.KullaniciKodu : u.CariPlasiyerKodu}}};
        return s;
    case SecimYolu::MusteriAcikSepet:
        if (!u.plasiyerOturumu())
            return std::nullopt;
        s.tur = products::rbMusteriAcikSepet;
        s.kisit = products::kisitlar(u.PlasiyerCariKisit);
        return s;
    case SecimYolu::TumAcikSepet:
        if (!ofisKullanicisi(u))
            return std::nullopt;
        // The office user's full list has no restriction.
        s.tur = products::rbTumAcikSepet;
        return s;
    }
    return std::nullopt;
}

void durumBildir(const session::TProgramUser& u)
{
    // "B" and "C" announce the two lock kinds; any other state is silent.
    if (u.Durumu == QLatin1String("B"))
        common::UyariGoster(kFaturaKilitli, common::Dikkat);
    else if (u.Durumu == QLatin1String("C"))
        common::UyariGoster(kTumKilitli, common::Dikkat);
}

// Returns empty and changes nothing when the way is closed to the user, the connection check fails
// or the lookup returns no code. Only CariSecim clears the search and checks the connection first.
QString musteriSec(SepetBaglami& b, SecimYolu y)
{
    const std::optional<SecimIstegi> istek = secimIstegi(y, b.kullanici(), b.ayarlar());
    if (!istek)
        return {};
    if (y == SecimYolu::CariSecim) {
        b.aramaTemizle();
        if (!b.baglantiKontrol())
            return {};
    }
    const QString kod = b.cariSec(istek->tur, istek->zorunlu, istek->kisit);
    if (kod.isEmpty())
        return {};
    // The customer is loaded before the follow-ups, because vadeKontrol and cekSenetUyari read the
    // new session customer's code.
    b.musteriYukle(kod, 1);
    secimSonrasi(b);
    return kod;
}

void secimSonrasi(SepetBaglami& b)
{
    // Non-representatives skip every step. Otherwise the movements are emptied, the lock is
    // announced, the overdue and cheque warnings run, and the ageing page is shown when the
    // setting asks.
    if (!b.kullanici().plasiyerOturumu())
        return;
    b.hesapHareketleriniBosalt();
    durumBildir(b.kullanici());
    b.vadeKontrol();
    b.cekSenetUyari();
    if (b.ayarlar().hesap.OzelYaslandirma)
        b.ozelYaslandirma();
}

// ---------------------------------------------------------------------------------------------
// Quick customer panel

bool hizliCariPaneliGorunur(const session::TProgramUser& u, const SepetSayfaAyarlari& a)
{
    return u.plasiyerOturumu() && a.SepetHizliCari;
}

// Builds the statement as lines plus named parameters. The base query reads the balance and an
// ageing total called with the past-days setting and a fixed 720. Each filter adds its condition,
// the representative's stored fragments follow verbatim, and the ordering comes last.
HizliCariSorgusu hizliCariSorgusu(HizliCariFiltre f, const QString& aramaMetni, const session::TProgramUser& u,
                                  const SepetSayfaAyarlari& a)
{
    HizliCariSorgusu s;
    s.satirlar << QStringLiteral(
        "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
        "from VW_CARIBAKIYE WHERE 1=1");
    s.parametreler.insert(QStringLiteral("VADE"), a.hesap.Vade_GecmisGun);
    switch (f) {
    case HizliCariFiltre::Sepet:
        s.satirlar << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)");
        break;
    case HizliCariFiltre::Ara:
        // Empty search text adds no condition, so Ara lists the same as Yok.
        if (!aramaMetni.isEmpty()) {
            // The typed text is a bound value; both sides folded so Turkish letters and case match.
            s.satirlar << QStringLiteral("AND dbo.af_EngChange(CARI_KOD + CARI_ISIM,'') LIKE dbo.af_EngChange(:ARAMETNI,'')");
            // The converted text is wrapped in % for a contains match, e.g. "ali" becomes "%ali%".
            s.parametreler.insert(QStringLiteral("ARAMETNI"),
                                  QStringLiteral("%") + common::TurkceKarakterCevir(aramaMetni) + QStringLiteral("%"));
        }
        break;
    case HizliCariFiltre::Online:
        // Keeps customers whose code is the part of a connected program's name before ".t", on
        // connections to the database named by KDatabase.
        s.satirlar << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections")
                   << QStringLiteral("inner join master.sys.sysprocesses on (spid = session_id)")
                   << QStringLiteral("INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) "
                                     "= TB_CARISABIT.CARI_KOD)")
                   << QStringLiteral(
                          "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')");
        s.parametreler.insert(QStringLiteral("DBFILTER"), a.KDatabase);
        break;
    case HizliCariFiltre::Yok:
        break;
    }
    // The representative's restriction: condition fragments kept in the database.
    for (const QString& k : u.PlasiyerCariKisit)
        if (!k.trimmed().isEmpty())
            s.satirlar << k;
    s.satirlar << QStringLiteral("ORDER BY CARI_KOD");
    return s;
}

db::ResultSet hizliCariListele(db::Connection& c, const HizliCariSorgusu& s)
{
    db::Query q = c.query(s.satirlar);
    // Each map entry is bound by name, then the statement runs and all rows are read.
    for (auto it = s.parametreler.cbegin(); it != s.parametreler.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.readAll();
}

void hizliCariSecildi(SepetBaglami& b, const QString& kod)
{
    // An empty code is ignored. Unlike secimSonrasi there is no representative check and no
    // overdue, cheque or ageing step.
    if (kod.isEmpty())
        return;
    b.musteriYukle(kod, 1);
    b.hesapHareketleriniBosalt();
    durumBildir(b.kullanici());
}

db::ResultSet onlineMusteriler(db::Connection& c, const session::TProgramUser& u, const QString& firmaAnahtari)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"));
    // Binds the code of the login's representative card, or NULL when it is empty.
    q.bind(QStringLiteral("PLASIYERKODU"), bosIseNull(u.CariPlasiyerKodu))
        .bind(QStringLiteral("COMPANY"), firmaAnahtari)
        .exec();
    return q.readAll();
}

} // namespace basketview
