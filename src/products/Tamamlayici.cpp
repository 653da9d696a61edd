/*
 * Reads and edits complementary product groups: a group row in tb_tamamlayici_urun and its member
 * stock codes in tb_tamamlayici_urundetay, linked by tamamlayici_id. The free functions serve the
 * read side: the groups of one product, the member codes of a group, and a quoted criterion built
 * from those codes. TamamlayiciDuzenleyici lists, saves and deletes groups and members over the
 * connection it holds. Deletes ask the user first through SorguSor, and a member is saved only
 * into an existing group and with a stock code found in tb_stoksabit.
 */
#include "Tamamlayici.h"

#include "common/DialogHost.h"
#include "common/Utils.h"
#include "db/Connection.h"

namespace products {

db::ResultSet tamamlayiciGruplari(db::Connection& c, const QString& stokKodu)
{
    auto q = c.query(QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"));
    q.bind(QStringLiteral("stok_kodu"), stokKodu).exec();
    return q.readAll();
}

// Collects the first column of each row in query order; an id with no members yields an empty
// list.
QStringList grupUyeleri(db::Connection& c, qint64 tamamlayiciId)
{
    auto q = c.query(QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id"));
    q.bind(QStringLiteral("id"), tamamlayiciId).exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Example: for members "AB'C" and "X", which the conversion leaves unchanged, the result is "
// ('AB''C','X')". Quotes are doubled after the conversion, so any quote the conversion produces is
// doubled too.
QString tamamlayiciKriteri(const QStringList& uyeler)
{
    if (uyeler.isEmpty())
        return {};
    QStringList parcalar;
    for (const QString& u : uyeler) {
        QString s = common::TurkceKarakterCevir(u);
        s.replace(QStringLiteral("'"), QStringLiteral("''"));
        parcalar << QStringLiteral("'") + s + QStringLiteral("'");
    }
    return QStringLiteral(" (") + parcalar.join(u',') + QStringLiteral(")");
}

db::ResultSet TamamlayiciDuzenleyici::gruplar()
{
    return m_conn.query(QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama")).exec().readAll();
}

db::ResultSet TamamlayiciDuzenleyici::uyeler(qint64 tamamlayiciId)
{
    auto q = m_conn.query(QStringLiteral("SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id"));
    q.bind(QStringLiteral("tamamlayici_id"), tamamlayiciId).exec();
    return q.readAll();
}

// An inner join, so members whose code has no tb_stoksabit row are missing from the result.
db::ResultSet TamamlayiciDuzenleyici::uyeAdlari(qint64 tamamlayiciId)
{
    auto q = m_conn.query(QStringLiteral(
        "SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM tb_tamamlayici_urundetay,tb_stoksabit where  "
        "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=:tamamlayici_id"));
    q.bind(QStringLiteral("tamamlayici_id"), tamamlayiciId).exec();
    return q.readAll();
}

QString TamamlayiciDuzenleyici::uyeAdi(const db::ResultSet& adlar, const QString& stokKodu)
{
    // Both positions are looked up once; if either column is absent from the rows, the result is
    // empty. The first matching row wins.
    const int kod = adlar.columnIndex(QStringLiteral("stok_kodu"));
    const int ad = adlar.columnIndex(QStringLiteral("stok_adi"));
    if (kod < 0 || ad < 0)
        return {};
    for (const auto& satir : adlar.rows)
        if (satir.value(kod).toString().compare(stokKodu, Qt::CaseInsensitive) == 0)
            return satir.value(ad).toString();
    return {};
}

qint64 TamamlayiciDuzenleyici::grupKaydet(qint64 tamamlayiciId, const QString& aciklama)
{
    // A description of only whitespace counts as empty, and 0 tells the caller nothing was saved.
    if (aciklama.trimmed().isEmpty())
        return 0;
    // An existing id is updated in place and returned unchanged; whether the row exists is not
    // checked.
    if (tamamlayiciId > 0) {
        m_conn.query(QStringLiteral("update tb_tamamlayici_urun set aciklama=:aciklama where tamamlayici_id=:tamamlayici_id"))
            .bind(QStringLiteral("aciklama"), aciklama)
            .bind(QStringLiteral("tamamlayici_id"), tamamlayiciId)
            .exec();
        return tamamlayiciId;
    }
    // The insert and the fallback id lookup share one transaction.
    db::Transaction tx(m_conn);
    auto q = m_conn.query(QStringLiteral("insert into tb_tamamlayici_urun (aciklama) values (:aciklama)"));
    q.bind(QStringLiteral("aciklama"), aciklama).exec();
    qint64 id = q.lastInsertId().toLongLong();
    // When the driver reports no generated key, the highest id in the table is taken as the new
    // one, or 0 if the query returns no row.
    if (id <= 0) {
        auto m = m_conn.query(QStringLiteral("select max(tamamlayici_id) from tb_tamamlayici_urun"));
        m.exec();
        id = m.next() ? m.value(0).toLongLong() : 0;
    }
    tx.commit();
    return id;
}

bool TamamlayiciDuzenleyici::grupSil(qint64 tamamlayiciId)
{
    if (!common::SorguSor(mesaj::kayitSil))
        return false;
    // Members of a deleted group would be left pointing at nothing.
    db::Transaction tx(m_conn);
    m_conn.query(QStringLiteral("delete from tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id"))
        .bind(QStringLiteral("tamamlayici_id"), tamamlayiciId)
        .exec();
    m_conn.query(QStringLiteral("delete from tb_tamamlayici_urun where tamamlayici_id=:tamamlayici_id"))
        .bind(QStringLiteral("tamamlayici_id"), tamamlayiciId)
        .exec();
    tx.commit();
    return true;
}

TamamlayiciDuzenleyici::UyeSonucu TamamlayiciDuzenleyici::uyeKaydet(qint64 tamamlayiciId, const QString& stokKodu,
                                                                    const QString& eskiKod)
{
    // Checked before the stock code, so a missing group shows the warning even when the code is
    // empty too.
    if (tamamlayiciId <= 0) {
        common::UyariGoster(mesaj::grupTanimla, common::Dikkat);
        return UyeSonucu::GrupYok;
    }
    if (stokKodu.trimmed().isEmpty())
        return UyeSonucu::Reddedildi;
    // Only the code's existence is checked here, not whether the group already holds it.
    auto v = m_conn.query(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"));
    v.bind(QStringLiteral("stok_kodu"), stokKodu).exec();
    if (!v.next())
        return UyeSonucu::Reddedildi;
    // An empty eskiKod inserts a member. Otherwise the row holding eskiKod in this group gets the
    // new code; if no such row exists, nothing changes and Kaydedildi is still returned.
    if (eskiKod.isEmpty()) {
        m_conn.query(QStringLiteral("insert into tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) values (:tamamlayici_id, :stok_kodu)"))
            .bind(QStringLiteral("tamamlayici_id"), tamamlayiciId)
            .bind(QStringLiteral("stok_kodu"), stokKodu)
            .exec();
    } else {
        m_conn.query(QStringLiteral("update tb_tamamlayici_urundetay set stok_kodu=:stok_kodu where tamamlayici_id=:tamamlayici_id and stok_kodu=:eski_kod"))
            .bind(QStringLiteral("stok_kodu"), stokKodu)
            .bind(QStringLiteral("tamamlayici_id"), tamamlayiciId)
            .bind(QStringLiteral("eski_kod"), eskiKod)
            .exec();
    }
    return UyeSonucu::Kaydedildi;
}

bool TamamlayiciDuzenleyici::uyeSil(qint64 tamamlayiciId, const QString& stokKodu)
{
    // Declining the confirmation returns false and deletes nothing.
    if (!common::SorguSor(mesaj::kayitSil))
        return false;
    m_conn.query(QStringLiteral("delete from tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id and stok_kodu=:stok_kodu"))
        .bind(QStringLiteral("tamamlayici_id"), tamamlayiciId)
        .bind(QStringLiteral("stok_kodu"), stokKodu)
        .exec();
    return true;
}

} // namespace products
