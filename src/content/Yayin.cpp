/*
 * Reads banner, footer, running-text and pop-up notice rows from the database, and records that a
 * notice was seen. bannerlariOku first counts the rows that are active now, then fetches them in
 * pages of ten through stored procedures. BannerTablosu keeps those rows in memory with a cursor
 * that the banner timer and arrows move. The notice functions pick the user column from the
 * session type, so that a representative and a customer are told apart in the same parameters.
 */
#include "Yayin.h"

#include "db/Connection.h"
#include "session/ProgramUser.h"

namespace content {

int bannerSayfaSayisi(int adet)
{
    // For example, 25 rows give 25 / 10 + 1 = 3 pages, which are fetched at offsets 0, 10 and 20.
    return adet <= 10 ? 1 : adet / 10 + 1;
}

const BannerSatiri* BannerTablosu::gecerli() const
{
    // A table that is closed or empty has no current row. The pointer points into m_satirlar, so
    // it is only valid until the next doldur.
    if (!m_acik || m_satirlar.isEmpty())
        return nullptr;
    return &m_satirlar[m_konum];
}

void BannerTablosu::doldur(QList<BannerSatiri> satirlar)
{
    // The incoming list is taken by value and moved in, so the caller's copy is not shared.
    m_satirlar = std::move(satirlar);
    m_acik = true;
    // Refilling always puts the cursor back on row 0 and clears the end mark, so a cursor left
    // over from the old rows can never index past the new list.
    ilk();
}

void BannerTablosu::ilk()
{
    m_konum = 0;
    m_sonda = false;
}

void BannerTablosu::ileri()
{
    // With three rows the steps go 0, 1, 2, then 2 with the end mark set, then back to 0. The end
    // mark makes the table linger one extra step on the last banner.
    if (m_sonda) {
        ilk();
        return;
    }
    // On an empty table adet() is 0, so this sets the end mark, and the next step calls ilk(); the
    // position stays 0.
    if (m_konum + 1 < adet())
        ++m_konum;
    else
        m_sonda = true;
}

void BannerTablosu::geri()
{
    // Any backward step leaves the end state, so the next ileri moves forward again instead of
    // wrapping.
    m_sonda = false;
    if (m_konum > 0)
        --m_konum;
}

void bannerlariOku(db::Connection& c, const QString& konum, QList<BannerSatiri>& hedef,
                   const std::function<bool()>& dur)
{
    // The footer has no position column, so an empty position selects the TB_FOOTER queries, which
    // take no KONUM parameter.
    const bool footer = konum.isEmpty();
    int adet = 0;
    {
        // A row counts when its start time has passed and its end is not before midnight today;
        // the DATEADD/DATEDIFF pair cuts GETDATE() down to the start of the day. The count query
        // lives in its own block, so it is released before the paging queries start.
        db::Query q = footer ? c.query(QStringList{
                                   QStringLiteral("SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() "),
                                   QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))")})
                             : c.query(QStringList{
                                   QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() "),
                                   QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) "
                                                  "AND KONUM =:KONUM")});
        if (!footer)
            q.bind(QStringLiteral("KONUM"), konum);
        q.exec();
        if (q.next())
            adet = q.value(0).toInt();
    }
    // If there are no active rows, or the count query returned no row, no page is requested and
    // `hedef` is left untouched.
    if (adet <= 0)
        return;
    const int sayfalar = bannerSayfaSayisi(adet);
    for (int p = 0; p < sayfalar; ++p) {
        // The stop check runs before each page, so rows from pages already read stay appended when
        // it returns early.
        if (dur && dur())
            return;
        db::Query q = footer ? c.query(QStringLiteral("EXEC ap_GetFooterTr :IPOS"))
                             : c.query(QStringLiteral("EXEC ap_GetBannerTr :KONUM,:IPOS"));
        if (!footer)
            q.bind(QStringLiteral("KONUM"), konum);
        // IPOS is the row offset of the page: page p starts at p * 10.
        q.bind(QStringLiteral("IPOS"), p * 10);
        q.exec();
        while (q.next()) {
            BannerSatiri s;
            s.INCKEYNO = q.value(QStringLiteral("INCKEYNO")).toLongLong();
            s.RESIM = q.value(QStringLiteral("RESIM")).toByteArray();
            s.ARAMATEXT = q.value(QStringLiteral("ARAMATEXT")).toString();
            s.MARKA = q.value(QStringLiteral("MARKA")).toString();
            s.LINK = q.value(QStringLiteral("LINK")).toString();
            s.ISLINK = q.value(QStringLiteral("ISLINK")).toString();
            // Rows are appended, not assigned, so anything already in `hedef` is kept ahead of
            // them.
            hedef << s;
        }
    }
}

namespace {

// A representative passes its code and an empty customer, a customer the other way round.
void kullaniciBagla(db::Query& q, const session::TProgramUser& u)
{
    // The session type decides which of the two parameters is filled; the other one is bound as an
    // empty string.
    const bool plasiyer = u.plasiyerOturumu();
    q.bind(QStringLiteral("PLAKODU"), plasiyer ? u.PlasiyerKodu : QString());
    q.bind(QStringLiteral("CARIKOD"), plasiyer ? QString() : u.CariKodu);
}

} // namespace

QList<YuruyenYazi> yuruyenYazilariOku(db::Connection& c, const session::TProgramUser& u)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"));
    kullaniciBagla(q, u);
    q.exec();
    QList<YuruyenYazi> l;
    while (q.next())
        l << YuruyenYazi{q.value(QStringLiteral("yazi")).toString(), q.value(QStringLiteral("sure")).toInt()};
    return l;
}

std::optional<Bildirim> bildirimOku(db::Connection& c, const session::TProgramUser& u, BildirimKanali kanal)
{
    // The second periodic channel uses its own procedure without a YERI parameter; the other two
    // share ap_GetMessage and are told apart by YERI.
    db::Query q = kanal == BildirimKanali::Periyodik2
                      ? c.query(QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO"))
                      : c.query(QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"));
    kullaniciBagla(q, u);
    q.bind(QStringLiteral("TERMINALNO"), u.TerninalNo);
    if (kanal != BildirimKanali::Periyodik2)
        q.bind(QStringLiteral("YERI"), kanal == BildirimKanali::Acilis ? QStringLiteral("A") : QStringLiteral("P"));
    q.exec();
    // Only the first returned row is read. If there is no row there is no notice, and the result
    // is empty rather than a default Bildirim.
    if (!q.next())
        return std::nullopt;
    Bildirim b;
    b.TIP = q.value(QStringLiteral("TIP")).toString();
    b.ACIKLAMA = q.value(QStringLiteral("ACIKLAMA")).toString();
    b.INCKEYNO = q.value(QStringLiteral("INCKEYNO")).toLongLong();
    b.RESIM = q.value(QStringLiteral("RESIM")).toByteArray();
    return b;
}

void bildirimKaydet(db::Connection& c, const session::TProgramUser& u, qint64 id, bool ekle)
{
    // The viewer id follows the same rule as kullaniciBagla: the representative code in a
    // representative session, otherwise the customer code.
    const QString kullanici = u.plasiyerOturumu() ? u.PlasiyerKodu : u.CariKodu;
    db::Transaction tx(c);
    if (ekle) {
        db::Query q = c.query(QStringList{QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)"),
                                          QStringLiteral("values(:reklam_id,:terminal_no,:musteri_id)")});
        q.bind(QStringLiteral("reklam_id"), id).bind(QStringLiteral("terminal_no"), u.TerninalNo);
        q.bind(QStringLiteral("musteri_id"), kullanici).exec();
    } else {
        db::Query q = c.query(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE "
                                             "REKLAM_ID=:REKLAM_ID AND TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"));
        q.bind(QStringLiteral("REKLAM_ID"), id).bind(QStringLiteral("TERMINAL_NO"), u.TerninalNo);
        q.bind(QStringLiteral("MUSTERI_ID"), kullanici).exec();
    }
    // Commit is reached only if the single insert or update returned without throwing.
    tx.commit();
}

QList<PlasiyerBildirimi> plasiyerBildirimleri(db::Connection& c)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_PlasiyerBildirim"));
    q.exec();
    QList<PlasiyerBildirimi> l;
    while (q.next())
        l << PlasiyerBildirimi{q.value(QStringLiteral("BASLIK")).toString(), q.value(QStringLiteral("ACIKLAMA")).toString()};
    return l;
}

} // namespace content
