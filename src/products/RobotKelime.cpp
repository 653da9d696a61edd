/*
 * Keeps the tb_robot word pairs: robotKelimesi folds text into the stored form, and
 * RobotKelimeleri lists, reads, saves and deletes rows over the one connection it holds. Lookups
 * and saves both pass words through robotKelimesi, so a typed word meets its stored row in the
 * same form. Both single-row reads go through oku, which fills a record from the first row or
 * leaves it at inckeyno 0.
 */
#include "RobotKelime.h"

#include "common/DialogHost.h"
#include "db/Connection.h"

namespace products {

QString robotKelimesi(const QString& s)
{
    QString r = s;
    // Only upper-case letters and dotless ı are mapped, all to ASCII, so the replacement order
    // does not matter; for example "Çıkış" becomes "CIkIş", because the lower-case ş stays.
    static const std::pair<char16_t, char16_t> tablo[] = {
        {u'İ', u'I'}, {u'Ğ', u'G'}, {u'Ş', u'S'}, {u'ı', u'I'}, {u'Ç', u'C'}, {u'Ö', u'O'}, {u'Ü', u'U'}};
    for (const auto& [eski, yeni] : tablo)
        r.replace(QChar(eski), QChar(yeni));
    return r;
}

db::ResultSet RobotKelimeleri::liste()
{
    return m_conn.query(QStringLiteral("select * from tb_robot order by d_kelime")).exec().readAll();
}

// Runs one statement with one bound parameter and copies only the first row; with no row, the
// default record (inckeyno 0, empty words) comes back and callers read it as not found.
RobotKaydi RobotKelimeleri::oku(const QString& sql, const QString& ad, const QVariant& deger)
{
    RobotKaydi r;
    auto q = m_conn.query(sql);
    q.bind(ad, deger).exec();
    if (q.next()) {
        r.inckeyno = q.value(QStringLiteral("inckeyno")).toLongLong();
        r.d_kelime = q.value(QStringLiteral("d_kelime")).toString();
        r.y_kelime = q.value(QStringLiteral("y_kelime")).toString();
    }
    return r;
}

RobotKaydi RobotKelimeleri::dogruKelimeyleBul(const QString& dKelime)
{
    // Words are stored folded, so the typed word is looked up in the same form.
    return oku(QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"), QStringLiteral("d_kelime"),
               robotKelimesi(dKelime));
}

RobotKaydi RobotKelimeleri::numarayla(qint64 inckeyno)
{
    return oku(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"), QStringLiteral("inckeyno"), inckeyno);
}

bool RobotKelimeleri::kaydet(RobotKaydi& r)
{
    if (r.d_kelime.trimmed().isEmpty() || r.y_kelime.trimmed().isEmpty())
        return false;
    // Folding happens after the empty check and on the caller's record itself, so the caller holds
    // the stored form afterwards.
    r.d_kelime = robotKelimesi(r.d_kelime);
    r.y_kelime = robotKelimesi(r.y_kelime);
    // The write and any key lookup share one transaction, and commit is reached only at the end.
    db::Transaction tx(m_conn);
    // A positive number updates the existing row; 0 or below inserts a new one.
    if (r.inckeyno > 0) {
        m_conn.query(QStringLiteral("update tb_robot set d_kelime=:d_kelime, y_kelime=:y_kelime where inckeyno=:inckeyno"))
            .bind(QStringLiteral("d_kelime"), r.d_kelime)
            .bind(QStringLiteral("y_kelime"), r.y_kelime)
            .bind(QStringLiteral("inckeyno"), r.inckeyno)
            .exec();
    } else {
        auto q = m_conn.query(QStringLiteral("insert into tb_robot (d_kelime, y_kelime) values (:d_kelime, :y_kelime)"));
        q.bind(QStringLiteral("d_kelime"), r.d_kelime).bind(QStringLiteral("y_kelime"), r.y_kelime).exec();
        r.inckeyno = q.lastInsertId().toLongLong();
        if (r.inckeyno <= 0) {
            // Drivers that do not report the generated key.
            auto k = m_conn.query(QStringLiteral("select max(inckeyno) from tb_robot where d_kelime=:d_kelime"));
            k.bind(QStringLiteral("d_kelime"), r.d_kelime).exec();
            r.inckeyno = k.next() ? k.value(0).toLongLong() : 0;
        }
    }
    tx.commit();
    return true;
}

bool RobotKelimeleri::sil(const RobotKaydi& r)
{
    if (r.inckeyno <= 0)
        return false;
    // Declining the confirmation returns false and deletes nothing.
    if (!common::SorguSor(mesaj::robotSil))
        return false;
    m_conn.query(QStringLiteral("delete from tb_robot where inckeyno=:inckeyno"))
        .bind(QStringLiteral("inckeyno"), r.inckeyno)
        .exec();
    return true;
}

} // namespace products
