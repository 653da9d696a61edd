/*
 * Moves orders from tb_siparis into the ERP as customer-order documents, one at a time from the
 * detail screen (detaydanAktar) or as a batch from a list (listedenAktar). Both callers fill a
 * BelgeSecenekleri and hand it to belgeAktar. belgeAktar claims the order row with a no-op update,
 * reads the header and lines, builds and saves the ERP document and writes the transferred state
 * back, all in one transaction. Its result and its hata out-parameter tell the caller whether the
 * order was already taken, the ERP could not be opened, or the save failed. Both callers turn a
 * failure into a thrown ErpHatasi, and printing happens after the commit.
 */
#include "orders/SiparisAktarimi.h"

#include "common/DialogHost.h"
#include "db/Connection.h"
#include "session/Bekleme.h"
#include "session/Properties.h"

#include <QDateTime>

namespace orders {

namespace {

// Reads one order header joined to its customer card, so an order whose card is missing returns no
// row. ISKOSUL is 1 when the card has a non-empty condition code. satir_isk is the total discount
// minus the three general discounts, and aratoplam is gross minus total discount.
const QStringList kUstSorgusu{
    QStringLiteral("select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
                   "ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,"
                   "tb_siparis.kosul_kodu,ISNAKLIYE,"),
    QStringLiteral("tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,"
                   "CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,"),
    QStringLiteral("(tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) "
                   "as aratoplam,"),
    QStringLiteral("kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o"),
    QStringLiteral(",genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no"),
    QStringLiteral("and tb_siparis.cari_kodu=tb_carisabit.cari_kod"),
};

// Step 9 write-back: marks the order approved and integrated, stores the ERP document number in
// entegre_no and takes the approval time from the server clock.
const QStringList kDurumYaz{
    QStringLiteral("UPDATE "),
    QStringLiteral("tb_siparis"),
    QStringLiteral("SET "),
    QStringLiteral("siparis_yanit = :siparis_yanit,"),
    QStringLiteral("onaylanmis = :onaylanmis,"),
    QStringLiteral("onay_tarih = GETDATE(),"),
    QStringLiteral("aktaran = :aktaran,"),
    QStringLiteral("entegre = :entegre,"),
    QStringLiteral("entegre_no = :entegre_no"),
    QStringLiteral("WHERE "),
    QStringLiteral("siparis_no = :siparis_no"),
};

// The "still waiting" test written as an update: it changes nothing, but the row it matches
// stays held until the transaction ends, so a second workstation asking the same question
// waits for the answer instead of getting the old one.
const QString kSahiplen = QStringLiteral(
    "update tb_siparis set onaylanmis='H' where onaylanmis='H' and siparis_no=:siparis_no");
// The list leaves out locked orders in the same step.
const QString kSahiplenKilitsiz = QStringLiteral(
    "update tb_siparis set onaylanmis='H' where onaylanmis='H' and kilitli='H' and siparis_no=:siparis_no");

// Marks a failed order 'X' with its error text. The onaylanmis='H' condition makes it change
// nothing if another workstation has already moved the order on.
const QString kHataYaz = QStringLiteral(
    "update tb_siparis set onaylanmis='X',HATAACK=:HATAACK where onaylanmis='H' and siparis_no=:siparis_no");

// Prefers the ERP's own message, then the database error's message, and otherwise falls back to
// what() read as UTF-8.
QString hataMetni(const std::exception& e)
{
    if (const auto* h = dynamic_cast<const erp::ErpHatasi*>(&e))
        return h->mesaj();
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// Returns true only when the update matched a row, meaning the order is still waiting (and, for
// kilitsiz, unlocked). False means it was already transferred, or locked, or does not exist.
bool sahiplen(db::Connection& c, int siparisNo, bool kilitsiz)
{
    return c.execute(kilitsiz ? kSahiplenKilitsiz : kSahiplen, {{QStringLiteral("siparis_no"), siparisNo}}) > 0;
}

// What differs between the two ways for one document.
struct BelgeSecenekleri {
    // A typed-in number. When it is empty, numaraCek decides whether one is drawn from seri.
    QString belgeNo;
    bool numaraCek = false;
    QString seri;
    // Written into all five header dates.
    QDateTime tarih;
    // When set, this overrides every other rep code on the header.
    std::optional<QString> secilenPlasiyer;
    // Stored in siparis_yanit by the write-back.
    QString cevap;
    bool yazdir = false;
    // The customer to print for. When empty, the order's cari_kodu is used.
    QString yazdirCari;
    // Called with a drawn number so the screen can show it right away.
    std::function<void(const QString&)> numaraGoster;
};

// An ERP error of steps 1–9, with the number the ERP header held when it happened (none when
// no document was made yet).
struct AktarimHatasi {
    QString metin;
    // Set only when the ERP document had already been created at the moment of failure.
    std::optional<QString> belgeNo;
};

// AktarilmisTi also covers a header that cannot be read. Aktarildi also comes back together with a
// set hata on failure, so callers test hata first.
enum class BelgeSonucu { AktarilmisTi, ErpAcilamadi, Aktarildi };

// Steps 1–10 for one order, inside one transaction with the claim and the state write-back.
// A failure of steps 1–9 rolls everything back and is returned in `hata`; printing comes after
// the commit.
BelgeSonucu belgeAktar(const AktarimOrtami& o, int siparisNo, bool kilitsiz, const BelgeSecenekleri& s,
                       std::optional<AktarimHatasi>& hata, const std::function<void()>& aktarildiktan = {})
{
    db::Connection& c = *o.baglanti;
    // The session outlives the transaction block because printing after the commit uses its kernel
    // and company.
    erp::ErpOturumu oturum;
    std::unique_ptr<erp::IBelge> belge;
    std::optional<SiparisUst> ust;
    {
        // Every return before the commit leaves the transaction uncommitted, so neither the claim
        // nor any write made in it is kept.
        db::Transaction tx(c);
        if (!sahiplen(c, siparisNo, kilitsiz))
            return BelgeSonucu::AktarilmisTi;
        // Read after the claim and inside the same transaction, so the header matches the row just
        // held.
        ust = siparisUstOku(c, siparisNo);
        if (!ust)
            return BelgeSonucu::AktarilmisTi;

        // KernelCreate reports through arun. Either arun being set or a null kernel counts as the
        // ERP not opening, and this is detected before anything is written.
        bool arun = false;
        oturum.kernel = erp::KernelCreate(o.erp, arun);
        if (arun || !oturum.kernel)
            return BelgeSonucu::ErpAcilamadi;
        try {
            const QList<SiparisKalemi> kalemler = siparisKalemleriOku(c, siparisNo);
            erp::IKernel* k = oturum.kernel.get();
            // 1
            oturum.sirket = erp::SirketCreate(k, ust->SUBE_KODU.trimmed().toInt(), o.kimlik);
            erp::ISirket* sirket = oturum.sirket.get();
            // 2
            const bool kosullu = erp::KosulKontrol(k, sirket, ust->SUBE_KODU.trimmed().toInt()) && ust->ISKOSUL;
            // 3
            QString no = s.belgeNo;
            // A number is drawn only when none was typed and drawing is enabled. Otherwise the
            // typed number, possibly empty, goes to the header as it is.
            if (no.isEmpty() && s.numaraCek) {
                no = erp::GetFaturaNo(k, sirket, s.seri);
                if (s.numaraGoster)
                    s.numaraGoster(no);
            }
            // NewDocument needs a company reference, so a missing company ends here as an ERP
            // error handled by the catch below.
            if (!sirket)
                throw erp::ErpHatasi(QStringLiteral("Şirket açık değil"));
            belge = k->NewDocument(*sirket, erp::btMusteriSiparisi);
            belge->Prepare(0);
            erp::IBelgeUst& h = belge->Header();
            h.DocumentNumber(no);
            h.CustomerCode(ust->kayit_carikodu);
            for (int i = 1; i <= 5; ++i)
                h.HeaderDate(i, s.tarih);
            // 4
            h.VatIncluded(o.ayarlar.KDVDAHIL);
            // 5
            if (kosullu) {
                // With conditions, prices come from the ERP's price conditions. Without them, no
                // condition is applied.
                belge->UseCondition1();
                belge->UseCondition2();
            } else {
                belge->NoCondition(true);
                h.RepCode(ust->kart_plasiyer_kodu);
            }
            // Whichever branch ran, the rep ends up as the selected one when ISPLSCHANGE supplied
            // it, and otherwise as the card's rep.
            h.RepCode(ust->kart_plasiyer_kodu);
            if (s.secilenPlasiyer)
                h.RepCode(*s.secilenPlasiyer);
            // 6
            h.SourceOrderNo(QString::number(ust->siparis_no));
            // Header texts: 3 and 4 hold shipping type and firm, 8 to 10 hold the note in
            // 100-character pieces, and 11 holds the order's rep when plasiyermi is "E", otherwise
            // the record's customer code.
            h.ACIK(3, ust->SEVKTIPI);
            h.ACIK(4, ust->SEVKFIRMA);
            const auto parca = notParcalari(ust->siparis_not);
            h.ACIK(8, parca[0]);
            h.ACIK(9, parca[1]);
            h.ACIK(10, parca[2]);
            h.ACIK(11, ust->plasiyermi == QLatin1String("E") ? ust->plasiyer_kodu : ust->kayit_carikodu);
            // The freight text and amount are written only for orders flagged for freight.
            if (ust->ISNAKLIYE) {
                h.ACIK(14, QStringLiteral("NAKLİYE YAZILACAK"));
                h.FreightAmount(ust->NAKLIYE_TUTAR);
            }
            if (o.ayarlar.IS_PROJE)
                h.ProjectCode(o.ayarlar.PROJE_KODU);
            // 7
            for (int i = 0; i < kalemler.size(); ++i) {
                const SiparisKalemi& sk = kalemler.at(i);
                // The stock code is passed through erpStokKodu first, so any "_K" suffix never
                // reaches the ERP.
                erp::IFatKalem& l = belge->NewLine(erpStokKodu(sk.STOK_KODU));
                l.Quantity(sk.MIKTAR);
                // The line view is read by the same index i as the line just added, from the
                // condition list in conditional mode and from the plain list otherwise.
                const erp::KalemGorunumu g = kosullu ? belge->ConditionLineAt(i) : belge->LineAt(i);
                l.WarehouseCode(sk.DEPO_KODU);
                l.ErpCode(g.ErpCode);
                l.ErpCode2(g.ErpCode);
                // The ERP price is scaled by the customer multiplier. For example, 10.0 × 1.2
                // gives 12.0, and a NULL multiplier reads as 1.0, which leaves the price
                // unchanged.
                l.ErpPrice(g.ErpPrice * ust->CARICARPAN);
                l.VatRate(sk.KDV_ORANI);
                // Discount slots 1 to 6 take isk1 to isk6 of the line.
                for (int n = 1; n <= 6; ++n)
                    l.Discount(n, sk.isk[std::size_t(n - 1)]);
                l.GrossPrice(sk.brutfiyat);
                if (kosullu) {
                    // Payment days and due date come from the condition view, so they are set only
                    // in conditional mode.
                    l.PaymentDays(g.PaymentDays);
                    l.DueDate(g.DueDate);
                }
                l.Note(sk.sp_not);
                if (o.ayarlar.IS_PROJE)
                    l.ProjectCode(o.ayarlar.PROJE_KODU);
            }
            // 8
            belge->Save();
            // 9
            db::Query q = c.query(kDurumYaz);
            // entegre_no is read back from the header after Save rather than taken from the local
            // number.
            q.bind(QStringLiteral("siparis_yanit"), s.cevap)
                .bind(QStringLiteral("onaylanmis"), QStringLiteral("E"))
                .bind(QStringLiteral("aktaran"), o.kullaniciKodu)
                .bind(QStringLiteral("entegre"), QStringLiteral("E"))
                .bind(QStringLiteral("entegre_no"), h.DocumentNumber())
                .bind(QStringLiteral("siparis_no"), siparisNo)
                .exec();
            // The commit is reached only after both the ERP save and the write-back have
            // succeeded.
            tx.commit();
        } catch (const std::exception& e) {
            // The number is captured from the header when the document exists, so a drawn number
            // can still be shown after the rollback. The returned value is not what callers act on
            // here.
            hata = AktarimHatasi{hataMetni(e), belge ? std::optional<QString>(belge->Header().DocumentNumber()) : std::nullopt};
            return BelgeSonucu::Aktarildi;
        }
    }
    // Runs after the commit and before printing, so an order counts as transferred even if
    // printing then throws.
    if (aktarildiktan)
        aktarildiktan();
    // Errors from printing reach the caller, but the transfer is already committed by then.
    if (s.yazdir) {
        QString no;
        try {
            no = belge->Header().DocumentNumber();
        } catch (const std::exception& e) {
            throw erp::ErpHatasi(QStringLiteral("Sipariş Basılamadı. Hata mesaji: %1").arg(hataMetni(e)));
        }
        erp::SiparisBas(oturum.kernel.get(), oturum.sirket.get(), no, s.yazdirCari.isEmpty() ? ust->cari_kodu : s.yazdirCari);
    }
    return BelgeSonucu::Aktarildi;
}

// Always throws, which ends the caller's flow with the ERP text prefixed.
[[noreturn]] void netsisUyarisi(const QString& metin)
{
    throw erp::ErpHatasi(QStringLiteral("Netsis Uyari Mesajı: %1").arg(metin));
}

// An invalid or null day falls back to today, and the time is always the current clock. For
// example, a chosen 5th gives the 5th at the present time.
QDateTime aktarimZamani(const QDate& gun)
{
    return QDateTime(gun.isValid() ? gun : QDate::currentDate(), QTime::currentTime());
}

} // namespace

// Copies the session properties one-to-one onto the transfer settings.
AktarimAyarlari aktarimAyarlari(const session::TProperties& p)
{
    AktarimAyarlari a;
    a.KDVDAHIL = p.KdvDahil;
    a.IS_PROJE = p.ProjeAktif;
    a.PROJE_KODU = p.ProjeKodu;
    a.SERINO = p.SeriNo;
    a.SERIOTOGELSIN = p.SeriOtomatik;
    a.MUHASEBEONAY = p.MuhasebeOnay;
    a.ISPLSCHANGE = p.IsPlasiyerChange;
    a.ISIRSALIYE = p.IsIrsaliye;
    return a;
}

// Returns nullopt when the join yields no row, which includes an order whose customer card is
// missing.
std::optional<SiparisUst> siparisUstOku(db::Connection& c, int siparisNo)
{
    db::Query q = c.query(kUstSorgusu);
    q.bind(QStringLiteral("siparis_no"), siparisNo).exec();
    if (!q.next())
        return std::nullopt;
    SiparisUst u;
    u.siparis_no = q.value(QStringLiteral("siparis_no")).toInt();
    u.ISKOSUL = q.value(QStringLiteral("ISKOSUL")).toInt() != 0;
    u.cari_kodu = q.value(QStringLiteral("cari_kodu")).toString();
    u.kayit_carikodu = q.value(QStringLiteral("kayit_carikodu")).toString();
    u.plasiyermi = q.value(QStringLiteral("plasiyermi")).toString();
    u.plasiyer_kodu = q.value(QStringLiteral("plasiyer_kodu")).toString();
    u.kart_plasiyer_kodu = q.value(QStringLiteral("kart_plasiyer_kodu")).toString();
    u.siparis_not = q.value(QStringLiteral("siparis_not")).toString();
    u.ISNAKLIYE = q.value(QStringLiteral("ISNAKLIYE")).toInt() != 0;
    u.NAKLIYE_TUTAR = q.value(QStringLiteral("NAKLIYE_TUTAR")).toDouble();
    const db::Value carpan = q.value(QStringLiteral("CARICARPAN"));
    // A NULL multiplier becomes 1.0, so prices pass through unchanged.
    u.CARICARPAN = carpan.isNull() ? 1.0 : carpan.toDouble();
    u.SUBE_KODU = q.value(QStringLiteral("SUBE_KODU")).toString();
    u.SEVKTIPI = q.value(QStringLiteral("SEVKTIPI")).toString();
    u.SEVKFIRMA = q.value(QStringLiteral("SEVKFIRMA")).toString();
    u.muhasebe_onay = q.value(QStringLiteral("muhasebe_onay")).toString();
    return u;
}

// Lines come from the stored procedure in the order it returns them, and belgeAktar relies on that
// order for its index-based line views.
QList<SiparisKalemi> siparisKalemleriOku(db::Connection& c, int siparisNo)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    q.bind(QStringLiteral("siparis_no"), siparisNo).exec();
    QList<SiparisKalemi> l;
    while (q.next()) {
        SiparisKalemi k;
        k.STOK_KODU = q.value(QStringLiteral("STOK_KODU")).toString();
        k.MIKTAR = q.value(QStringLiteral("MIKTAR")).toDouble();
        k.DEPO_KODU = q.value(QStringLiteral("DEPO_KODU")).toInt();
        k.KDV_ORANI = q.value(QStringLiteral("KDV_ORANI")).toDouble();
        for (int n = 1; n <= 6; ++n)
            k.isk[std::size_t(n - 1)] = q.value(QStringLiteral("isk%1").arg(n)).toDouble();
        k.brutfiyat = q.value(QStringLiteral("brutfiyat")).toDouble();
        k.sp_not = q.value(QStringLiteral("sp_not")).toString();
        l << k;
    }
    return l;
}

// Cuts at the first "_K". For example, "ABC_K2" becomes "ABC", "ABC" stays as it is, and "_K9"
// becomes "".
QString erpStokKodu(const QString& stokKodu)
{
    const qsizetype i = stokKodu.indexOf(QLatin1String("_K"));
    return i < 0 ? stokKodu : stokKodu.left(i);
}

// Splits the note into three 100-character pieces. For example, a 250-character note gives 0–99,
// 100–199 and 200–249, and a 60-character note gives the text plus "" and "". Anything past 300
// characters is dropped.
std::array<QString, 3> notParcalari(const QString& siparisNot)
{
    // Parts past the end are empty texts, not missing ones (a null text would be stored as NULL).
    std::array<QString, 3> p;
    for (int i = 0; i < 3; ++i) {
        p[std::size_t(i)] = siparisNot.mid(i * 100, 100);
        if (p[std::size_t(i)].isNull())
            p[std::size_t(i)] = QStringLiteral("");
    }
    return p;
}

// Saves the header first through ustKaydet, so the checks read stored data. The checks then run in
// order: accounting approval, lines, number length, header presence, and finally the user's
// confirmation.
DetaySonucu detaydanAktar(const AktarimOrtami& o, const DetayAktarimGirdisi& g)
{
    db::Connection& c = *o.baglanti;
    if (g.ustKaydet)
        g.ustKaydet();
    const std::optional<SiparisUst> ust = siparisUstOku(c, g.siparisNo);
    // Blocks only when the setting is on and the order is explicitly 'H'. An unreadable header
    // passes this check and is caught further down.
    if (o.ayarlar.MUHASEBEONAY && ust && ust->muhasebe_onay == QLatin1String("H")) {
        common::UyariGoster(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."), common::Dikkat);
        return DetaySonucu::Durdu;
    }
    if (siparisKalemleriOku(c, g.siparisNo).isEmpty()) {
        common::UyariGoster(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), common::Dikkat);
        return DetaySonucu::Durdu;
    }
    const QString yazilanNo = g.belgeNo.trimmed();
    // A typed number must be exactly 15 characters after trimming, or empty. NumaraHatali is
    // returned without a message.
    if (!yazilanNo.isEmpty() && yazilanNo.size() != 15)
        return DetaySonucu::NumaraHatali;
    if (!ust || ust->cari_kodu.trimmed().isEmpty()) {
        common::UyariGoster(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), common::Dikkat);
        return DetaySonucu::Durdu;
    }
    if (!common::SorguSor(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")))
        return DetaySonucu::Vazgecildi;

    BelgeSecenekleri s;
    s.belgeNo = yazilanNo;
    // This flag matters only when no number was typed.
    s.numaraCek = o.ayarlar.SERIOTOGELSIN;
    // The series typed on the screen wins over the configured one.
    s.seri = g.seri.trimmed().isEmpty() ? o.ayarlar.SERINO : g.seri.trimmed();
    s.tarih = aktarimZamani(g.tarih);
    if (o.ayarlar.ISPLSCHANGE)
        s.secilenPlasiyer = g.plasiyer;
    s.cevap = g.cevap;
    s.yazdir = g.basim;
    s.yazdirCari = g.cariKodu;
    s.numaraGoster = g.numaraGoster;

    std::optional<AktarimHatasi> hata;
    // kilitsiz is false, so the detail screen transfers even locked orders. The success message
    // shows after the commit and before printing.
    const BelgeSonucu r = belgeAktar(o, g.siparisNo, false, s, hata, [] {
        common::UyariGoster(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."), common::Olumlu);
    });
    // The number is shown first, then the flow ends by throwing, so nothing below runs after a
    // failure.
    if (hata) {
        if (g.numaraGoster && hata->belgeNo)
            g.numaraGoster(*hata->belgeNo);
        netsisUyarisi(hata->metin);
    }
    if (r == BelgeSonucu::AktarilmisTi) {
        common::UyariGoster(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."), common::Dikkat);
        return DetaySonucu::AktarilmisTi;
    }
    if (r == BelgeSonucu::ErpAcilamadi)
        return DetaySonucu::ErpAcilamadi;
    // The dispatch-note offer comes only after a successful transfer with the setting on. The
    // question is asked before checking that the callback exists, and ust is known to be set here
    // from the check above.
    if (o.ayarlar.ISIRSALIYE &&
        common::SorguSor(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")) &&
        g.irsaliyeyeCevir)
        g.irsaliyeyeCevir(g.cariKodu.isEmpty() ? ust->cari_kodu : g.cariKodu);
    return DetaySonucu::Aktarildi;
}

// Transfers each selected order in its own transaction, drawing a number from SERINO, dating it
// today and printing it.
ListeAktarimSonucu listedenAktar(const AktarimOrtami& o, const QList<int>& secili, const AktarimIlerlemesi& ilerleme)
{
    ListeAktarimSonucu sonuc;
    // An empty selection returns with basladi still false.
    if (secili.isEmpty()) {
        common::UyariGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), common::Dikkat);
        return sonuc;
    }
    if (!common::SorguSor(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")))
        return sonuc;
    sonuc.basladi = true;
    session::BeklemeKapsami bekleme;
    db::Connection& c = *o.baglanti;
    for (int i = 0; i < secili.size(); ++i) {
        const int no = secili.at(i);
        // Called before each order with its index, the total and the order number. For example,
        // the first of three orders gives 0, 3.
        if (ilerleme)
            ilerleme(i, int(secili.size()), no);
        BelgeSecenekleri s;
        s.numaraCek = true;
        s.seri = o.ayarlar.SERINO;
        s.tarih = aktarimZamani(QDate::currentDate());
        s.yazdir = true;
        std::optional<AktarimHatasi> hata;
        // kilitsiz is true, so locked or already transferred orders come back as AktarilmisTi and
        // land in atlananlar. Transferred orders are recorded only after their commit.
        const BelgeSonucu r = belgeAktar(o, no, true, s, hata, [&] { sonuc.aktarilanlar << no; });
        if (hata) {
            // The failed order is marked outside the rolled-back transaction, so it stays visible.
            try {
                // An error while writing the mark is swallowed so that the ERP message is still
                // raised.
                c.execute(kHataYaz, {{QStringLiteral("HATAACK"), hata->metin}, {QStringLiteral("siparis_no"), no}});
            } catch (const db::DbError&) {
            }
            // Throwing ends the batch. Orders committed earlier stay transferred, and later ones
            // are not tried.
            netsisUyarisi(hata->metin);
        }
        // The loop stops quietly, and the remaining orders are neither transferred nor listed as
        // skipped.
        if (r == BelgeSonucu::ErpAcilamadi)
            break;
        if (r == BelgeSonucu::AktarilmisTi)
            sonuc.atlananlar << no;
    }
    return sonuc;
}

} // namespace orders
