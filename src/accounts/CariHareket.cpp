/*
 * Reads and shapes an account's data for display: password checks, movement lists, statements,
 * invoice detail and stock movements. Each reader runs its statements or procedures on the given
 * db::Connection and returns rows or filled structures. The report builders (ekstreRaporu,
 * faturaRaporu) only format what a reader returned, so faturaOku must run before faturaRaporu and
 * cariHareketDokumu or oncekiSeneDokumu before ekstreRaporu. Every money amount is turned into
 * whole kuruş by kurusu as it leaves the database and is printed through kurusMetni.
 */
#include "CariHareket.h"

#include "common/DialogHost.h"
#include "common/Utils.h"
#include "db/Connection.h"
#include "db/Value.h"

#include <QLocale>
#include <QUrl>
#include <cmath>

namespace accounts {

namespace {

// Decodes a narrow literal as UTF-8 so that Turkish letters such as ı, İ, ş in it come through
// intact.
QString L(const char* s)
{
    return QString::fromUtf8(s);
}

// Returns a null Value, rather than failing, for an unknown column or a row out of range; for
// example row 0 of an empty result gives null, which is why FaturaBilgisi::alan is harmless on an
// invoice that was not found.
db::Value hucre(const db::ResultSet& rs, int satir, const QString& alan)
{
    const int i = rs.columnIndex(alan);
    if (i < 0 || satir < 0 || satir >= rs.rows.size())
        return db::Value(QVariant());
    return db::Value(rs.rows[satir].value(i));
}

// A string-typed variant holding no value, bound where a text parameter is to stay unset but still
// carry its type.
QVariant bos()
{
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

// Rounds to the nearest kuruş instead of truncating, e.g. 19.99 * 100 is just under 1999 in
// floating point and llround still gives 1999; a halfway -0.125 gives -13 (away from zero). NaN or
// infinity becomes 0.
qint64 kurusu(double tutar)
{
    return std::isfinite(tutar) ? std::llround(tutar * 100) : 0;
}

// Formats the absolute value as Turkish-grouped lira, a comma and two padded kuruş digits, then
// puts the sign in front: -123456 gives 1234 and 56, so "-1.234,56"; 5 gives "0,05".
QString kurusMetni(qint64 kurus)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const qint64 mutlak = kurus < 0 ? -kurus : kurus;
    QString s = tr.toString(mutlak / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(mutlak % 100, 2, 10, QLatin1Char('0'));
    return kurus < 0 ? QLatin1Char('-') + s : s;
}

// ---------------------------------------------------------------------------------------------
// Account password

bool hesapSifresiSorulur(bool plasiyerOturumu, bool isHesapPassword, bool sifreVerildi)
{
    // The password is asked only outside a salesman session, for an account flagged as having one,
    // and only while none has been given.
    return !plasiyerOturumu && isHesapPassword && !sifreVerildi;
}

// Outcomes: KayitYok when the account code has no row; Yanlis for a terminal outside 1..12, an
// empty stored value or a mismatch; Dogru otherwise. The stored value is compared
// case-insensitively with the MD5 hex of the typed text, so upper- and lower-case hex both match.
SifreSonucu hesapSifresiDenetle(db::Connection& c, const QString& kullaniciKodu, int terminalNo, const QString& sifre)
{
    db::Query q = c.query(
        QStringLiteral("SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from\n"
                       " tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod"));
    q.bind(QStringLiteral("cari_kod"), kullaniciKodu).exec();
    if (!q.next())
        return SifreSonucu::KayitYok;
    // A terminal number outside 1..12 has no stored password: nothing typed can match it.
    if (terminalNo < 1 || terminalNo > 12)
        return SifreSonucu::Yanlis;
    // The terminal number picks the column: terminal 3 reads sifre3.
    const QString kayitli = q.value(QStringLiteral("sifre%1").arg(terminalNo)).toString();
    if (kayitli.isEmpty() || kayitli.compare(common::Md5Hex(sifre), Qt::CaseInsensitive) != 0)
        return SifreSonucu::Yanlis;
    return SifreSonucu::Dogru;
}

// ---------------------------------------------------------------------------------------------
// Account movements

CariHareketler cariHareketleri(db::Connection& c, const QString& cariKodu)
{
    // Rows are read first and the output totals afterwards; when no rows come back the totals are
    // not read and borc and alacak keep their constructed values.
    db::Query q = c.procedure(QStringLiteral("ap_CariHareket"));
    q.bind(QStringLiteral("@CARIKOD"), cariKodu)
        .bindOut(QStringLiteral("@TBORC"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), db::ParamType::Float, 0.0)
        .setTimeout(kCariHareketSuresi)
        .exec();
    CariHareketler h;
    h.satirlar = q.readAll();
    if (!h.satirlar.rows.isEmpty()) {
        h.borc = kurusu(q.output(QStringLiteral("@TBORC")).toDouble());
        h.alacak = kurusu(q.output(QStringLiteral("@TALACAK")).toDouble());
    }
    return h;
}

// Same procedure and parameters as cariHareketleri, but returns the rows as a stream instead of
// reading them all; cariHareketToplamlari takes the totals from that stream.
std::shared_ptr<db::RowStream> cariHareketAkisi(db::Connection& c, const QString& cariKodu)
{
    db::Query q = c.procedure(QStringLiteral("ap_CariHareket"));
    q.bind(QStringLiteral("@CARIKOD"), cariKodu)
        .bindOut(QStringLiteral("@TBORC"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), db::ParamType::Float, 0.0)
        .setTimeout(kCariHareketSuresi);
    return q.execStream();
}

QPair<qint64, qint64> cariHareketToplamlari(const db::RowStream& akis)
{
    // The stream's output map is keyed without the leading '@' that the parameters were bound
    // with.
    const QHash<QString, QVariant> o = akis.outputs();
    return {kurusu(db::Value(o.value(QStringLiteral("TBORC"))).toDouble()),
            kurusu(db::Value(o.value(QStringLiteral("TALACAK"))).toDouble())};
}

// The sign of borc minus alacak picks the label and the amount is always shown positive: 15000 and
// 4000 give 11000 "Borç Bakiye", 4000 and 15000 give 11000 "Alacak Bakiye". A zero difference
// falls to "Alacak Bakiye" with 0.
BakiyeKutusu bakiyeKutusu(qint64 borc, qint64 alacak)
{
    const qint64 fark = borc - alacak;
    if (fark > 0)
        return {fark, QStringLiteral("Borç Bakiye")};
    return {-fark, QStringLiteral("Alacak Bakiye")};
}

db::ResultSet aylikBorc(db::Connection& c, const QString& cariKodu)
{
    // Runs the procedure through a plain EXEC statement with a named placeholder and returns every
    // row it gives.
    db::Query q = c.query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), cariKodu).exec();
    return q.readAll();
}

// The column name is matched case-insensitively. The EBELGE and KARGO columns act only when their
// cell reads exactly "Getir". Any other column opens the invoice only when it lies left of the
// e-document column and the movement type is B or C; everything else is Yok.
HareketEylemi hareketEylemi(const QString& kolon, bool eBelgeninSolunda, const HareketSatiri& s)
{
    if (kolon.compare(QLatin1String("EBELGE"), Qt::CaseInsensitive) == 0)
        return s.ebelge == QLatin1String("Getir") ? HareketEylemi::EBelge : HareketEylemi::Yok;
    if (kolon.compare(QLatin1String("KARGO"), Qt::CaseInsensitive) == 0)
        return s.kargo == QLatin1String("Getir") ? HareketEylemi::Kargo : HareketEylemi::Yok;
    if (eBelgeninSolunda && (s.hareketTuru == QLatin1String("B") || s.hareketTuru == QLatin1String("C")))
        return HareketEylemi::Fatura;
    return HareketEylemi::Yok;
}

QString eBelgeAdresi(const QString& tabanAdres, const QString& musteriId, const QString& uuid, const QString& tip)
{
    // Trailing slashes are stripped so that the joined path has exactly one: a base "x//" gives
    // "x/home/index?MusteriId=…".
    QString taban = tabanAdres;
    while (taban.endsWith(u'/'))
        taban.chop(1);
    return taban + QStringLiteral("/home/index?MusteriId=") + musteriId + QStringLiteral("&uuid=") + uuid
         + QStringLiteral("&Tip=") + tip;
}

// ---------------------------------------------------------------------------------------------
// Statements

namespace {

QList<EkstreSatiri> ekstreSatirlari(const db::ResultSet& rs)
{
    QList<EkstreSatiri> l;
    l.reserve(rs.rows.size());
    // Column positions are looked up once and reused for every row; each row's money cells are
    // turned into kuruş.
    const int tarih = rs.columnIndex(QStringLiteral("TARIH")), belge = rs.columnIndex(QStringLiteral("BELGE_NO")),
              vade = rs.columnIndex(QStringLiteral("VADE_TARIHI")), borc = rs.columnIndex(QStringLiteral("BORC")),
              alacak = rs.columnIndex(QStringLiteral("ALACAK")), bakiye = rs.columnIndex(QStringLiteral("BAKIYE")),
              aciklama = rs.columnIndex(QStringLiteral("ACIKLAMA"));
    for (const auto& r : rs.rows) {
        EkstreSatiri s;
        s.tarih = db::Value(r.value(tarih)).toDate();
        s.vade = db::Value(r.value(vade)).toDate();
        s.belgeNo = db::Value(r.value(belge)).toString();
        s.aciklama = db::Value(r.value(aciklama)).toString();
        s.borc = kurusu(db::Value(r.value(borc)).toDouble());
        s.alacak = kurusu(db::Value(r.value(alacak)).toDouble());
        s.bakiye = kurusu(db::Value(r.value(bakiye)).toDouble());
        l << s;
    }
    return l;
}

} // namespace

// Returns nullopt when the procedure gives no rows. Otherwise the header comes from the
// procedure's output parameters, firmaUnvan from the caller, and the totals and lines in kuruş.
std::optional<Ekstre> cariHareketDokumu(db::Connection& c, const QString& cariKodu, const QString& firmaUnvan)
{
    using db::ParamType;
    db::Query q = c.procedure(QStringLiteral("ap_CariHareketDokumu"));
    q.bind(QStringLiteral("@CARIKOD"), cariKodu)
        .bindOut(QStringLiteral("@TBORC"), ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@CARIISIM"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIADRES"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIL"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIILCE"), ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARITEL"), ParamType::Text, QString())
        .setTimeout(kCariHareketSuresi)
        .exec();
    const db::ResultSet rs = q.readAll();
    if (rs.rows.isEmpty())
        return std::nullopt;
    Ekstre e;
    e.cariKod = cariKodu;
    e.firmaUnvan = firmaUnvan;
    e.cariIsim = q.output(QStringLiteral("@CARIISIM")).toString();
    e.cariAdres = q.output(QStringLiteral("@CARIADRES")).toString();
    e.cariIl = q.output(QStringLiteral("@CARIL")).toString();
    e.cariIlce = q.output(QStringLiteral("@CARIILCE")).toString();
    e.cariTel = q.output(QStringLiteral("@CARITEL")).toString();
    e.toplamBorc = kurusu(q.output(QStringLiteral("@TBORC")).toDouble());
    e.toplamAlacak = kurusu(q.output(QStringLiteral("@TALACAK")).toDouble());
    e.satirlar = ekstreSatirlari(rs);
    return e;
}

std::optional<Ekstre> oncekiSeneDokumu(db::Connection& c, const CariKarti& cari, const QString& firmaUnvan)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), cari.kod).setTimeout(kCariHareketSuresi).exec();
    const db::ResultSet rs = q.readAll();
    // An empty previous year shows a warning to the user as well as returning nullopt.
    if (rs.rows.isEmpty()) {
        common::UyariGoster(kOncekiSeneYok, common::Olumlu);
        return std::nullopt;
    }
    // Totals come from a second procedure and are read by position: first column debit, second
    // credit. Without a row they keep the Ekstre's constructed values.
    db::Query t = c.query(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"));
    t.bind(QStringLiteral("CARIKOD"), cari.kod).exec();
    Ekstre e;
    if (t.next()) {
        e.toplamBorc = kurusu(t.value(0).toDouble());
        e.toplamAlacak = kurusu(t.value(1).toDouble());
    }
    // The header comes from the account card the caller passed, not from the database.
    e.cariKod = cari.kod;
    e.cariIsim = cari.isim;
    e.cariAdres = cari.adres;
    e.cariIl = cari.il;
    e.cariIlce = cari.ilce;
    e.cariTel = cari.tel;
    e.firmaUnvan = firmaUnvan;
    e.satirlar = ekstreSatirlari(rs);
    return e;
}

reports::Rapor ekstreRaporu(const Ekstre& e, const std::function<void(int, int)>& ilerleme)
{
    reports::Rapor r;
    r.ad = QStringLiteral("Cari Hareket ") + e.cariKod;
    r.firmaUnvan = e.firmaUnvan;
    r.bilgiler << reports::BilgiSatiri{QStringLiteral("Kod        : ") + e.cariKod, QStringLiteral("Tel  : ") + e.cariTel}
               << reports::BilgiSatiri{QStringLiteral("Sayın     : ") + e.cariIsim, {}}
               << reports::BilgiSatiri{QStringLiteral("Adres    : ") + e.cariAdres, {}}
               << reports::BilgiSatiri{e.cariIlce + QStringLiteral(" / ") + e.cariIl, {}};
    using reports::Hiza;
    // Document numbers run to fifteen characters; they are never cut.
    r.kolonlar = {{QStringLiteral("Tarih"), 10, Hiza::Sol},       {QStringLiteral("Fiş No"), 19, Hiza::Sol},
                  {QStringLiteral("Açıklama"), 21, Hiza::Sol},    {QStringLiteral("Vade Tarihi"), 10, Hiza::Sol},
                  {QStringLiteral("Borç"), 13, Hiza::Sag},        {QStringLiteral("Alacak"), 13, Hiza::Sag},
                  {QStringLiteral("Bakiye"), 14, Hiza::Sag}};
    const int n = int(e.satirlar.size());
    // Room for one detail row per statement line plus the totals row.
    r.satirlar.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const EkstreSatiri& s = e.satirlar[i];
        r.detay({reports::tarihMetni(s.tarih), s.belgeNo, s.aciklama, reports::tarihMetni(s.vade), kurusMetni(s.borc),
                 kurusMetni(s.alacak), kurusMetni(s.bakiye)});
        // Progress is reported on the first row, every 500th row and the last: with 1200 rows the
        // calls are (1,1200), (501,1200), (1001,1200) and (1200,1200). An empty statement makes no
        // progress call and gets only the totals row.
        if (ilerleme && (i % 500 == 0 || i == n - 1))
            ilerleme(i + 1, n);
    }
    // The last column holds the Ekstre's bakiye(), under the debit and credit totals.
    r.toplam({{}, {}, {}, {}, kurusMetni(e.toplamBorc), kurusMetni(e.toplamAlacak), kurusMetni(e.bakiye())});
    return r;
}

// ---------------------------------------------------------------------------------------------
// Invoice detail

QPair<QString, QString> belgeHareketTipi(const QString& ftirsip)
{
    if (ftirsip == QLatin1String("1"))
        return {QStringLiteral("C"), QStringLiteral("F")};
    if (ftirsip == QLatin1String("2"))
        return {QStringLiteral("G"), QStringLiteral("F")};
    if (ftirsip == QLatin1String("3"))
        return {QStringLiteral("C"), QStringLiteral("I")};
    if (ftirsip == QLatin1String("4"))
        return {QStringLiteral("G"), QStringLiteral("I")};
    return {};
}

QString belgeTipiMetni(int tipi)
{
    // Labels for document types 1 to 5; any other number gives an empty text.
    switch (tipi) {
    case 1: return L("Kapalı");
    case 2: return L("Açık");
    case 3: return L("Muhtelif");
    case 4: return L("İade");
    case 5: return L("Zayi İade");
    default: return {};
    }
}

QVariant FaturaBilgisi::alan(const QString& ad) const
{
    // Reads the field from the header's first row; it is null when no header row exists or the
    // column is unknown.
    return hucre(baslik, 0, ad).variant();
}

qint64 FaturaBilgisi::satirToplami() const
{
    qint64 t = 0;
    // Each line is rounded to kuruş before summing, so the sum can differ by a few kuruş from
    // rounding the total of the unrounded amounts.
    for (int i = 0; i < satirlar.rows.size(); ++i)
        t += kurusu(hucre(satirlar, i, QStringLiteral("NETTUTAR")).toDouble());
    return t;
}

// Three reads: the header, matched on number, account and exact date; the lines; and the extra
// texts. When no header matches, it returns at once with empty lines and extras and without
// setting bulundu.
FaturaBilgisi faturaOku(db::Connection& c, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih)
{
    FaturaBilgisi f;
    db::Query q = c.query(QStringLiteral(
        "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
        "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT \n"
        "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\n"
        "AND FATIRS_NO=:NO AND CARI_KODU=:KOD\n"
        "AND TARIH =:TARIH"));
    q.bind(QStringLiteral("NO"), faturaNo).bind(QStringLiteral("KOD"), cariKodu).bind(QStringLiteral("TARIH"), tarih).exec();
    f.baslik = q.readAll();
    if (f.baslik.rows.isEmpty())
        return f;
    f.bulundu = true;
    // The kind and the branch from the header select both the lines and the extra texts below.
    const QString ftirsip = f.alan(QStringLiteral("FTIRSIP")).toString();
    const int sube = f.alan(QStringLiteral("SUBE_KODU")).toInt();
    const auto [gckod, bgtip] = belgeHareketTipi(ftirsip);

    db::Query s = c.query(QStringLiteral("SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,\n"
                                         "    STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\n"
                                         "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\n"
                                         "STHAR_GCMIK*STHAR_NF AS NETTUTAR\n"
                                         "        FROM TB_STOKSABIT,TBLSTHAR WITH (NOLOCK) \n"
                                         "WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
                                         "AND TBLSTHAR.STHAR_GCKOD = :GCKOD\n"
                                         "AND TBLSTHAR.STHAR_BGTIP = :BGTIP\n"
                                         "AND TBLSTHAR.FISNO = :FATIRS_NO\n"
                                         "AND TBLSTHAR.SUBE_KODU = :SUBEKODU\n"
                                         "AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\n"
                                         "AND TB_STOKSABIT.STOK_KODU = TBLSTHAR.STOK_KODU\n"
                                         "ORDER BY TBLSTHAR.SIRA "));
    // An unknown kind leaves the movement codes unset: no line matches them.
    s.bind(QStringLiteral("FATIRS_NO"), faturaNo)
        .bind(QStringLiteral("FTIRSIP"), ftirsip)
        .bind(QStringLiteral("CARIKOD"), cariKodu)
        .bind(QStringLiteral("SUBEKODU"), sube)
        .bind(QStringLiteral("GCKOD"), gckod.isEmpty() ? bos() : QVariant(gckod))
        .bind(QStringLiteral("BGTIP"), bgtip.isEmpty() ? bos() : QVariant(bgtip))
        .exec();
    f.satirlar = s.readAll();
    // ISK1: the ERP keeps the first line discount scaled down by 100000.
    const int isk = f.satirlar.columnIndex(QStringLiteral("STHAR_SATISK"));
    f.satirlar.columns << QStringLiteral("ISK1");
    for (auto& r : f.satirlar.rows)
        r << QVariant(std::round(db::Value(r.value(isk)).toDouble() * 100000 * 100) / 100);

    // The extra texts are matched on branch, kind, invoice number and account code.
    db::Query e = c.query(QStringLiteral("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK\n"
                                         "WHERE\n"
                                         "  SUBE_KODU=:SUBE_KODU AND\n"
                                         "  FKOD=:FKOD AND\n"
                                         "  FATIRSNO=:FATIRSNO AND\n"
                                         "  CKOD=:CKOD"));
    e.bind(QStringLiteral("SUBE_KODU"), sube)
        .bind(QStringLiteral("FKOD"), ftirsip)
        .bind(QStringLiteral("FATIRSNO"), faturaNo)
        .bind(QStringLiteral("CKOD"), cariKodu)
        .exec();
    f.ekler = e.readAll();
    return f;
}

QString yaziIle(double genelToplam)
{
    // The grand total written in words by the common helper, prefixed "YALNIZ : ".
    return QStringLiteral("YALNIZ : ") + common::SayiyiYaziyaCevir(0, genelToplam);
}

std::optional<QPair<QString, QString>> eBelgeBilgisi(db::Connection& c, const QString& ftirsip, const QString& belgeNo)
{
    // Only kind "1" is looked up; for any other kind, or when the procedure returns no row, there
    // is no result. The pair is (TIP, UUID) from the first row.
    if (ftirsip != QLatin1String("1"))
        return std::nullopt;
    db::Query q = c.query(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"));
    q.bind(QStringLiteral("BELGENO"), belgeNo).exec();
    if (!q.next())
        return std::nullopt;
    return QPair<QString, QString>{q.value(QStringLiteral("TIP")).toString(), q.value(QStringLiteral("UUID")).toString()};
}

reports::Rapor faturaRaporu(const FaturaBilgisi& f, const QString& cariIsim, const QString& firmaUnvan)
{
    // Every header field comes through FaturaBilgisi::alan, so a FaturaBilgisi that was not found
    // gives a report with blank header fields and no lines.
    reports::Rapor r;
    const QString no = f.alan(QStringLiteral("FATIRS_NO")).toString();
    r.ad = QStringLiteral("Fatura ") + no;
    r.firmaUnvan = firmaUnvan;
    r.baslik = belgeHareketTipi(f.alan(QStringLiteral("FTIRSIP")).toString()).second == QLatin1String("I")
                   ? L("İrsaliye")
                   : QStringLiteral("Fatura");
    const QDate tarih = db::Value(f.alan(QStringLiteral("TARIH"))).toDate();
    r.bilgiler << reports::BilgiSatiri{QStringLiteral("Numara : ") + no, QStringLiteral("Tarih : ") + reports::tarihMetni(tarih)}
               << reports::BilgiSatiri{QStringLiteral("Cari Kod : ") + f.alan(QStringLiteral("CARI_KODU")).toString(),
                                       L("Koşul Kodu : ") + f.alan(QStringLiteral("KOSULKODU")).toString()}
               << reports::BilgiSatiri{L("Cari İsim : ") + cariIsim, {}}
               << reports::BilgiSatiri{QStringLiteral("Adres : ") + f.alan(QStringLiteral("ADRES1")).toString() + QStringLiteral(" ")
                                           + f.alan(QStringLiteral("ILCE")).toString() + QStringLiteral(" / ")
                                           + f.alan(QStringLiteral("IL")).toString(),
                                       {}};
    using reports::Hiza;
    r.kolonlar = {{QStringLiteral("Stok Kodu"), 14, Hiza::Sol}, {L("Stok Adı"), 26, Hiza::Sol},
                  {QStringLiteral("Miktar"), 7, Hiza::Sag},     {L("Brüt Fiyat"), 11, Hiza::Sag},
                  {L("1.İsk."), 7, Hiza::Sag},                  {L("2.İsk."), 7, Hiza::Sag},
                  {QStringLiteral("Net Fiyat"), 11, Hiza::Sag}, {QStringLiteral("Net Tutar"), 12, Hiza::Sag}};
    // Turkish number format: a quantity of 3 prints "3", a discount of 12.5 prints "12,50".
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (int i = 0; i < f.satirlar.rows.size(); ++i) {
        auto v = [&](const char* ad) { return hucre(f.satirlar, i, QString::fromLatin1(ad)); };
        r.detay({v("STOK_KODU").toString(), v("STOK_ADI").toString(), tr.toString(v("STHAR_GCMIK").toDouble(), 'f', 0),
                 kurusMetni(kurusu(v("STHAR_BF").toDouble())), tr.toString(v("ISK1").toDouble(), 'f', 2),
                 tr.toString(v("STHAR_SATISK2").toDouble(), 'f', 2), kurusMetni(kurusu(v("STHAR_NF").toDouble())),
                 kurusMetni(kurusu(v("NETTUTAR").toDouble()))});
    }
    // Header amounts are rounded to kuruş before printing, the same as the line amounts.
    auto para = [&](const char* ad) { return kurusMetni(kurusu(f.alan(QString::fromLatin1(ad)).toDouble())); };
    r.toplam({{}, {}, {}, {}, {}, {}, L("Toplam Tutar"), para("BRUTTUTAR")});
    r.kapanis << L("Satır İskontosu : ") + para("SAT_ISKT") << L("Genel İskonto 1 : ") + para("GEN_ISK1T")
              << L("Genel İskonto 2 : ") + para("GEN_ISK2T") << L("Genel İskonto 3 : ") + para("GEN_ISK3T")
              << QStringLiteral("Ara Toplam : ") + para("ARATOPLAM") << QStringLiteral("Toplam KDV : ") + para("KDV")
              << QStringLiteral("Genel Toplam : ") + para("GENELTOPLAM")
              << yaziIle(f.alan(QStringLiteral("GENELTOPLAM")).toDouble());
    return r;
}

// ---------------------------------------------------------------------------------------------
// Stock movements

QList<YilSecenegi> stokYillari(db::Connection& c)
{
    // Newest year first, so the first entry is the latest company year.
    db::Query q = c.query(QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC"));
    q.exec();
    QList<YilSecenegi> l;
    while (q.next())
        l << YilSecenegi{q.value(QStringLiteral("SIRKET")).toString(), q.value(QStringLiteral("YIL")).toInt()};
    return l;
}

QString oncekiKod(db::Connection& c, const QString& stokKodu)
{
    db::Query q = c.query(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"));
    q.bind(QStringLiteral("STKODU"), stokKodu).exec();
    // Returns the trimmed previous code, or an empty text when the stock code has no row.
    return q.next() ? q.value(QStringLiteral("ONCEKI_KOD")).toString().trimmed() : QString();
}

QStringList ayniCariler(db::Connection& c, const QString& ayniCari, const QString& cariKodu)
{
    // Accounts that share the given AYNICARI value; an empty value matches nothing in the
    // statement.
    db::Query q = c.query(QStringLiteral("SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI"));
    q.bind(QStringLiteral("AYNICARI"), ayniCari).exec();
    QStringList l;
    while (q.next())
        l << q.value(QStringLiteral("CARI_KOD")).toString();
    // The list is never empty: when no account shares the value, only the given account code is
    // used. The given code is in the result only when the statement returns it or nothing was
    // found.
    if (l.isEmpty())
        l << cariKodu;
    return l;
}

namespace {
// An empty salesman code is passed as an unset string-typed value, any other code as given.
QVariant plasiyerParametresi(const QString& kod)
{
    return kod.isEmpty() ? bos() : QVariant(kod);
}
} // namespace

db::ResultSet cariStokHareketleri(db::Connection& c, const QString& stokKodu, const QString& cariKodu,
                                  const QString& sirket, const QString& cariPlasiyerKodu)
{
    // The sirket text is passed as the procedure's YIL argument.
    db::Query q = c.query(QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU"));
    q.bind(QStringLiteral("STOKKODU"), stokKodu)
        .bind(QStringLiteral("CARIKOD"), cariKodu)
        .bind(QStringLiteral("YIL"), sirket)
        .bind(QStringLiteral("PLASIYERKODU"), plasiyerParametresi(cariPlasiyerKodu))
        .exec();
    return q.readAll();
}

db::ResultSet stokHareketleri(db::Connection& c, const QString& stokKodu, const QString& sirket,
                              const QString& cariPlasiyerKodu)
{
    // Same as cariStokHareketleri without an account; the branch argument is always 0.
    db::Query q = c.query(QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"));
    q.bind(QStringLiteral("STOKKODU"), stokKodu)
        .bind(QStringLiteral("SUBEKODU"), 0)
        .bind(QStringLiteral("YIL"), sirket)
        .bind(QStringLiteral("PLASIYERKODU"), plasiyerParametresi(cariPlasiyerKodu))
        .exec();
    return q.readAll();
}

} // namespace accounts
