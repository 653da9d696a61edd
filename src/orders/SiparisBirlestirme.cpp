/*
 * Turns selected open order lines into an ERP dispatch-note document and, when asked, prints it.
 * The lines come from one of three queries: one order, all of a customer's orders, or only the
 * lines flagged by a balance-operation record. The screen passes the rows it got through
 * satirlariGetir, plus the selected row indices, to irsaliyeOlustur. That function checks the
 * input, asks for confirmation and writes the ERP document in one transaction with the program's
 * temp-list deletes and balance-record closes. It then prints either through the ERP printer or
 * through the report that kontrolFisi builds.
 */
#include "orders/SiparisBirlestirme.h"

#include "common/DialogHost.h"
#include "db/Connection.h"
#include "reports/Rapor.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace orders {

// Open lines of one order (FISNO) in one branch. KALANMIK is ordered minus delivered, and
// KESILECEKMIK is that figure capped at stock: ordered 10, delivered 4, stock 5 gives KALANMIK 6
// and KESILECEKMIK 5. A line counts as open by STHAR_GCMIK/STHAR_MALFISK when L_YEDEK9 is not -1,
// and by STHAR_GCMIK2/KKMALF when it is -1.
const QString kSiparisSatirlariSql = QStringLiteral(
    "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS "
    "STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS "
    "TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
    "(STHAR_GCMIK-FIRMA_DOVTUT) END AS "
    "KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS "
    "KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM "
    "TBLSIPAMAS,VORTA_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = "
    "'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND "
    "(TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VORTA_VW_STOKSABIT.STOK_KODU) AND "
    "(STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
    "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
    "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND "
    "(TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = "
    "TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (TBLSIPATRA.FISNO=:FISNO) "
    "ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");

// Same columns and open-line filter as the per-order query, restricted to lines with an active
// (DURUM 'A', ISLEM 'SEVK') TB_SIPARISBAKIYEISLEM row for the same customer, stock and order.
// INC_KEY_NO is added so irsaliyeOlustur can close that row.
const QString kBakiyeIslemSatirlariSql = QStringLiteral(
    "SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS "
    "STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS "
    "TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
    "(STHAR_GCMIK-FIRMA_DOVTUT) END AS "
    "KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS "
    "KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM "
    "TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND "
    "(STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = "
    ":CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = "
    "VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND "
    "(TBLSIPATRA.STOK_KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = "
    "TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND (ISLEM = 'SEVK') AND (STHAR_GCKOD='C') AND "
    "((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR "
    "(((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND "
    "(TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
    "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') "
    "AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");

// All open lines of one customer across its orders, with the same filter as the per-order query;
// the customer is bound to both CKOD1 and CKOD2.
const QString kCariSatirlariSql = QStringLiteral(
    "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS "
    "STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS "
    "TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
    "(STHAR_GCMIK-FIRMA_DOVTUT) END AS "
    "KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS "
    "KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM "
    "TBLSIPAMAS,VORTA_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND (STHAR_HTUR "
    "= 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND "
    "((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = "
    "VORTA_VW_STOKSABIT.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
    "(STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) "
    "OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = "
    "TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
    "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') "
    "AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");

namespace {

const QString kIrsaliyeSorusu = QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz");

// An unknown column or an out-of-range row gives a null value instead of an out-of-range read, so
// callers can read any column name.
db::Value alan(const db::ResultSet& rs, int satir, const QString& ad)
{
    const int i = rs.columnIndex(ad);
    if (i < 0 || satir < 0 || satir >= rs.rows.size())
        return db::Value(QVariant());
    return db::Value(rs.rows.at(satir).value(i));
}

// Prefers the ERP error's own message, then the database error's message, and otherwise what()
// decoded as UTF-8.
QString hataMetni(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const erp::ErpHatasi*>(&e))
        return x->mesaj();
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// Null gives an invalid date. A value that does not convert directly is read as text, and its
// first ten characters are parsed as an ISO date, so "yyyy-MM-dd hh:mm:ss" yields its date part.
QDate tarihDegeri(const db::Value& v)
{
    if (v.isNull())
        return {};
    const QDate d = v.toDate();
    if (d.isValid())
        return d;
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

// ISKOSUL is true when the card has a non-blank KOSUL_KODU. The result is empty when no card has
// that code.
std::optional<CariBilgisi> cariOku(db::Connection& c, const QString& cariKodu)
{
    db::Query q = c.query(QStringLiteral(
        "SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,CARI_KOD,"
        "PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"));
    q.bind(QStringLiteral("CARI_KOD"), cariKodu).exec();
    if (!q.next())
        return std::nullopt;
    CariBilgisi b;
    b.ISKOSUL = q.value(QStringLiteral("ISKOSUL")).toInt() != 0;
    b.CARI_KOD = q.value(QStringLiteral("CARI_KOD")).toString();
    b.PLASIYER_KODU = q.value(QStringLiteral("PLASIYER_KODU")).toString();
    return b;
}

// Matched with LIKE, so wildcards in belgeNo are honoured; the first matching row's customer is
// returned, or an empty string when nothing matches.
QString siparisCarisi(db::Connection& c, const QString& belgeNo)
{
    db::Query q = c.query(QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"));
    q.bind(QStringLiteral("BELGENO"), belgeNo).exec();
    return q.next() ? q.value(0).toString() : QString();
}

// With several branches, the distinct codes come from TB_SUBELER; otherwise whatever TB_AYARLAR
// holds.
QStringList subeListesi(db::Connection& c, bool cokluSube)
{
    db::Query q = c.query(cokluSube ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                                    : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR"));
    q.exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// A non-blank number always wins over the balance flag. Blank number with bakiyeIslem true gives
// BakiyeIslem; blank with false gives Cari.
SatirKaynagi satirKaynagi(const QString& belgeNo, bool bakiyeIslem)
{
    if (!belgeNo.trimmed().isEmpty())
        return SatirKaynagi::Siparis;
    return bakiyeIslem ? SatirKaynagi::BakiyeIslem : SatirKaynagi::Cari;
}

db::ResultSet satirlariGetir(db::Connection& c, SatirKaynagi kaynak, const QString& belgeNo, const QString& cariKodu,
                             int sube)
{
    db::Query q = c.query(kaynak == SatirKaynagi::Siparis      ? kSiparisSatirlariSql
                          : kaynak == SatirKaynagi::BakiyeIslem ? kBakiyeIslemSatirlariSql
                                                                : kCariSatirlariSql);
    // Every query takes the branch; the number or the customer is bound trimmed, and the customer
    // goes into both of its placeholders.
    q.bind(QStringLiteral("SUBE_KODU"), sube);
    if (kaynak == SatirKaynagi::Siparis) {
        q.bind(QStringLiteral("FISNO"), belgeNo.trimmed());
    } else {
        q.bind(QStringLiteral("CKOD1"), cariKodu.trimmed());
        q.bind(QStringLiteral("CKOD2"), cariKodu.trimmed());
    }
    q.exec();
    return q.readAll();
}

// ACIK1..ACIK14 land at indices 0..13. The result is empty when no row exists for this number and
// customer with FKOD '6'.
std::optional<FaturaEk> faturaEkOku(db::Connection& c, const QString& fatirsNo, const QString& ckod)
{
    db::Query q = c.query(QStringLiteral(
        "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 FROM TBLFATUEK "
        "WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'"));
    q.bind(QStringLiteral("FATIRSNO"), fatirsNo).bind(QStringLiteral("CKOD"), ckod).exec();
    if (!q.next())
        return std::nullopt;
    FaturaEk ek;
    for (int i = 0; i < 14; ++i)
        ek[std::size_t(i)] = q.value(i).toString();
    return ek;
}

double secimToplami(const db::ResultSet& rs, const QList<int>& secili)
{
    // Summed in cents: a long selection must not drift.
    qint64 k = 0;
    // Each line is rounded to whole cents before adding: 12.34 and 0.01 become 1234 + 1 = 1235,
    // which returns 12.35.
    for (int s : secili)
        k += qRound64(alan(rs, s, QStringLiteral("NETTUTAR")).toDouble() * 100);
    return k / 100.0;
}

QString secimToplamiMetni(double toplam)
{
    // Two decimals with the locale's decimal point swapped in and no group separators: 1234.5
    // shows as "1234,50" under a comma locale.
    QString t = QString::number(toplam, 'f', 2);
    t.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return QStringLiteral("Seçilenlerin Tutarı : ") + t;
}

// Early exits leave durum at its default. They either set odak to the field to focus or show a
// warning. An empty number passes the length check: it is drawn later or left to the ERP.
IrsaliyeSonucu irsaliyeOlustur(const IrsaliyeGirdisi& g, const IrsaliyeOrtami& o)
{
    IrsaliyeSonucu r;
    r.irsaliyeNo = g.irsaliyeNo;
    // 1–6: the checks, in order.
    if (g.listeAcik && g.satirlar.rows.isEmpty()) {
        r.odak = Odak::BelgeNo;
        return r;
    }
    if (g.cariKodu.trimmed().isEmpty()) {
        r.odak = Odak::CariKodu;
        return r;
    }
    if (!g.irsaliyeNo.isEmpty() && g.irsaliyeNo.size() != 15) {
        r.odak = Odak::IrsaliyeNo;
        return r;
    }
    if (g.secili.isEmpty()) {
        common::UyariGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), common::Dikkat);
        return r;
    }
    QList<int> sevkEdilecek;
    double toplam = 0;
    // Only selected lines with a positive KESILECEKMIK are shipped. Lines with no stock are
    // dropped quietly while the others go ahead.
    for (int s : g.secili) {
        const double m = alan(g.satirlar, s, QStringLiteral("KESILECEKMIK")).toDouble();
        if (m > 0) {
            toplam += m;
            sevkEdilecek << s;
        }
    }
    // Since only positive quantities are added, this fails exactly when no selected line has stock
    // to ship.
    if (!(toplam > 0)) {
        common::UyariGoster(QStringLiteral("Teslim edilecek stok bulunamadı......"), common::Dikkat);
        return r;
    }
    if (!common::SorguSor(kIrsaliyeSorusu)) {
        r.durum = IrsaliyeSonucu::Durum::Vazgecti;
        return r;
    }

    // 7–17: the note, the delivered quantities and the program's own tables in one transaction.
    db::Connection& ana = *o.ana;
    // Declared outside the transaction block so the kernel and company stay open for printing
    // after the commit.
    erp::ErpOturumu erpOturumu;
    QString cariKodu = g.cariKodu.trimmed();
    {
        // Optional, so the catch rolls back only when the transaction was actually opened.
        std::optional<db::Transaction> tx;
        try {
            tx.emplace(ana);
            bool kernelYok = false;
            // A missing kernel, whether flagged or null, rolls back and reports KernelYok with no
            // message shown.
            erpOturumu.kernel = erp::KernelCreate(o.erp, kernelYok);
            if (kernelYok || !erpOturumu.kernel) {
                tx->rollback();
                r.durum = IrsaliyeSonucu::Durum::KernelYok;
                return r;
            }
            erp::IKernel& kernel = *erpOturumu.kernel;
            erpOturumu.sirket = erp::SirketCreate(&kernel, g.sube, o.kimlik);
            if (!erpOturumu.sirket)
                throw erp::ErpHatasi(QStringLiteral("Şirket açılamadı"));
            erp::ISirket& sirket = *erpOturumu.sirket;
            auto belge = kernel.NewDocument(sirket, erp::btIrsaliye);

            // A number is drawn only when none was typed and the automatic series is on, and it
            // uses a separate document. A failure is rewrapped here and then caught below, so the
            // caller sees "Netsis Uyari Mesajı: Fatura Kaydedilemedi. Hata mesaji: …".
            if (r.irsaliyeNo.isEmpty() && o.seriOtomatik) {
                try {
                    auto numaraBelgesi = kernel.NewDocument(sirket, erp::btIrsaliye);
                    r.irsaliyeNo = numaraBelgesi->NewNumber(g.seri);
                } catch (const std::exception& e) {
                    throw erp::ErpHatasi(QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(hataMetni(e)));
                }
            }
            const bool kosullu = erp::KosulKontrol(&kernel, &sirket, g.sube);

            belge->Prepare(0);
            erp::IBelgeUst& ust = belge->Header();
            ust.DocumentNumber(r.irsaliyeNo);
            ust.CustomerCode(cariKodu);
            // The window's date, or today when it is invalid, taken at midnight. Header dates 1, 5
            // and 2 get it, and 3, 4 and 6 get the current time.
            const QDateTime belgeTarihi(g.tarih.isValid() ? g.tarih : QDate::currentDate(), QTime(0, 0));
            const QDateTime simdi = QDateTime::currentDateTime();
            for (int n : {1, 5, 2})
                ust.HeaderDate(n, belgeTarihi);
            for (int n : {3, 4, 6})
                ust.HeaderDate(n, simdi);
            ust.VatIncluded(false);
            // Copies the order's extra texts ACIK1..ACIK14 from faturaEk index 0..13; skipped when
            // the order had none.
            if (g.faturaEk)
                for (int i = 1; i <= 14; ++i)
                    ust.ACIK(i, g.faturaEk->at(std::size_t(i - 1)));
            // Conditions apply only when both the kernel check and the customer card's ISKOSUL
            // hold. Otherwise the document runs without conditions and takes the card's rep code,
            // which is empty when no card was read.
            if (kosullu && g.cari && g.cari->ISKOSUL) {
                belge->UseCondition1();
                belge->UseCondition2();
            } else {
                belge->NoCondition(true);
                ust.RepCode(g.cari ? g.cari->PLASIYER_KODU : QString());
            }
            if (o.projeAktif)
                ust.ProjectCode(o.projeKodu);

            int islenen = 0;
            for (int s : sevkEdilecek) {
                auto v = [&](const char* ad) { return alan(g.satirlar, s, QString::fromLatin1(ad)); };
                erp::IFatKalem& kalem = belge->NewLine(v("STOK_KODU").toString());
                kalem.Quantity(v("KESILECEKMIK").toDouble());
                kalem.GrossPrice(v("STHAR_BF").toDouble());
                kalem.LineOrderNo(v("FISNO").toString());
                kalem.LineOrderCounter(v("STRA_SIPKONT").toInt());
                // The order's entry in the program's temporary list goes; a row without a
                // program order number simply has none.
                bool sayi = false;
                // The order header's ACIKLAMA holds the program's order number: " 1234 " deletes
                // temp rows for 1234 and this stock code, while non-numeric text deletes nothing.
                const int siparisNo = v("ACIKLAMA").toString().trimmed().toInt(&sayi);
                if (sayi) {
                    try {
                        ana.execute(QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu"),
                                    {{QStringLiteral("siparis_no"), siparisNo},
                                     {QStringLiteral("stok_kodu"), v("STOK_KODU").toString()}});
                    } catch (const db::DbError& e) {
                        // Other database errors on this delete are ignored so the note still goes
                        // through. A lost connection is rethrown and rolls back the whole note.
                        if (e.connectionLost())
                            throw;
                    }
                }
                // Discount 1 comes from STHAR_SATISK1, the ×100000 column of the queries. Discount
                // 2 comes from STHAR_SATISK2, and 3–6 from STRA_SATISK3..STRA_SATISK6.
                kalem.Discount(1, v("STHAR_SATISK1").toDouble());
                kalem.Discount(2, v("STHAR_SATISK2").toDouble());
                for (int i = 3; i <= 6; ++i)
                    kalem.Discount(i, alan(g.satirlar, s, QStringLiteral("STRA_SATISK%1").arg(i)).toDouble());
                kalem.NetPrice(v("STHAR_NF").toDouble());
                kalem.WarehouseCode(v("DEPO_KODU").toInt());
                // A null EKALAN1 gives an empty line note.
                kalem.Note(v("EKALAN1").isNull() ? QString() : v("EKALAN1").toString());
                kalem.DueDate(tarihDegeri(v("VADE_TARIHI")));
                kalem.PaymentDays(v("STHAR_ODEGUN").toInt());
                if (o.projeAktif)
                    kalem.ProjectCode(o.projeKodu);
                // Only the balance query returns INC_KEY_NO. Closing the row inside the same
                // transaction means a later failure reopens it. The closer is plasiyerKodu, and
                // the server clock sets the time.
                if (g.bakiyeIslem) {
                    ana.execute(QStringList{QStringLiteral("UPDATE tb_siparisbakiyeislem"), QStringLiteral("   SET durum ='K'"),
                                            QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"),
                                            QStringLiteral("      ,kapatma_tarihi    = GETDATE()"),
                                            QStringLiteral(" WHERE inc_key_no=:inc_key_no")}
                                    .join(QLatin1Char('\n')),
                                {{QStringLiteral("kapatan_kullanici"), o.plasiyerKodu},
                                 {QStringLiteral("inc_key_no"), v("INC_KEY_NO").toLongLong()}});
                }
                // Progress is reported after each line as (done, total), counting from 1 up to the
                // number of shipped lines.
                ++islenen;
                if (o.ilerleme)
                    o.ilerleme(islenen, int(sevkEdilecek.size()));
            }
            // The number is read back after Save because an empty number may have been assigned by
            // the ERP. The commit comes last, so the temp deletes and balance closes persist only
            // with a saved document.
            belge->Save();
            r.irsaliyeNo = ust.DocumentNumber();
            r.kalemAdedi = islenen;
            tx->commit();
        } catch (const std::exception& e) {
            // Any failure undoes everything and returns Hata with the "Netsis Uyari Mesajı" text.
            // It returns before the success message.
            if (tx)
                tx->rollback();
            r.durum = IrsaliyeSonucu::Durum::Hata;
            r.hata = QStringLiteral("Netsis Uyari Mesajı: %1").arg(hataMetni(e));
            return r;
        }
    }

    // 18–19: the message and the printout; the note stays saved whatever the printer does.
    common::UyariGoster(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."), common::Olumlu);
    // The note is committed and the success message already shown. A printing failure below only
    // turns Tamam into BaskiHatasi.
    r.durum = IrsaliyeSonucu::Durum::Tamam;
    if (g.basim) {
        try {
            // The special printout uses the connection that o.netsis supplies. When kontrolFisi
            // finds no header it warns, nothing is printed, and the status stays Tamam.
            if (o.ozelBasim) {
                db::Connection* netsis = o.netsis ? o.netsis() : nullptr;
                if (!netsis)
                    throw erp::ErpHatasi(QStringLiteral("Netsis bağlantısı açılamadı"));
                if (auto fis = kontrolFisi(*netsis, r.irsaliyeNo, cariKodu, o.kullaniciKodu, o.firmaUnvan)) {
                    if (!o.erp.yazdir)
                        throw erp::ErpHatasi(QStringLiteral("Yazdırma hedefi tanımlı değil"));
                    o.erp.yazdir(*fis);
                }
            } else {
                // Uses the same kernel and company that saved the note.
                erpOturumu.kernel->NewPrinter(*erpOturumu.sirket)->Print(erp::btIrsaliye, r.irsaliyeNo, cariKodu);
            }
        } catch (const std::exception& e) {
            r.durum = IrsaliyeSonucu::Durum::BaskiHatasi;
            r.hata = QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(hataMetni(e));
        }
    }
    return r;
}

// Builds the control slip from the saved note: a header with the customer and extra texts, the
// order numbers it delivers, the lines in shelf order and the non-empty notes.
std::optional<reports::Rapor> kontrolFisi(db::Connection& c, const QString& irsaliyeNo, const QString& cariKodu,
                                          const QString& yazdiran, const QString& firmaUnvan)
{
    db::Query h = c.query(QStringLiteral(
        "SELECT F.FATIRS_NO, F.CARI_KODU, F.TARIH, F.KDV, F.GENELTOPLAM, C.CARI_ISIM, C.CARI_ADRES, C.CARI_TEL, "
        "C.PLASIYER_KODU, C.CARI_ILCE, C.CARI_IL, E.ACIK4, E.ACIK8, E.ACIK9, E.ACIK10 "
        "FROM TBLFATUIRS F LEFT JOIN TBLCASABIT C ON C.CARI_KOD = F.CARI_KODU "
        "LEFT JOIN TBLFATUEK E ON E.FKOD = '3' AND E.FATIRSNO = F.FATIRS_NO AND E.CKOD = F.CARI_KODU "
        "WHERE F.FTIRSIP = '3' AND F.FATIRS_NO = :FATIRS_NO AND F.CARI_KODU = :CARI_KODU"));
    h.bind(QStringLiteral("FATIRS_NO"), irsaliyeNo).bind(QStringLiteral("CARI_KODU"), cariKodu).exec();
    // No saved note for this number and customer: warn and give no report.
    if (!h.next()) {
        common::UyariGoster(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), common::Dikkat);
        return std::nullopt;
    }
    auto hv = [&](const char* ad) { return h.value(QString::fromLatin1(ad)).toString(); };

    // The order numbers the note delivers, and the date of the last of them.
    db::Query s = c.query(QStringLiteral(
        "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND "
        "STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM "));
    s.bind(QStringLiteral("FISNO"), irsaliyeNo).bind(QStringLiteral("STHAR_CARIKOD"), cariKodu).exec();
    QString siparisNumaralari, sonSiparis;
    // Numbers arrive sorted, so sonSiparis ends as the last one in that order. Each number gets a
    // leading space: A and B give " A B".
    while (s.next()) {
        sonSiparis = s.value(0).toString();
        siparisNumaralari += QLatin1Char(' ') + sonSiparis;
    }
    QString siparisTarihi;
    // The date is looked up with LIKE on the last order number and stays empty when there is no
    // order or no match.
    if (!sonSiparis.isEmpty()) {
        db::Query t = c.query(QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :ENTEGRENO"));
        t.bind(QStringLiteral("ENTEGRENO"), sonSiparis).exec();
        if (t.next())
            siparisTarihi = t.value(0).toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }

    reports::Rapor r;
    r.ad = QStringLiteral("Sipariş Kontrol Fişi %1").arg(irsaliyeNo);
    r.firmaUnvan = firmaUnvan;
    r.baslik = QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ");
    const QDateTime basim = QDateTime::currentDateTime();
    // Six info rows, each pairing a left text with a right text.
    r.bilgiler << reports::BilgiSatiri{hv("CARI_ISIM"), QStringLiteral("Tarih : %1").arg(reports::tarihMetni(h.value(QStringLiteral("TARIH")).toDate()))}
               << reports::BilgiSatiri{hv("CARI_ADRES"), QStringLiteral("Cari Kodu : %1").arg(hv("CARI_KODU"))}
               << reports::BilgiSatiri{hv("CARI_ILCE") + QStringLiteral(" / ") + hv("CARI_IL"),
                                       QStringLiteral("Basım : %1").arg(basim.toString(QStringLiteral("dd.MM.yyyy HH:mm")))}
               << reports::BilgiSatiri{QStringLiteral("PLASİYER   :  ") + hv("PLASIYER_KODU"),
                                       QStringLiteral("İrsaliye No : %1").arg(irsaliyeNo)}
               << reports::BilgiSatiri{QStringLiteral("Sipariş No :") + siparisNumaralari,
                                       QStringLiteral("Sipariş Tarihi : %1").arg(siparisTarihi)}
               << reports::BilgiSatiri{QStringLiteral("Tel : %1").arg(hv("CARI_TEL")),
                                       QStringLiteral("Yazdıran : %1").arg(yazdiran)};
    // The numbers are relative column widths; quantity and stock are right-aligned.
    r.kolonlar = {{QStringLiteral("Stok Kodu"), 1.5},
                  {QStringLiteral("Miktar"), 0.7, reports::Hiza::Sag},
                  {QStringLiteral("Stok Adı"), 2.6},
                  {QStringLiteral("Marka"), 1.1},
                  {QStringLiteral("Satır Not"), 1.3},
                  {QStringLiteral("Stok"), 0.7, reports::Hiza::Sag},
                  {QStringLiteral("Raf Kodu"), 0.9}};

    // Lines in the order the shelves are walked.
    db::Query q = c.query(QStringLiteral(
        "SELECT S.STOK_KODU, T.URETICI_KODU, T.STOK_ADI, T.GRUP_KODU, S.STHAR_GCMIK, T.KULL1S AS RAF_KODU, "
        "S.EKALAN AS SATIRNOT, ISNULL(B.DEPO1, 0) + S.STHAR_GCMIK AS BAKIYE "
        "FROM TBLSTHAR S LEFT JOIN TBLSTSABIT T ON T.STOK_KODU = S.STOK_KODU "
        "LEFT JOIN VORTA_VW_STOKBAKIYE B ON B.STOK_KODU = S.STOK_KODU "
        "WHERE S.STHAR_FTIRSIP = '3' AND S.STHAR_HTUR = 'H' AND S.STHAR_GCKOD = 'C' AND S.FISNO = :FISNO "
        "AND S.STHAR_CARIKOD = :STHAR_CARIKOD ORDER BY T.KULL1S, S.STOK_KODU"));
    // BAKIYE is DEPO1, or 0 without a balance row, plus this line's quantity.
    q.bind(QStringLiteral("FISNO"), irsaliyeNo).bind(QStringLiteral("STHAR_CARIKOD"), cariKodu).exec();
    // Whole numbers print bare and others with two decimals: 3 gives "3", 2.5 gives "2.50".
    auto sayi = [](double v) { return QString::number(v, 'f', v == std::floor(v) ? 0 : 2); };
    while (q.next()) {
        auto v = [&](const char* ad) { return q.value(QString::fromLatin1(ad)); };
        r.detay({v("STOK_KODU").toString(), sayi(v("STHAR_GCMIK").toDouble()), v("STOK_ADI").toString(),
                 v("GRUP_KODU").toString(), v("SATIRNOT").toString(), sayi(v("BAKIYE").toDouble()),
                 v("RAF_KODU").toString()});
    }
    // The "NOTLAR:" heading is always added, followed by whichever of ACIK4, ACIK8, ACIK9 and
    // ACIK10 are non-empty.
    r.kapanis << QStringLiteral("NOTLAR:");
    for (const char* a : {"ACIK4", "ACIK8", "ACIK9", "ACIK10"})
        if (!hv(a).isEmpty())
            r.kapanis << hv(a);
    return r;
}

} // namespace orders
