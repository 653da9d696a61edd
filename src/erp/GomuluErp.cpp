/*
 * Implements the ERP interfaces directly on the company database connection. The kernel needs an
 * open connection, a company opens only for a branch with a TBLSFATUPRM row, and documents,
 * queries and printers made from it stop working once it is closed or the connection drops. A
 * document collects header and lines in memory and prices them from stock cards and condition
 * rows. Save writes orders to TBLSIPAMAS/TBLSIPATRA or dispatch notes to TBLFATUIRS/TBLSTHAR, and
 * each dispatch line raises its order line's delivered quantity. Numbers come from per-kind,
 * per-series TBLBELGENO counters, and database errors become ErpHatasi.
 */
#include "erp/GomuluErp.h"

#include "db/Connection.h"
#include "erp/BelgeVerisi.h"
#include "reports/Rapor.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace erp {

// Optional hook run with the normalised series inside the drawing transaction. It runs after the
// counter row has been raised or created and before its value is read, and is skipped when empty.
std::function<void(const QString& seri)> numaraCekilirken;

namespace {

// Every document number is exactly this long: the series followed by its counter padded with
// zeros.
constexpr int kNumaraUzunlugu = 15;

// Rounds half away from zero at the given decimals: yuvarla(2.3456, 2) scales to 234.56, rounds to
// 235 and gives 2.35.
double yuvarla(double v, int basamak)
{
    const double k = std::pow(10.0, basamak);
    return std::round(v * k) / k;
}

// A database failure keeps the driver's text, under a Turkish lead.
[[noreturn]] void veritabaniHatasi(const db::DbError& e)
{
    throw ErpHatasi(QStringLiteral("Veritabanı hatası: %1").arg(e.message()));
}

// The ERP code of a document kind and the table of its headers.
struct TipBilgisi {
    QString ftirsip;
    QString tablo;
};

// Only customer orders and dispatch notes are supported; any other kind throws, which the document
// constructor relies on.
TipBilgisi tipBilgisi(int tip)
{
    switch (tip) {
    case btMusteriSiparisi:
        return {QStringLiteral("6"), QStringLiteral("TBLSIPAMAS")};
    case btIrsaliye:
        return {QStringLiteral("3"), QStringLiteral("TBLFATUIRS")};
    default:
        throw ErpHatasi(QStringLiteral("Desteklenmeyen belge tipi: %1").arg(tip));
    }
}

bool belgeVar(db::Connection& c, int tip, const QString& no)
{
    const TipBilgisi t = tipBilgisi(tip);
    // The table name comes only from tipBilgisi; the kind code and the number are bound.
    db::Query q = c.query(QStringLiteral("SELECT COUNT(*) AS ADET FROM %1 WHERE FTIRSIP = :FTIRSIP AND FATIRS_NO = :NO")
                              .arg(t.tablo));
    q.bind(QStringLiteral("FTIRSIP"), t.ftirsip).bind(QStringLiteral("NO"), no).exec();
    return q.next() && q.value(0).toInt() > 0;
}

// The counter is padded to the room the series leaves: series "A" and 42 give "A", twelve zeros
// and 42, fifteen characters in all.
QString numaraMetni(const QString& seri, qlonglong sayi)
{
    return seri + QStringLiteral("%1").arg(sayi, kNumaraUzunlugu - seri.size(), 10, QChar(u'0'));
}

// The next number of a series: the counter row is raised first, which takes the write lock,
// so two workstations drawing at once wait for each other instead of sharing a number.
QString yeniNumara(db::Connection& c, int tip, const QString& seriHam)
{
    // Trimmed and upper-cased, so " a" and "A" draw from the same counter.
    const QString seri = seriHam.trimmed().toUpper();
    if (seri.isEmpty())
        throw ErpHatasi(QStringLiteral("Belge serisi boş olamaz"));
    // A series of fifteen characters or more would leave no room for digits.
    if (seri.size() >= kNumaraUzunlugu)
        throw ErpHatasi(QStringLiteral("Belge serisi çok uzun: %1").arg(seri));
    const TipBilgisi t = tipBilgisi(tip);
    try {
        db::Transaction tx(c);
        const QVariantMap anahtar{{QStringLiteral("TIP"), tip}, {QStringLiteral("SERI"), seri}};
        const QString artir = QStringLiteral(
            "UPDATE TBLBELGENO SET SON_NO = SON_NO + 1 WHERE BELGE_TIPI = :TIP AND SERI = :SERI");
        // No changed row means this kind and series have no counter yet.
        if (c.execute(artir, anahtar) == 0) {
            // A new series continues after the highest number the documents already carry.
            qlonglong enBuyuk = 0;
            db::Query q = c.query(QStringLiteral("SELECT FATIRS_NO FROM %1 WHERE FTIRSIP = :FTIRSIP AND FATIRS_NO LIKE :ONEK")
                                      .arg(t.tablo));
            q.bind(QStringLiteral("FTIRSIP"), t.ftirsip).bind(QStringLiteral("ONEK"), seri + QLatin1Char('%')).exec();
            while (q.next()) {
                const QString no = q.value(0).toString();
                // LIKE also matches longer series. For series "A", a number made of "AB" and
                // thirteen digits is found, but its tail after "A" does not parse as a number, so
                // it is skipped; numbers of another length are skipped too.
                if (no.size() != kNumaraUzunlugu || !no.startsWith(seri, Qt::CaseInsensitive))
                    continue;
                bool ok = false;
                const qlonglong n = no.mid(seri.size()).toLongLong(&ok);
                if (ok && n > enBuyuk)
                    enBuyuk = n;
            }
            // The new row already holds the number to use because the UPDATE raised nothing: when
            // "A…41" is the highest number, the counter starts at 42.
            c.execute(QStringLiteral("INSERT INTO TBLBELGENO(BELGE_TIPI, SERI, SON_NO) VALUES (:TIP, :SERI, :NO)"),
                      {{QStringLiteral("TIP"), tip}, {QStringLiteral("SERI"), seri}, {QStringLiteral("NO"), enBuyuk + 1}});
        }
        if (numaraCekilirken)
            numaraCekilirken(seri);
        qlonglong sayi = 0;
        // Each pass reads the counter, checks that it still fits, and accepts it only when no
        // saved document of this kind already carries that number. Otherwise the counter is raised
        // and read again, so a hand-typed 42 makes this draw 43.
        for (;;) {
            db::Query q = c.query(QStringLiteral("SELECT SON_NO FROM TBLBELGENO WHERE BELGE_TIPI = :TIP AND SERI = :SERI"));
            q.bind(QStringLiteral("TIP"), tip).bind(QStringLiteral("SERI"), seri).exec();
            if (!q.next())
                throw ErpHatasi(QStringLiteral("Numara sayacı okunamadı: %1").arg(seri));
            sayi = q.value(0).toLongLong();
            // The digits must fit the room the series leaves: series "A" allows 14 digits, so a
            // counter of 100000000000000 throws.
            if (QString::number(sayi).size() > kNumaraUzunlugu - seri.size())
                throw ErpHatasi(QStringLiteral("%1 serisinin numaraları tükendi").arg(seri));
            // Numbers typed by hand may already be taken.
            if (!belgeVar(c, tip, numaraMetni(seri, sayi)))
                break;
            c.execute(artir, anahtar);
        }
        // Committed only once a free number has been found, so the raised counter and the returned
        // number belong together.
        tx.commit();
        return numaraMetni(seri, sayi);
    } catch (const db::DbError& e) {
        // veritabaniHatasi never returns, so no value is needed after it.
        veritabaniHatasi(e);
    }
}

// --------------------------------------------------------------------------------------------

class GomuluSirket : public ISirket {
public:
    // Holds a reference to the kernel's connection, which must outlive the company.
    GomuluSirket(db::Connection& c, int sube, QString kullanici) : m_c(c), m_sube(sube), m_kullanici(std::move(kullanici)) {}
    int SubeKodu() const override { return m_sube; }
    // Closing only clears the flag; any later database access through baglanti throws.
    void Close() override { m_acik = false; }

    // Every database use by documents, queries and printers goes through here. A closed company or
    // a lost connection therefore fails with a readable ErpHatasi before any query is made.
    db::Connection& baglanti()
    {
        if (!m_acik)
            throw ErpHatasi(QStringLiteral("Şirket kapalı"));
        if (!m_c.isOpen())
            throw ErpHatasi(QStringLiteral("Şirket veritabanına bağlantı yok"));
        return m_c;
    }
    const QString& kullanici() const { return m_kullanici; }

private:
    db::Connection& m_c;
    int m_sube;
    QString m_kullanici;
    bool m_acik = true;
};

GomuluSirket& gomuluSirket(ISirket& s)
{
    // A company opened by another implementation is refused here instead of being used.
    auto* g = dynamic_cast<GomuluSirket*>(&s);
    if (!g)
        throw ErpHatasi(QStringLiteral("Şirket bu ERP uygulamasına ait değil"));
    return *g;
}

// What the product card says about a line.
struct StokKarti {
    QString kod;
    QString marka;
    double listeFiyati = 0;
    double kdv = 0;
};

class GomuluBelge : public IBelge {
public:
    GomuluBelge(GomuluSirket& sirket, int tip, QString varsayilanSeri)
        : m_sirket(sirket), m_tip(tip), m_varsayilanSeri(std::move(varsayilanSeri))
    {
        // Called only for its check, so an unsupported kind throws when the document is made
        // rather than at save.
        tipBilgisi(tip);
    }

    int Tipi() const override { return m_tip; }
    // The mode is ignored; the flag only lets Save run.
    void Prepare(int) override { m_hazir = true; }
    IBelgeUst& Header() override { return m_ust; }

    IFatKalem& NewLine(const QString& stokKodu) override
    {
        // The stock card is read first, so an unknown or blank code throws before anything is
        // added.
        const StokKarti kart = stokKarti(stokKodu);
        // The line keeps the code as the card stores it and starts with the card's VAT rate.
        auto kalem = std::make_unique<FatKalemVerisi>(kart.kod);
        kalem->VatRate(kart.kdv);
        // m_kartlar stays parallel to m_kalemler: index i of each belongs to the same line.
        m_kartlar.push_back(kart);
        m_kalemler.push_back(std::move(kalem));
        // Lines are held by unique_ptr, so this reference stays valid as later lines grow the
        // vector.
        return *m_kalemler.back();
    }

    int LineCount() const override { return int(m_kalemler.size()); }

    // Lines are counted from 0 here, unlike the 1-based numbered header fields. The view carries
    // the list price, no condition code, zero days and the document date as due date.
    KalemGorunumu LineAt(int sira) override
    {
        const StokKarti& kart = m_kartlar.at(kalemSirasi(sira));
        KalemGorunumu g;
        g.ErpPrice = kart.listeFiyati;
        g.DueDate = belgeTarihi();
        return g;
    }

    KalemGorunumu ConditionLineAt(int sira) override
    {
        const StokKarti& kart = m_kartlar.at(kalemSirasi(sira));
        // Allowed only after UseCondition1 and UseCondition2; NoCondition(true) clears this again.
        if (!m_kosulModu)
            throw ErpHatasi(QStringLiteral("Koşul uygulanmayan belgede koşullu kalem istenemez"));
        KalemGorunumu g;
        g.ErpCode = m_kosulKodu;
        g.ErpPrice = kart.listeFiyati;
        g.PaymentDays = m_cariVadeGunu;
        if (!m_kosulKodu.isEmpty()) {
            // The brand's own row wins over the condition's row for every brand ('').
            try {
                // When the card has no brand, both passes look up the '' row; without any row, the
                // list price and the customer's days stand.
                for (const QString& marka : {kart.marka, QStringLiteral("")}) {
                    db::Query q = baglanti().query(QStringLiteral(
                        "SELECT ISK_ORANI, VADE_GUNU FROM TB_KOSUL WHERE KOSUL_KODU = :KOSUL AND MARKA = :MARKA"));
                    q.bind(QStringLiteral("KOSUL"), m_kosulKodu).bind(QStringLiteral("MARKA"), marka).exec();
                    if (q.next()) {
                        // The rate is a percentage off the list price: a list price of 200 with
                        // ISK_ORANI 12.5 gives 200 × 0.875 = 175.
                        g.ErpPrice = yuvarla(kart.listeFiyati * (1.0 - q.value(0).toDouble() / 100.0), 4);
                        // A row with zero or negative days keeps the customer's payment days.
                        if (q.value(1).toInt() > 0)
                            g.PaymentDays = q.value(1).toInt();
                        break;
                    }
                }
            } catch (const db::DbError& e) {
                veritabaniHatasi(e);
            }
        }
        // The due date counts from the document date: 30 days after HeaderDate(1), or after today
        // when that date is unset.
        g.DueDate = belgeTarihi().addDays(g.PaymentDays);
        return g;
    }

    void UseCondition1() override
    {
        // The header's customer must be set before this call; the condition comes from that
        // customer's card.
        const QString cari = m_ust.CustomerCode().trimmed();
        if (cari.isEmpty())
            throw ErpHatasi(QStringLiteral("Koşul için cari kodu gerekli"));
        try {
            db::Query q = baglanti().query(
                QStringLiteral("SELECT KOSUL_KODU, VADE_GUNU FROM tb_carisabit WHERE cari_kod = :CARI"));
            q.bind(QStringLiteral("CARI"), cari).exec();
            if (!q.next())
                throw ErpHatasi(QStringLiteral("Cari kartı bulunamadı: %1").arg(cari));
            // A blank condition code is kept empty, which makes ConditionLineAt return plain list
            // prices.
            m_kosulKodu = q.value(0).toString().trimmed();
            m_cariVadeGunu = q.value(1).toInt();
        } catch (const db::DbError& e) {
            veritabaniHatasi(e);
        }
        // Set only after a successful read, so UseCondition2 still throws when this step failed.
        m_kosul1 = true;
    }

    void UseCondition2() override
    {
        if (!m_kosul1)
            throw ErpHatasi(QStringLiteral("Koşulun ikinci adımı birinciden önce çağrıldı"));
        m_kosulModu = true;
    }

    void NoCondition(bool kosulsuz) override
    {
        // NoCondition(false) changes nothing.
        if (kosulsuz) {
            m_kosul1 = m_kosulModu = false;
            m_kosulKodu.clear();
        }
    }

    // Draws a number on its own, apart from Save; the header's number is not set by it.
    QString NewNumber(const QString& seri) override { return yeniNumara(baglanti(), m_tip, seri); }

    void Save() override
    {
        // A document saves once; a second Save throws and names the saved number.
        if (m_kaydedildi)
            throw ErpHatasi(QStringLiteral("Belge zaten kaydedildi: %1").arg(m_ust.DocumentNumber()));
        if (!m_hazir)
            throw ErpHatasi(QStringLiteral("Belge hazırlanmadan kaydedilemez"));
        const QString cari = m_ust.CustomerCode().trimmed();
        if (cari.isEmpty())
            throw ErpHatasi(QStringLiteral("Cari kodu boş olamaz"));
        if (m_kalemler.empty())
            throw ErpHatasi(QStringLiteral("Belgede kalem bulunmuyor"));
        // !(q > 0) also rejects NaN quantities.
        for (const auto& k : m_kalemler)
            if (!(k->Quantity() > 0))
                throw ErpHatasi(QStringLiteral("Miktar sıfırdan büyük olmalı: %1").arg(k->StockCode()));

        // All checks above run before the database is touched.
        db::Connection& c = baglanti();
        try {
            db::Transaction tx(c);
            db::Query q = c.query(QStringLiteral("SELECT cari_kod FROM tb_carisabit WHERE cari_kod = :CARI"));
            q.bind(QStringLiteral("CARI"), cari).exec();
            if (!q.next())
                throw ErpHatasi(QStringLiteral("Cari kartı bulunamadı: %1").arg(cari));
            // The code is written as the card stores it, not as typed on the header.
            const QString cariKart = q.value(0).toString();

            QString no = m_ust.DocumentNumber().trimmed();
            // A blank header number is drawn from the default series given at construction.
            if (no.isEmpty())
                no = yeniNumara(c, m_tip, m_varsayilanSeri);
            // Hand-typed numbers must have exactly fifteen characters, the length drawn numbers
            // have.
            if (no.size() != kNumaraUzunlugu)
                throw ErpHatasi(QStringLiteral("Belge numarası %1 karakter olmalı: %2").arg(kNumaraUzunlugu).arg(no));
            // A number already carried by a saved document of this kind is refused.
            if (belgeVar(c, m_tip, no))
                throw ErpHatasi(QStringLiteral("%1 numaralı belge zaten kayıtlı").arg(no));

            if (m_tip == btMusteriSiparisi)
                siparisYaz(c, no, cariKart);
            else
                irsaliyeYaz(c, no, cariKart);
            tx.commit();
            // The number goes into the header only after commit, so callers read the number
            // actually saved.
            m_ust.DocumentNumber(no);
            m_kaydedildi = true;
        } catch (const db::DbError& e) {
            veritabaniHatasi(e);
        }
    }

private:
    db::Connection& baglanti() { return m_sirket.baglanti(); }

    std::size_t kalemSirasi(int sira) const
    {
        // Out-of-range positions throw ErpHatasi before the vector's own at() check is reached.
        if (sira < 0 || sira >= int(m_kalemler.size()))
            throw ErpHatasi(QStringLiteral("Kalem bulunamadı: sıra %1").arg(sira));
        return std::size_t(sira);
    }

    QDate belgeTarihi() const
    {
        // An unset first header date means today; belgeZamani below does the same with the current
        // time.
        const QDateTime t = m_ust.HeaderDate(1);
        return t.isValid() ? t.date() : QDate::currentDate();
    }
    QDateTime belgeZamani() const
    {
        const QDateTime t = m_ust.HeaderDate(1);
        return t.isValid() ? t : QDateTime::currentDateTime();
    }

    StokKarti stokKarti(const QString& stokKodu)
    {
        // The code is trimmed before lookup, and a blank code throws before any query runs.
        const QString kod = stokKodu.trimmed();
        if (kod.isEmpty())
            throw ErpHatasi(QStringLiteral("Stok kodu boş olamaz"));
        try {
            db::Query q = baglanti().query(QStringLiteral(
                "SELECT STOK_KODU, MARKA, LISTE_FIAT, KDV_ORANI FROM TB_STOKSABIT WHERE STOK_KODU = :STOK"));
            q.bind(QStringLiteral("STOK"), kod).exec();
            if (!q.next())
                throw ErpHatasi(QStringLiteral("Stok kartı bulunamadı: %1").arg(kod));
            // Columns are read in SELECT order: code, brand, list price, VAT rate.
            return {q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()};
        } catch (const db::DbError& e) {
            veritabaniHatasi(e);
        }
    }

    // Prices of a line: the written gross price, else the ERP's price; the net price after the
    // six discounts in turn unless it was given.
    struct Tutarlar {
        double brut = 0, net = 0;
    };
    static Tutarlar tutarlar(const IFatKalem& k)
    {
        Tutarlar t;
        // Gross 0 falls back to the ERP price, and a given net price above 0 skips the discounts.
        // Otherwise a gross of 100 with discounts 10 and 5 gives 100 × 0.9 × 0.95 = 85.5.
        t.brut = k.GrossPrice() > 0 ? k.GrossPrice() : k.ErpPrice();
        if (k.NetPrice() > 0) {
            t.net = k.NetPrice();
        } else {
            double net = t.brut;
            for (int i = 1; i <= 6; ++i)
                net *= 1.0 - k.Discount(i) / 100.0;
            t.net = yuvarla(net, 4);
        }
        return t;
    }

    struct Toplamlar {
        double brut = 0, iskonto = 0, kdv = 0, genel = 0;
    };
    Toplamlar toplamlar() const
    {
        Toplamlar t;
        double net = 0;
        for (const auto& k : m_kalemler) {
            const Tutarlar f = tutarlar(*k);
            const double tutar = f.net * k->Quantity();
            t.brut += f.brut * k->Quantity();
            net += tutar;
            // Each line's amount is net price × quantity. Without VAT included, 171 at 20% adds
            // 34.2 of VAT; with VAT included, 120 at 20% holds 120 − 100 = 20.
            t.kdv += m_ust.VatIncluded() ? tutar - tutar / (1.0 + k->VatRate() / 100.0) : tutar * k->VatRate() / 100.0;
        }
        t.brut = yuvarla(t.brut, 2);
        t.kdv = yuvarla(t.kdv, 2);
        net = yuvarla(net, 2);
        // The discount is gross minus net after both are rounded to two places, so the shown
        // totals agree with each other.
        t.iskonto = yuvarla(t.brut - net, 2);
        // With VAT excluded, a net of 171 plus 34.2 VAT gives 205.2 before freight; with VAT
        // included, the total is the net plus freight.
        t.genel = yuvarla((m_ust.VatIncluded() ? net : net + t.kdv) + m_ust.FreightAmount(), 2);
        return t;
    }

    // Empty text is stored as NULL.
    QVariant bosIseNull(const QString& s) const { return s.isEmpty() ? QVariant() : QVariant(s); }

    void ekYaz(db::Connection& c, const QString& fkod, const QString& no, const QString& cari)
    {
        QVariantMap p{{QStringLiteral("SUBE"), m_sirket.SubeKodu()},
                      {QStringLiteral("FKOD"), fkod},
                      {QStringLiteral("NO"), no},
                      {QStringLiteral("CARI"), cari}};
        QStringList kolonlar, degerler;
        // Column names and placeholders are built in one loop, so ACIK1..ACIK14 line up with their
        // values.
        for (int i = 1; i <= 14; ++i) {
            kolonlar << QStringLiteral("ACIK%1").arg(i);
            degerler << QStringLiteral(":ACIK%1").arg(i);
            p.insert(QStringLiteral("ACIK%1").arg(i), m_ust.ACIK(i));
        }
        // The column list is spliced from fixed names only; all values are bound.
        c.execute(QStringLiteral("INSERT INTO TBLFATUEK(SUBE_KODU, FKOD, FATIRSNO, CKOD, %1) VALUES (:SUBE, :FKOD, :NO, :CARI, %2)")
                      .arg(kolonlar.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", "))),
                  p);
    }

    // Bindings shared by the order and dispatch line inserts; sira is the 1-based line position.
    QVariantMap ortakKalem(const IFatKalem& k, const QString& no, const QString& cari, int sira) const
    {
        const Tutarlar f = tutarlar(k);
        return {{QStringLiteral("NO"), no},
                {QStringLiteral("CARI"), cari},
                {QStringLiteral("STOK"), k.StockCode()},
                {QStringLiteral("SIRA"), sira},
                {QStringLiteral("TARIH"), belgeZamani()},
                {QStringLiteral("MIKTAR"), k.Quantity()},
                {QStringLiteral("BF"), f.brut},
                {QStringLiteral("NF"), f.net},
                // The ERP keeps the first discount divided by 100000.
                {QStringLiteral("ISK1"), k.Discount(1) / 100000.0},
                {QStringLiteral("ISK2"), k.Discount(2)},
                {QStringLiteral("ISK3"), k.Discount(3)},
                {QStringLiteral("ISK4"), k.Discount(4)},
                {QStringLiteral("ISK5"), k.Discount(5)},
                {QStringLiteral("ISK6"), k.Discount(6)},
                {QStringLiteral("KDV"), k.VatRate()},
                {QStringLiteral("SUBE"), m_sirket.SubeKodu()},
                {QStringLiteral("DEPO"), k.WarehouseCode()},
                {QStringLiteral("ODEGUN"), k.PaymentDays()},
                {QStringLiteral("PLASIYER"), bosIseNull(m_ust.RepCode())},
                {QStringLiteral("NOT"), bosIseNull(k.Note())}};
    }

    void siparisYaz(db::Connection& c, const QString& no, const QString& cari)
    {
        const Toplamlar t = toplamlar();
        // The header's condition code is stored only after UseCondition2, and NULL otherwise.
        c.execute(QStringLiteral(
                      "INSERT INTO TBLSIPAMAS(FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, SUBE_KODU, ACIKLAMA, PLA_KODU, "
                      "KOSULKODU, PROJE_KODU, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, KDV_DAHILMI, KAYITYAPANKUL) "
                      "VALUES (:NO, '6', :CARI, :TARIH, 2, :SUBE, :ACIKLAMA, :PLASIYER, :KOSUL, :PROJE, :BRUT, :ISKONTO, "
                      ":KDV, :GENEL, :KDVDAHIL, :KULLANICI)"),
                  {{QStringLiteral("NO"), no},
                   {QStringLiteral("CARI"), cari},
                   {QStringLiteral("TARIH"), belgeZamani()},
                   {QStringLiteral("SUBE"), m_sirket.SubeKodu()},
                   {QStringLiteral("ACIKLAMA"), bosIseNull(m_ust.SourceOrderNo())},
                   {QStringLiteral("PLASIYER"), bosIseNull(m_ust.RepCode())},
                   {QStringLiteral("KOSUL"), m_kosulModu ? bosIseNull(m_kosulKodu) : QVariant()},
                   {QStringLiteral("PROJE"), bosIseNull(m_ust.ProjectCode())},
                   {QStringLiteral("BRUT"), t.brut},
                   {QStringLiteral("ISKONTO"), t.iskonto},
                   {QStringLiteral("KDV"), t.kdv},
                   {QStringLiteral("GENEL"), t.genel},
                   {QStringLiteral("KDVDAHIL"), m_ust.VatIncluded() ? QStringLiteral("E") : QStringLiteral("H")},
                   {QStringLiteral("KULLANICI"), bosIseNull(m_sirket.kullanici())}});
        // The extra fields carry kind code "6", the code tipBilgisi gives for orders.
        ekYaz(c, QStringLiteral("6"), no, cari);
        const QString sql = QStringLiteral(
            "INSERT INTO TBLSIPATRA(FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD, STOK_KODU, STRA_SIPKONT, "
            "STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK, STHAR_GCKOD, STHAR_HTUR, STHAR_BF, STHAR_NF, STHAR_SATISK, "
            "STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_KDV, SUBE_KODU, DEPO_KODU, "
            "KOSULKODU, EKALAN1, VADE_TARIHI, STHAR_ODEGUN, PLASIYER_KODU) "
            "VALUES (:NO, '6', :CARI, :CARI2, :STOK, :SIRA, :TARIH, :TESLIM, :MIKTAR, 'C', 'H', :BF, :NF, :ISK1, :ISK2, "
            ":ISK3, :ISK4, :ISK5, :ISK6, :KDV, :SUBE, :DEPO, :KOSUL, :NOT, :VADE, :ODEGUN, :PLASIYER)");
        // The delivery date is HeaderDate(2), or the document time when that is unset.
        const QDateTime teslim = m_ust.HeaderDate(2).isValid() ? m_ust.HeaderDate(2) : belgeZamani();
        int sira = 0;
        for (const auto& k : m_kalemler) {
            // The line position becomes STRA_SIPKONT, the counter a dispatch line later gives as
            // LineOrderCounter to deliver against this line.
            QVariantMap p = ortakKalem(*k, no, cari, ++sira);
            p.insert(QStringLiteral("CARI2"), cari);
            p.insert(QStringLiteral("TESLIM"), teslim);
            // Each line stores its own ErpCode as its condition code, NULL when empty.
            p.insert(QStringLiteral("KOSUL"), bosIseNull(k->ErpCode()));
            // An unset due date is stored as NULL.
            p.insert(QStringLiteral("VADE"), k->DueDate().isValid() ? QVariant(k->DueDate()) : QVariant());
            c.execute(sql, p);
        }
    }

    void irsaliyeYaz(db::Connection& c, const QString& no, const QString& cari)
    {
        const Toplamlar t = toplamlar();
        // The dispatch header also records how many lines it has.
        c.execute(QStringLiteral(
                      "INSERT INTO TBLFATUIRS(FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, SUBE_KODU, TIPI, KDV, BRUTTUTAR, "
                      "SAT_ISKT, GENELTOPLAM, FATKALEM_ADEDI, KDV_DAHILMI, PLA_KODU, KOSULKODU, PROJE_KODU) "
                      "VALUES (:NO, '3', :CARI, :TARIH, :SUBE, 2, :KDV, :BRUT, :ISKONTO, :GENEL, :ADET, :KDVDAHIL, "
                      ":PLASIYER, :KOSUL, :PROJE)"),
                  {{QStringLiteral("NO"), no},
                   {QStringLiteral("CARI"), cari},
                   {QStringLiteral("TARIH"), belgeZamani()},
                   {QStringLiteral("SUBE"), m_sirket.SubeKodu()},
                   {QStringLiteral("KDV"), t.kdv},
                   {QStringLiteral("BRUT"), t.brut},
                   {QStringLiteral("ISKONTO"), t.iskonto},
                   {QStringLiteral("GENEL"), t.genel},
                   {QStringLiteral("ADET"), int(m_kalemler.size())},
                   {QStringLiteral("KDVDAHIL"), m_ust.VatIncluded() ? QStringLiteral("E") : QStringLiteral("H")},
                   {QStringLiteral("PLASIYER"), bosIseNull(m_ust.RepCode())},
                   {QStringLiteral("KOSUL"), m_kosulModu ? bosIseNull(m_kosulKodu) : QVariant()},
                   {QStringLiteral("PROJE"), bosIseNull(m_ust.ProjectCode())}});
        // The extra fields carry kind code "3", the dispatch note's code.
        ekYaz(c, QStringLiteral("3"), no, cari);
        const QString sql = QStringLiteral(
            "INSERT INTO TBLSTHAR(STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, STHAR_HTUR, "
            "STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_SATISK, "
            "STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_KDV, STHAR_SIPNUM, "
            "STRA_SIPKONT, STHAR_ODEGUN, PLASIYER_KODU, IRSALIYE_NO, IRSALIYE_TARIH, EKALAN) "
            "VALUES (:STOK, :NO, :TARIH, '3', 'C', 'I', 'H', :CARI, :CARI2, :SUBE, :DEPO, :SIRA, :MIKTAR, :BF, :NF, "
            ":ISK1, :ISK2, :ISK3, :ISK4, :ISK5, :ISK6, :KDV, :SIPNUM, :SIPKONT, :ODEGUN, :PLASIYER, :NO2, :TARIH2, :NOT)");
        // The delivered quantity of the order line the note names rises by what ships, never
        // past what was ordered and never on a closed line. The condition sits in the update
        // itself: a second workstation that read the same open balance finds nothing to raise.
        const QString teslimEt = QStringLiteral(
            "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR "
            "WHERE STHAR_FTIRSIP = '6' AND FISNO = :SIPNO AND STRA_SIPKONT = :SIPKONT AND STHAR_ACIKLAMA = :CARI "
            "AND STHAR_HTUR = 'H' AND FIRMA_DOVTUT + :MIKTAR2 <= STHAR_GCMIK + 0.000001");
        // Each line is inserted first and then, if it names an order line, delivered against it;
        // the first refusal throws out of Save.
        int sira = 0;
        for (const auto& k : m_kalemler) {
            QVariantMap p = ortakKalem(*k, no, cari, ++sira);
            p.insert(QStringLiteral("CARI2"), cari);
            p.insert(QStringLiteral("NO2"), no);
            // The dispatch time is written again as IRSALIYE_TARIH.
            p.insert(QStringLiteral("TARIH2"), belgeZamani());
            p.insert(QStringLiteral("SIPNUM"), bosIseNull(k->LineOrderNo()));
            // Without an order number, both the number and the counter are stored as NULL.
            p.insert(QStringLiteral("SIPKONT"), k->LineOrderNo().isEmpty() ? QVariant() : QVariant(k->LineOrderCounter()));
            c.execute(sql, p);
            if (k->LineOrderNo().isEmpty())
                continue;
            // The statement uses the quantity twice, so it is bound under two names. With 10
            // ordered and 7 delivered, shipping 3 gives 7 + 3 = 10 ≤ 10.000001 and the line rises
            // to 10. Shipping 4 gives 11, no row changes, and the save stops.
            const int n = c.execute(teslimEt, {{QStringLiteral("MIKTAR"), k->Quantity()},
                                               {QStringLiteral("MIKTAR2"), k->Quantity()},
                                               {QStringLiteral("SIPNO"), k->LineOrderNo()},
                                               {QStringLiteral("SIPKONT"), k->LineOrderCounter()},
                                               {QStringLiteral("CARI"), cari}});
            // Anything other than exactly one changed row is refused.
            if (n != 1)
                teslimReddi(c, *k, cari);
        }
    }

    // Why an order line did not take a delivery, in words the office can act on.
    [[noreturn]] static void teslimReddi(db::Connection& c, const IFatKalem& k, const QString& cari)
    {
        // Reached only after a refused update; it reads the line again to name the reason and
        // always throws.
        const QString kalem = QStringLiteral("%1 / %2").arg(k.LineOrderNo()).arg(k.LineOrderCounter());
        db::Query q = c.query(QStringLiteral(
            "SELECT STHAR_GCMIK, FIRMA_DOVTUT, STHAR_HTUR FROM TBLSIPATRA "
            "WHERE STHAR_FTIRSIP = '6' AND FISNO = :SIPNO AND STRA_SIPKONT = :SIPKONT AND STHAR_ACIKLAMA = :CARI"));
        q.bind(QStringLiteral("SIPNO"), k.LineOrderNo())
            .bind(QStringLiteral("SIPKONT"), k.LineOrderCounter())
            .bind(QStringLiteral("CARI"), cari)
            .exec();
        if (!q.next())
            throw ErpHatasi(QStringLiteral("Sipariş kalemi bulunamadı: %1").arg(kalem));
        // A line whose STHAR_HTUR is not 'H' counts as closed.
        if (q.value(2).toString() != QLatin1String("H"))
            throw ErpHatasi(QStringLiteral("Sipariş kalemi kapatılmış, sevk edilemez: %1").arg(kalem));
        // The open balance is ordered minus delivered and is never shown below 0.
        const double acik = std::max(0.0, q.value(0).toDouble() - q.value(1).toDouble());
        throw ErpHatasi(QStringLiteral("Sipariş kaleminin açık bakiyesi yetersiz: %1 (%2) açık %3, sevk edilmek istenen %4")
                            .arg(kalem, k.StockCode(), miktarMetni(acik), miktarMetni(k.Quantity())));
    }
    // Whole quantities print without decimals, others with two: 3 prints as "3", 2.5 as "2.50".
    static QString miktarMetni(double v) { return QString::number(v, 'f', v == std::floor(v) ? 0 : 2); }

    // The company that made the document; it must outlive the document.
    GomuluSirket& m_sirket;
    int m_tip;
    QString m_varsayilanSeri;
    // The header the caller fills through Header().
    BelgeUstVerisi m_ust;
    std::vector<std::unique_ptr<FatKalemVerisi>> m_kalemler;
    std::vector<StokKarti> m_kartlar;
    // The condition code read by UseCondition1; empty when the customer has none.
    QString m_kosulKodu;
    // The customer's payment days, the default for condition lines.
    int m_cariVadeGunu = 0;
    // m_kosul1 marks a finished UseCondition1 and m_kosulModu a finished UseCondition2. Only
    // m_kosulModu makes condition lines and the header's condition code take effect.
    bool m_kosul1 = false;
    bool m_kosulModu = false;
    // Set by Prepare; Save refuses to run without it.
    bool m_hazir = false;
    bool m_kaydedildi = false;
};

// --------------------------------------------------------------------------------------------

class GomuluSorgu : public ISorgu {
public:
    explicit GomuluSorgu(GomuluSirket& s) : m_sirket(s) {}

    void Open(const QString& sql, const QVariantMap& parametreler) override
    {
        // The previous result is cleared first, so a failed Open leaves an empty query that
        // reports Eof.
        m_kolonlar.clear();
        m_satirlar.clear();
        m_sira = 0;
        try {
            db::Query q = m_sirket.baglanti().query(erpAdlari(sql));
            for (auto it = parametreler.cbegin(); it != parametreler.cend(); ++it)
                q.bind(it.key(), it.value());
            q.exec();
            m_kolonlar = q.columns();
            // All rows are read at once and kept as text, so Next and FieldByName never touch the
            // database.
            while (q.next()) {
                QStringList satir;
                for (int i = 0; i < m_kolonlar.size(); ++i)
                    satir << q.value(i).toString();
                m_satirlar << satir;
            }
        } catch (const db::DbError& e) {
            veritabaniHatasi(e);
        }
    }

    int Execute(const QString& sql, const QVariantMap& parametreler) override
    {
        try {
            // Returns the row count the connection reports for the statement.
            return m_sirket.baglanti().execute(erpAdlari(sql), parametreler);
        } catch (const db::DbError& e) {
            veritabaniHatasi(e);
        }
    }

    // Eof is true when no rows were read or the cursor has passed the last one.
    bool Eof() const override { return m_sira >= m_satirlar.size(); }
    void Next() override
    {
        // Next stops at the end instead of moving past it.
        if (!Eof())
            ++m_sira;
    }

    SorguAlani FieldByName(const QString& ad) const override
    {
        qsizetype i = 0;
        // Column names match ignoring case; the first match wins.
        while (i < m_kolonlar.size() && m_kolonlar.at(i).compare(ad, Qt::CaseInsensitive) != 0)
            ++i;
        // An unknown column throws even when there are no rows, while a known column at Eof gives
        // an empty field.
        if (i == m_kolonlar.size())
            throw ErpHatasi(QStringLiteral("Alan bulunamadı: %1").arg(ad));
        if (Eof())
            return SorguAlani();
        return SorguAlani(m_satirlar.at(m_sira).at(i));
    }

private:
    // The ERP's short table names.
    static QString erpAdlari(QString sql)
    {
        // Whole words only, ignoring case: "sipatra" becomes TBLSIPATRA, while TBLSIPATRA itself
        // has no word boundary before SIPATRA and stays as it is.
        static const QRegularExpression sipatra(QStringLiteral("\\bSIPATRA\\b"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression sthar(QStringLiteral("\\bSTHAR\\b"), QRegularExpression::CaseInsensitiveOption);
        sql.replace(sipatra, QStringLiteral("TBLSIPATRA"));
        sql.replace(sthar, QStringLiteral("TBLSTHAR"));
        return sql;
    }

    GomuluSirket& m_sirket;
    QStringList m_kolonlar;
    QList<QStringList> m_satirlar;
    int m_sira = 0;
};

class GomuluYazici : public IYazici {
public:
    GomuluYazici(GomuluSirket& s, RaporHedefi hedef, QString firmaUnvan)
        : m_sirket(s), m_hedef(std::move(hedef)), m_firmaUnvan(std::move(firmaUnvan))
    {
    }

    void Print(int tip, const QString& belgeNo, const QString& cariKodu) override
    {
        // The report is built before the target is checked, so an unknown document is reported
        // first.
        const reports::Rapor r = belgeRaporu(m_sirket.baglanti(), tip, belgeNo, cariKodu, m_firmaUnvan);
        if (!m_hedef)
            throw ErpHatasi(QStringLiteral("Yazdırma hedefi tanımlı değil"));
        try {
            m_hedef(r);
        } catch (const ErpHatasi&) {
            throw;
        } catch (const std::exception& e) {
            throw ErpHatasi(QString::fromUtf8(e.what()));
        }
    }

private:
    GomuluSirket& m_sirket;
    RaporHedefi m_hedef;
    QString m_firmaUnvan;
};

class GomuluKernel : public IKernel {
public:
    explicit GomuluKernel(ErpOrtami ortam) : m_ortam(std::move(ortam))
    {
        // A null or closed connection stops construction; KernelCreate shows that as a message.
        if (!m_ortam.baglanti || !m_ortam.baglanti->isOpen())
            throw ErpHatasi(QStringLiteral("Şirket veritabanına bağlantı yok"));
    }

    // Only the user name and branch are used; the other arguments are ignored.
    std::unique_ptr<ISirket> OpenCompany(int, const QString&, const QString&, const QString&, const QString& kullanici,
                                         const QString&, int sube) override
    {
        db::Connection& c = baglanti();
        try {
            db::Query q = c.query(QStringLiteral("SELECT COUNT(*) AS ADET FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE"));
            q.bind(QStringLiteral("SUBE"), sube).exec();
            // The branch must have a row in TBLSFATUPRM.
            if (!q.next() || q.value(0).toInt() == 0)
                throw ErpHatasi(QStringLiteral("Şube tanımlı değil: %1").arg(sube));
        } catch (const db::DbError& e) {
            veritabaniHatasi(e);
        }
        return std::make_unique<GomuluSirket>(c, sube, kullanici);
    }

    std::unique_ptr<IBelge> NewDocument(ISirket& sirket, int tip) override
    {
        // Called only for its checks, so a released kernel or a lost connection throws here.
        baglanti();
        return std::make_unique<GomuluBelge>(gomuluSirket(sirket), tip, m_ortam.varsayilanSeri);
    }

    std::unique_ptr<ISorgu> NewQuery(ISirket& sirket) override
    {
        baglanti();
        return std::make_unique<GomuluSorgu>(gomuluSirket(sirket));
    }

    std::unique_ptr<IYazici> NewPrinter(ISirket& sirket) override
    {
        baglanti();
        return std::make_unique<GomuluYazici>(gomuluSirket(sirket), m_ortam.yazdir, m_ortam.firmaUnvan);
    }

    // Release only sets the flag; later calls on this kernel throw.
    void Release() override { m_birakildi = true; }

private:
    db::Connection& baglanti()
    {
        if (m_birakildi)
            throw ErpHatasi(QStringLiteral("ERP çekirdeği kapatılmış"));
        if (!m_ortam.baglanti->isOpen())
            throw ErpHatasi(QStringLiteral("Şirket veritabanına bağlantı yok"));
        return *m_ortam.baglanti;
    }

    ErpOrtami m_ortam;
    bool m_birakildi = false;
};

// Report formatting for amounts and quantities; miktar gives the same text as the document's
// miktarMetni.
QString tutar(double v) { return reports::tutarMetni(v); }
QString miktar(double v) { return QString::number(v, 'f', v == std::floor(v) ? 0 : 2); }

} // namespace

// This is the builder the registry holds under "Gomulu". It copies the environment and throws when
// the connection is null or closed.
std::unique_ptr<IKernel> gomuluKernelOlustur(const ErpOrtami& ortam)
{
    return std::make_unique<GomuluKernel>(ortam);
}

reports::Rapor belgeRaporu(db::Connection& c, int tip, const QString& belgeNo, const QString& cariKodu,
                           const QString& firmaUnvan)
{
    // Reads a saved document back by kind, number and customer and lays it out as a report: stored
    // totals and header facts first, then one detail row per line.
    if (tip != btMusteriSiparisi && tip != btIrsaliye)
        throw ErpHatasi(QStringLiteral("Yazdırılamayan belge tipi: %1").arg(tip));
    const bool siparis = tip == btMusteriSiparisi;
    reports::Rapor r;
    r.firmaUnvan = firmaUnvan;
    r.baslik = siparis ? QStringLiteral("MÜŞTERİ SİPARİŞİ") : QStringLiteral("SEVK İRSALİYESİ");
    r.ad = QStringLiteral("%1 %2").arg(siparis ? QStringLiteral("Sipariş") : QStringLiteral("İrsaliye"), belgeNo);
    try {
        // The customer name comes from a LEFT JOIN, so a customer without a card gets an empty
        // name.
        db::Query h = c.query(QStringLiteral(
                                  "SELECT b.FATIRS_NO, b.CARI_KODU, b.TARIH, b.PLA_KODU, b.BRUTTUTAR, b.SAT_ISKT, b.KDV, "
                                  "b.GENELTOPLAM, c.CARI_ISIM FROM %1 b LEFT JOIN tb_carisabit c ON c.cari_kod = b.CARI_KODU "
                                  "WHERE b.FTIRSIP = :FTIRSIP AND b.FATIRS_NO = :NO AND b.CARI_KODU = :CARI")
                                  .arg(siparis ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS")));
        h.bind(QStringLiteral("FTIRSIP"), siparis ? QStringLiteral("6") : QStringLiteral("3"))
            .bind(QStringLiteral("NO"), belgeNo)
            .bind(QStringLiteral("CARI"), cariKodu)
            .exec();
        // Number and customer must both match, so a document saved under another customer is not
        // found.
        if (!h.next())
            throw ErpHatasi(QStringLiteral("Belge bulunamadı: %1 / %2").arg(belgeNo, cariKodu));
        r.bilgiler << reports::BilgiSatiri{QStringLiteral("Belge No : %1").arg(h.value(QStringLiteral("FATIRS_NO")).toString()),
                                           QStringLiteral("Tarih : %1").arg(reports::tarihMetni(h.value(QStringLiteral("TARIH")).toDate()))}
                   << reports::BilgiSatiri{QStringLiteral("Cari : %1 %2").arg(h.value(QStringLiteral("CARI_KODU")).toString(),
                                                                               h.value(QStringLiteral("CARI_ISIM")).toString()),
                                           QStringLiteral("Plasiyer : %1").arg(h.value(QStringLiteral("PLA_KODU")).toString())};
        r.kapanis << QStringLiteral("Brüt Toplam : %1").arg(tutar(h.value(QStringLiteral("BRUTTUTAR")).toDouble()))
                  << QStringLiteral("İskonto : %1").arg(tutar(h.value(QStringLiteral("SAT_ISKT")).toDouble()))
                  << QStringLiteral("KDV : %1").arg(tutar(h.value(QStringLiteral("KDV")).toDouble()))
                  << QStringLiteral("Genel Toplam : %1").arg(tutar(h.value(QStringLiteral("GENELTOPLAM")).toDouble()));

        r.kolonlar = {{QStringLiteral("Sıra"), 0.5, reports::Hiza::Sag},
                      {QStringLiteral("Stok Kodu"), 1.6},
                      {QStringLiteral("Stok Adı"), 2.6},
                      {QStringLiteral("Miktar"), 0.8, reports::Hiza::Sag},
                      {QStringLiteral("Brüt Fiyat"), 1, reports::Hiza::Sag},
                      {QStringLiteral("Net Fiyat"), 1, reports::Hiza::Sag},
                      {QStringLiteral("Tutar"), 1.1, reports::Hiza::Sag}};
        // Order lines are sorted by STRA_SIPKONT and dispatch lines by SIRA, both the 1-based
        // positions the save wrote.
        const QString satirSql = siparis
            ? QStringLiteral("SELECT t.STRA_SIPKONT AS SIRA, t.STOK_KODU, s.STOK_ADI, t.STHAR_GCMIK, t.STHAR_BF, t.STHAR_NF "
                             "FROM TBLSIPATRA t LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU "
                             "WHERE t.STHAR_FTIRSIP = '6' AND t.FISNO = :NO AND t.STHAR_ACIKLAMA = :CARI ORDER BY t.STRA_SIPKONT")
            : QStringLiteral("SELECT t.SIRA, t.STOK_KODU, s.STOK_ADI, t.STHAR_GCMIK, t.STHAR_BF, t.STHAR_NF "
                             "FROM TBLSTHAR t LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU "
                             "WHERE t.STHAR_FTIRSIP = '3' AND t.FISNO = :NO AND t.STHAR_ACIKLAMA = :CARI ORDER BY t.SIRA");
        db::Query q = c.query(satirSql);
        q.bind(QStringLiteral("NO"), belgeNo).bind(QStringLiteral("CARI"), cariKodu).exec();
        while (q.next()) {
            const double m = q.value(QStringLiteral("STHAR_GCMIK")).toDouble();
            const double nf = q.value(QStringLiteral("STHAR_NF")).toDouble();
            // The line amount is recomputed as quantity × net price: 2 × 85.5 shows 171.
            r.detay({q.value(QStringLiteral("SIRA")).toString(), q.value(QStringLiteral("STOK_KODU")).toString(),
                     q.value(QStringLiteral("STOK_ADI")).toString(), miktar(m),
                     tutar(q.value(QStringLiteral("STHAR_BF")).toDouble()), tutar(nf), tutar(m * nf)});
        }
    } catch (const db::DbError& e) {
        veritabaniHatasi(e);
    }
    return r;
}

} // namespace erp
