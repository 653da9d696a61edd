/*
 * Handles the open balances of ERP orders: lists them for a customer, a document, a brand or a
 * representative, records a "ship" or "cancel" decision per line, and closes decisions and ERP
 * lines. A decision is inserted into tb_siparisbakiyeislem with status 'A' and closed by setting
 * status 'K'. Closing ERP lines follows a fixed order: the caller loads rows with kapatmaSatirlari
 * or markaSatirlari and extracts their keys with kapatilacakSatir. siparisleriKapat then asks,
 * creates the ERP kernel and company, and hands a kernel query to satirlariKapat. That function
 * closes each ERP line and, when asked, the decision that released it. Messages go through the
 * dialog host; ERP failures are rethrown with the Netsis prefix.
 */
#include "SiparisKapatma.h"

#include "common/DialogHost.h"
#include "common/Utils.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QDateTime>
#include <QLocale>

namespace orders {

QString mesaj::netsisUyari(const QString& hata)
{
    return QStringLiteral("Netsis Uyari Mesajı: %1").arg(hata);
}

// The label shown for a decision code; any other code, including an empty one, gives an empty
// label. islemKodu maps it back.
QString islemAdi(const QString& islem)
{
    if (islem == kSevk)
        return QStringLiteral("Sevk Et");
    if (islem == kIptal)
        return QStringLiteral("İptal Et");
    return {};
}

// The reverse of islemAdi; text that is not one of the two labels gives an empty code, i.e. no
// decision.
QString islemKodu(const QString& adi)
{
    if (adi == QLatin1String("Sevk Et"))
        return kSevk;
    if (adi == QStringLiteral("İptal Et"))
        return kIptal;
    return {};
}

namespace {

// Today on the local clock shifted by the embedded schema's clock offset, used when the caller
// passes no valid date.
QDate bugununTarihi()
{
    return QDateTime::currentDateTime().addSecs(db::embedded::clockOffsetSeconds()).date();
}

// Sets the closing user and the server time; the WHERE clause on inc_key_no closes at most the
// rows with that key.
const QString kIslemKapat = QStringList{QStringLiteral("UPDATE tb_siparisbakiyeislem"),
                                        QStringLiteral("   SET durum ='K'"),
                                        QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"),
                                        QStringLiteral("      ,kapatma_tarihi    = GETDATE()"),
                                        QStringLiteral(" WHERE inc_key_no=:inc_key_no")}
                                .join(QLatin1Char('\n'));

// The closing statements of the ERP query, with the row's values bound instead of pasted.
const QString kSipatraKapat = QStringLiteral(
    "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = :FISNO AND STOK_KODU = :STOK_KODU AND "
    "STRA_SIPKONT = :STRA_SIPKONT AND STHAR_ACIKLAMA = :STHAR_ACIKLAMA AND STHAR_GCKOD = 'C'");
// STHAR_SIP_TURU 'K' marks the stock movements of the same order line closed. The customer is not
// part of this match.
const QString kStharKapat = QStringLiteral(
    "UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = :STHAR_SIPNUM AND STOK_KODU = :STOK_KODU AND "
    "STRA_SIPKONT = :STRA_SIPKONT AND STHAR_GCKOD = 'C'");

// KALANMIK is ordered minus delivered. KESILECEKMIK is capped by stock: with 10 ordered, 4
// delivered and a balance of 5, KALANMIK is 6 and KESILECEKMIK is 5. The same open-line conditions
// are repeated in the three queries below.
const QString kSiparisNoIle = QStringLiteral(R"SQL(SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (TBLSIPATRA.FISNO=:FISNO) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT)SQL");
// Only lines released by an open ('A') 'IPTAL' decision of the same customer, stock and order
// number. INC_KEY_NO is selected so that satirlariKapat can close that decision. CKOD1 and CKOD2
// take the same customer code.
const QString kBakiyeIslemiIle = QStringLiteral(R"SQL(SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END  AS SIPDURUM,TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1, TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND (ISLEM = 'IPTAL') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT)SQL");
const QString kCariIle = QStringLiteral(R"SQL(SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT)SQL");
// No customer filter: every open line of the brand in the branch, whatever the customer.
const QString kMarkaIle = QStringLiteral(R"SQL(SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (MARKA =:MKOD) AND (TBLSIPATRA.SUBE_KODU =:SUBEKODU) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT)SQL");

} // namespace

// Both dates are bound as midnight, so the procedure gets the start of the last day.
db::ResultSet siparisBakiyeleri(db::Connection& c, const QString& cariKod, const QDate& ilk, const QDate& son)
{
    return c.query(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"))
        .bind(QStringLiteral("CARKODS"), cariKod)
        .bind(QStringLiteral("ILKTARIH"), QDateTime(ilk, QTime(0, 0)))
        .bind(QStringLiteral("SONTARIH"), QDateTime(son, QTime(0, 0)))
        .exec()
        .readAll();
}

QString secilenlerinTutari(const QList<BakiyeKarari>& satirlar)
{
    // Each row is rounded to whole kuruş before summing, so binary fractions do not pile up.
    // Example: 10.25 and 3.5 give 1025 + 350 = 1375, shown as "13,75" with no thousands separator.
    // Rows whose decision is not kSevk add nothing.
    qint64 kurus = 0;
    for (const BakiyeKarari& s : satirlar)
        if (s.islem == kSevk)
            kurus += qRound64(s.netTutar * 100);
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Seçilenlerin Tutarı : ") + tr.toString(kurus / 100.0, 'f', 2);
}

bool bakiyeKararlariniKaydet(db::Connection& c, const KararVeren& k, const QList<BakiyeKarari>& satirlar,
                             const QDate& bugun)
{
    // Only the first row with a decision must carry a note.
    const BakiyeKarari* ilk = nullptr;
    for (const BakiyeKarari& s : satirlar)
        if (!s.islem.isEmpty()) {
            ilk = &s;
            break;
        }
    // No row carries a decision, so nothing would be saved.
    if (!ilk) {
        common::UyariGoster(mesaj::islemSecilmeli, common::Dikkat);
        return false;
    }
    if (ilk->aciklama.trimmed().isEmpty()) {
        common::UyariGoster(mesaj::aciklamaDoldurulmali, common::Dikkat);
        return false;
    }
    if (!common::SorguSor(mesaj::islemlerKaydedilsinMi))
        return false;

    // A valid date from the caller is used as it is, which lets the saving be run for a fixed day.
    const QDate tarih = bugun.isValid() ? bugun : bugununTarihi();
    // Every decided row goes into the same transaction, so either all decisions are recorded or
    // none.
    db::Transaction tx(c);
    for (const BakiyeKarari& s : satirlar) {
        // Rows without a decision are skipped. Their notes are neither checked nor saved.
        if (s.islem.isEmpty())
            continue;
        c.query(QStringList{QStringLiteral("INSERT INTO tb_siparisbakiyeislem"),
                            QStringLiteral("           (cari_kod"),
                            QStringLiteral("           ,islem_tarih"),
                            QStringLiteral("           ,stok_kodu"),
                            QStringLiteral("           ,siparis_no"),
                            QStringLiteral("           ,kalan_miktar"),
                            QStringLiteral("           ,islem"),
                            QStringLiteral("           ,durum"),
                            QStringLiteral("           ,ACIKLAMA"),
                            QStringLiteral("           ,KAYITID"),
                            QStringLiteral("          ,TERMINALNO"),
                            QStringLiteral(")"),
                            QStringLiteral("     VALUES"),
                            QStringLiteral("           (:cari_kod"),
                            QStringLiteral("           ,:islem_tarih"),
                            QStringLiteral("           ,:stok_kodu"),
                            QStringLiteral("           ,:siparis_no"),
                            QStringLiteral("           ,:kalan_miktar"),
                            QStringLiteral("           ,:islem"),
                            QStringLiteral("           ,:durum"),
                            QStringLiteral("           ,:ACIKLAMA"),
                            QStringLiteral("           ,:KAYITID"),
                            QStringLiteral("          ,:TERMINALNO"),
                            QStringLiteral(")")})
            .bind(QStringLiteral("cari_kod"), k.cariKodu)
            .bind(QStringLiteral("islem_tarih"), QDateTime(tarih, QTime(0, 0)))
            .bind(QStringLiteral("stok_kodu"), s.stokKodu)
            .bind(QStringLiteral("siparis_no"), s.siparisNo)
            .bind(QStringLiteral("kalan_miktar"), s.kalanMiktar)
            .bind(QStringLiteral("islem"), s.islem)
            .bind(QStringLiteral("durum"), QStringLiteral("A"))
            .bind(QStringLiteral("ACIKLAMA"), s.aciklama.left(200))
            .bind(QStringLiteral("KAYITID"), k.kayitId)
            .bind(QStringLiteral("TERMINALNO"), k.terminalNo)
            .exec();
    }
    tx.commit();
    return true;
}

db::ResultSet bakiyeIslemleri(db::Connection& c)
{
    return c.query(QStringLiteral("EXEC ap_SiparisBakiyeIslemleri")).exec().readAll();
}

// Opens no transaction of its own; both callers wrap it in one.
void bakiyeIslemiKapat(db::Connection& c, const QVariant& incKeyNo, const QString& kapatan)
{
    c.query(kIslemKapat)
        .bind(QStringLiteral("kapatan_kullanici"), kapatan)
        .bind(QStringLiteral("inc_key_no"), incKeyNo)
        .exec();
}

bool bakiyeIslemleriniKapat(db::Connection& c, const QList<QVariant>& anahtarlar, const QString& kapatan)
{
    // With an empty key list the question is not asked and false is returned.
    if (anahtarlar.isEmpty() || !common::SorguSor(mesaj::islemlerKapatilsinMi))
        return false;
    // All keys close together or not at all; the success message comes only after the commit.
    db::Transaction tx(c);
    for (const QVariant& a : anahtarlar)
        bakiyeIslemiKapat(c, a, kapatan);
    tx.commit();
    common::UyariGoster(mesaj::islemlerTamamlandi, common::Olumlu);
    return true;
}

bool cariVar(db::Connection& c, const QString& cariKod)
{
    db::Query q = c.query(QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"));
    q.bind(QStringLiteral("CARI_KOD"), cariKod).exec();
    // True when the customer card exists; the representative column selected is not read.
    return q.next();
}

bool siparisVar(db::Connection& c, const QString& belgeNo)
{
    // Matched with LIKE, so wildcards in belgeNo are passed through. Only FTIRSIP '6' rows are
    // searched.
    db::Query q = c.query(QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"));
    q.bind(QStringLiteral("BELGENO"), belgeNo).exec();
    return q.next();
}

bool markaVar(db::Connection& c, const QString& marka)
{
    db::Query q = c.query(QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA "));
    // The brand is passed through TurkceKarakterCevir before it is compared, so the caller can
    // pass the typed text.
    q.bind(QStringLiteral("MARKA"), common::TurkceKarakterCevir(marka)).exec();
    return q.next();
}

db::ResultSet kapatmaSatirlari(db::Connection& c, const QString& belgeNo, const QString& cariKod, bool bakiyeIslemleri,
                               int sube)
{
    // A document number takes precedence; cariKod and bakiyeIslemleri are then ignored.
    if (!belgeNo.isEmpty())
        return c.query(kSiparisNoIle)
            .bind(QStringLiteral("FISNO"), belgeNo)
            .bind(QStringLiteral("SUBE_KODU"), sube)
            .exec()
            .readAll();
    return c.query(bakiyeIslemleri ? kBakiyeIslemiIle : kCariIle)
        .bind(QStringLiteral("SUBE_KODU"), sube)
        .bind(QStringLiteral("CKOD1"), cariKod)
        .bind(QStringLiteral("CKOD2"), cariKod)
        .exec()
        .readAll();
}

db::ResultSet markaSatirlari(db::Connection& c, const QString& marka, int sube)
{
    return c.query(kMarkaIle)
        .bind(QStringLiteral("MKOD"), marka)
        .bind(QStringLiteral("SUBEKODU"), sube)
        .exec()
        .readAll();
}

KapatilacakSatir kapatilacakSatir(const db::ResultSet& rs, int satir)
{
    // Columns are looked up by name because the row sets come from different queries. A missing
    // column gives an invalid value, so strings come out empty and sipKont comes out 0.
    auto alan = [&](const char* ad) -> QVariant {
        const int i = rs.columnIndex(QString::fromLatin1(ad));
        return i >= 0 ? rs.rows.at(satir).value(i) : QVariant();
    };
    KapatilacakSatir k;
    k.fisNo = alan("FISNO").toString();
    k.stokKodu = alan("STOK_KODU").toString();
    k.sipKont = alan("STRA_SIPKONT").toInt();
    // The queries join STHAR_ACIKLAMA to the order's customer code, so this is the line's
    // customer.
    k.cariKod = alan("STHAR_ACIKLAMA").toString();
    // Only the bakiye-islem query selects INC_KEY_NO; rows of the other queries get an invalid
    // key, and satirlariKapat skips closing a decision for them.
    k.incKeyNo = alan("INC_KEY_NO");
    return k;
}

void satirlariKapat(erp::ISorgu& sorgu, db::Connection& c, const QList<KapatilacakSatir>& satirlar, bool islemleriKapat,
                    const QString& kapatan)
{
    // Each line commits separately on the main connection. If a later line throws, the decisions
    // of the lines already done stay closed.
    for (const KapatilacakSatir& s : satirlar) {
        // A line whose decision stayed open would be offered again.
        db::Transaction tx(c);
        sorgu.Execute(kSipatraKapat, {{QStringLiteral("FISNO"), s.fisNo},
                                      {QStringLiteral("STOK_KODU"), s.stokKodu},
                                      {QStringLiteral("STRA_SIPKONT"), s.sipKont},
                                      {QStringLiteral("STHAR_ACIKLAMA"), s.cariKod}});
        sorgu.Execute(kStharKapat, {{QStringLiteral("STHAR_SIPNUM"), s.fisNo},
                                    {QStringLiteral("STOK_KODU"), s.stokKodu},
                                    {QStringLiteral("STRA_SIPKONT"), s.sipKont}});
        // A decision is closed only when asked and when the row actually carries a key.
        if (islemleriKapat && s.incKeyNo.isValid() && !s.incKeyNo.isNull())
            bakiyeIslemiKapat(c, s.incKeyNo, kapatan);
        tx.commit();
    }
}

KapatmaSonucu siparisleriKapat(db::Connection& c, const ErpErisimi& erp, int sube,
                               const QList<KapatilacakSatir>& satirlar, bool islemleriKapat, const QString& kapatan)
{
    // Answering No returns before the ERP kernel is created.
    if (!common::SorguSor(mesaj::siparislerKapatilsinMi))
        return KapatmaSonucu::Vazgecildi;
    bool durdu = false;
    erp::ErpOturumu o;
    o.kernel = erp::KernelCreate(erp.ortam(), durdu);
    // durdu is set when kernel creation stops on its own; in that case, as with a null kernel,
    // nothing is closed and no message is shown here.
    if (durdu || !o.kernel)
        return KapatmaSonucu::Durdu;
    o.sirket = erp::SirketCreate(o.kernel.get(), sube, erp.kimlik);
    if (!o.sirket)
        return KapatmaSonucu::Durdu;
    // Every failure is rethrown as ErpHatasi with the "Netsis Uyari Mesajı: " prefix, so the
    // central error handler gets one kind of error. The ERP's own error is caught first so that
    // its message is kept.
    try {
        std::unique_ptr<erp::ISorgu> sorgu = o.kernel->NewQuery(*o.sirket);
        satirlariKapat(*sorgu, c, satirlar, islemleriKapat, kapatan);
    } catch (const erp::ErpHatasi& e) {
        throw erp::ErpHatasi(mesaj::netsisUyari(e.mesaj()));
    } catch (const std::exception& e) {
        throw erp::ErpHatasi(mesaj::netsisUyari(QString::fromUtf8(e.what())));
    }
    // Shown only after every line has gone through without an exception.
    common::UyariGoster(mesaj::siparislerKapatildi, common::Olumlu);
    return KapatmaSonucu::Kapatildi;
}

db::ResultSet plasiyerSiparisBakiyeleri(db::Connection& c, const QString& plasiyerKodu)
{
    // An empty representative code is sent as NULL, and the branch is always NULL.
    return c.query(QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"))
        .bind(QStringLiteral("PLASIYERKODU"), plasiyerKodu.isEmpty() ? QVariant() : QVariant(plasiyerKodu))
        .bind(QStringLiteral("SUBEKODU"), QVariant())
        .exec()
        .readAll();
}

db::ResultSet stokMusteriSiparisleri(db::Connection& c, const QString& stokKodu)
{
    // The branch is always bound as 0.
    return c.query(QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"))
        .bind(QStringLiteral("STOKKODU"), stokKodu)
        .bind(QStringLiteral("SUBEKODU"), 0)
        .exec()
        .readAll();
}

} // namespace orders
