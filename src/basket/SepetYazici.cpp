/*
 * Writes basket lines into tb_sepet, keeping one line per customer and product. An insert is tried
 * first in its own Transaction scope. When the database refuses it with an SQL error, the existing
 * line for that customer and product is looked up and the quantity is added to it by the merge
 * update. An update of a given line that touches no row falls back to the same insert-or-merge
 * path. Both public functions wrap the work in an outer transaction that is committed only after
 * the write succeeded, and return which of the three outcomes happened.
 */
#include "SepetYazici.h"

#include "db/Connection.h"

namespace basket {

namespace {

const QStringList& insertMetni()
{
    static const QStringList s{
        QStringLiteral("insert into tb_sepet"),
        QStringLiteral("(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT)"),
        QStringLiteral("values"),
        QStringLiteral("(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)")};
    return s;
}

const QStringList& updateMetni()
{
    static const QStringList s{
        QStringLiteral("update tb_sepet set"),
        QStringLiteral("miktar=:miktar,"),
        QStringLiteral("cep_isk=:cep_isk,"),
        QStringLiteral("plasiyermi=:plasiyermi,"),
        QStringLiteral("plasiyer_kodu=:plasiyer_kodu,"),
        QStringLiteral("terminal_no=:terminal_no,"),
        QStringLiteral("kayit_id=:kayit_id,"),
        QStringLiteral("sp_not =:sp_not,"),
        QStringLiteral("OZELFIYAT =:OZELFIYAT"),
        QStringLiteral("where"),
        QStringLiteral("inckeyno =:inckeyno")};
    return s;
}

// Same as the update, but the quantity is added to what the line already holds.
const QStringList& birlestirmeMetni()
{
    static const QStringList s = [] {
        QStringList t = updateMetni();
        // The search text must match updateMetni's entry exactly, trailing comma included.
        t.replace(t.indexOf(QStringLiteral("miktar=:miktar,")), QStringLiteral("miktar=miktar+:miktar,"));
        return t;
    }();
    return s;
}

// Binds the parameters shared by the insert and both updates. The writer columns come from the
// current user, so an update or merge rewrites them to the last writer. cari_kodu and stok_kodu
// are bound only for the insert, because the updates address the row by inckeyno.
void degerleriBagla(db::Query& q, const SepetKullanicisi& k, const SepetSatiri& s)
{
    q.bind(QStringLiteral("miktar"), s.miktar)
        .bind(QStringLiteral("plasiyermi"), k.Plasiyermi)
        .bind(QStringLiteral("plasiyer_kodu"), k.PlasiyerKodu)
        .bind(QStringLiteral("terminal_no"), k.TerninalNo)
        .bind(QStringLiteral("cep_isk"), s.cepIsk)
        .bind(QStringLiteral("kayit_id"), k.kayitId())
        .bind(QStringLiteral("sp_not"), s.spNot)
        .bind(QStringLiteral("OZELFIYAT"), s.ozelFiyat);
}

void ekle(db::Connection& c, const SepetKullanicisi& k, const SepetSatiri& s)
{
    auto q = c.query(insertMetni());
    q.bind(QStringLiteral("cari_kodu"), k.CariKodu).bind(QStringLiteral("stok_kodu"), s.stokKodu);
    degerleriBagla(q, k, s);
    q.exec();
}

int guncelle(db::Connection& c, const QStringList& metin, const SepetKullanicisi& k, const SepetSatiri& s, qint64 inckeyno)
{
    auto q = c.query(metin);
    degerleriBagla(q, k, s);
    q.bind(QStringLiteral("inckeyno"), inckeyno).exec();
    return q.numRowsAffected();
}

qint64 mevcutSatir(db::Connection& c, const QString& cariKodu, const QString& stokKodu)
{
    auto q = c.query(QStringList{
        QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"),
        QStringLiteral("and cari_kodu=:cari_kodu")});
    q.bind(QStringLiteral("stok_kodu"), stokKodu).bind(QStringLiteral("cari_kodu"), cariKodu).exec();
    // 0 stands for no line found.
    return q.next() ? q.value(QStringLiteral("inckeyno")).toLongLong() : 0;
}

// Runs inside the caller's transaction, whose first statement is this insert (so the engine
// takes the write lock before reading anything).
YazmaSonucu ekleYaDaBirlestir(db::Connection& c, const SepetKullanicisi& k, const SepetSatiri& s)
{
    try {
        db::Transaction ic(c);
        ekle(c, k, s);
        ic.commit();
        return YazmaSonucu::Eklendi;
    } catch (const db::DbError& e) {
        // Only SQL errors are taken as a key conflict; any other kind propagates unchanged.
        if (e.kind() != db::DbError::Kind::Sql)
            throw;
        // The unique key refused a second line: another user was quicker.
        const qint64 id = mevcutSatir(c, k.CariKodu, s.stokKodu);
        // With no existing line the refusal had another cause, so the original error is rethrown.
        if (id == 0)
            throw;
        if (guncelle(c, birlestirmeMetni(), k, s, id) == 0)
            throw;
        return YazmaSonucu::Birlesti;
    }
}

} // namespace

YazmaSonucu sepetSatiriEkle(db::Connection& c, const SepetKullanicisi& k, const SepetSatiri& s)
{
    db::Transaction tx(c);
    const YazmaSonucu r = ekleYaDaBirlestir(c, k, s);
    tx.commit();
    return r;
}

YazmaSonucu sepetSatiriGuncelle(db::Connection& c, const SepetKullanicisi& k, const SepetSatiri& s, qint64 inckeyno)
{
    db::Transaction tx(c);
    YazmaSonucu r = YazmaSonucu::Guncellendi;
    // Zero rows affected means the line was deleted meanwhile.
    if (guncelle(c, updateMetni(), k, s, inckeyno) == 0)
        r = ekleYaDaBirlestir(c, k, s);
    tx.commit();
    return r;
}

} // namespace basket
