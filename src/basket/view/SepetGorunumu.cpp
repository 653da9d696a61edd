/*
 * Keeps an in-memory copy of one customer's basket as ap_Sepet returns it, with its totals, the
 * focused line's key, and the customer and scope it was read for. oku runs the procedure and, for
 * a non-empty result, the optional coverable-totals query. al installs a reading and settles the
 * focus. ac and yenile are the two ways in: ac always signals a full rebuild, while yenile
 * compares the new reading with the previous one to signal a single-line change. Every write
 * (tick, tick all, delete line, delete basket) ends by reading the basket again through one of
 * them.
 */
#include "SepetGorunumu.h"

#include "common/DialogHost.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"

namespace basketview {

namespace {

// Empty text, never NULL: the writer columns hold '' for a customer.
QString bosDegil(const QString& s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

Ondalik ondalik(const db::Value& v)
{
    return Ondalik::fromDouble(v.toDouble());
}

} // namespace

SepetGorunumu::SepetGorunumu(SepetBaglami& b, QObject* parent) : QObject(parent), m_b(b) {}

void SepetGorunumu::setKapsam(SepetKapsami k)
{
    // An unchanged scope does not reopen, so setting the same scope twice costs no query.
    if (m_kapsam == k)
        return;
    m_kapsam = k;
    ac();
}

db::Value SepetGorunumu::alan(int satir, const QString& ad) const
{
    const int i = m_satirlar.columnIndex(ad);
    // An unknown column or a row outside 0..size-1 yields a default Value instead of indexing out
    // of range.
    if (i < 0 || satir < 0 || satir >= m_satirlar.rows.size())
        return {};
    return db::Value(m_satirlar.rows[satir].value(i));
}

qint64 SepetGorunumu::anahtar(int satir) const
{
    return alan(satir, QStringLiteral("INCKEYNO")).toLongLong();
}

int SepetGorunumu::satirIndeksi(qint64 a) const
{
    // This is a linear scan by key. It returns -1 when the key is not among the current lines,
    // which is how callers detect a vanished line.
    for (int i = 0; i < m_satirlar.rows.size(); ++i)
        if (anahtar(i) == a)
            return i;
    return -1;
}

double SepetGorunumu::toplamMiktar() const
{
    // The additions are done in Ondalik, and only the final sum becomes a double.
    Ondalik t;
    for (int i = 0; i < m_satirlar.rows.size(); ++i)
        t = t + ondalik(alan(i, QStringLiteral("miktar")));
    return t.toDouble();
}

void SepetGorunumu::toplamlariTemizle()
{
    m_toplam = SepetToplamlari{};
}

void SepetGorunumu::bosalt()
{
    // With m_acik false, yenile refuses until the next ac.
    m_acik = false;
    m_satirlar = {};
    toplamlariTemizle();
    emit yenilendi();
}

SepetGorunumu::Okuma SepetGorunumu::oku()
{
    const session::TProgramUser& u = m_b.kullanici();
    db::Query q = m_b.baglanti().procedure(QStringLiteral("ap_Sepet"));
    q.bind(QStringLiteral("@CARIKOD"), u.CariKodu)
        .bind(QStringLiteral("@PLASIYERMI"), u.Plasiyermi)
        .bind(QStringLiteral("@PLASIYERKODU"), bosDegil(u.PlasiyerKodu))
        .bind(QStringLiteral("@TERMINALNO"), u.TerninalNo)
        .bind(QStringLiteral("@TUMU"), tumSepet())
        .bindOut(QStringLiteral("@BRUTTUTAR"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@SATIRISK"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TOPLAMISK"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@KDV"), db::ParamType::Float, 0.0)
        .setTimeout(kSepetZamanAsimi)
        .exec();
    Okuma o;
    o.satirlar = q.readAll();
    // An empty basket returns default totals, and neither the output parameters nor the coverable
    // totals are read.
    if (o.satirlar.rows.isEmpty())
        return o;
    SepetToplamlari& t = o.toplam;
    karsilanabilirOku(t);
    const Ondalik brut = ondalik(q.output(QStringLiteral("@BRUTTUTAR")));
    const Ondalik toplamIsk = ondalik(q.output(QStringLiteral("@TOPLAMISK")));
    const Ondalik kdv = ondalik(q.output(QStringLiteral("@KDV")));
    t.numBrutTutar = brut;
    t.numIskonto = toplamIsk;
    t.numSatirIskTutar = ondalik(q.output(QStringLiteral("@SATIRISK")));
    // Example: brut 100, total discount 10 and KDV 18 give AraToplam 90 and GenelToplam 108.
    // SATIRISK is stored only and is not subtracted again.
    t.numAraToplam = brut - toplamIsk;
    t.numKDV = kdv;
    t.numGenelToplam = brut - toplamIsk + kdv;
    return o;
}

void SepetGorunumu::ac()
{
    const session::TProgramUser& u = m_b.kullanici();
    // The remembered line counts only for the same customer and scope: after a customer change
    // or a narrower scope its absence is no news.
    const std::optional<qint64> hatirlanan =
        m_odakCari.compare(u.CariKodu, Qt::CaseInsensitive) == 0 && m_odakKapsam == m_kapsam ? m_odak : std::nullopt;
    // The remembered key is taken before oku, and the customer and scope are recorded only after
    // it. A read that throws therefore leaves the old customer and scope in place.
    Okuma o = oku();
    m_odakCari = u.CariKodu;
    m_odakKapsam = m_kapsam;
    al(std::move(o), hatirlanan);
    emit yenilendi();
}

// Takes a reading as the view's lines and totals; the focus goes on from the first line when
// the remembered one is gone.
void SepetGorunumu::al(Okuma&& o, std::optional<qint64> hatirlanan)
{
    m_satirlar = std::move(o.satirlar);
    m_toplam = o.toplam;
    // m_surum grows on every installed reading, including an empty one.
    ++m_surum;
    m_acik = true;
    // An empty reading drops the focus, so the next non-empty reading with no remembered key
    // starts at the first line.
    if (m_satirlar.rows.isEmpty()) {
        m_odak.reset();
        return;
    }
    if (hatirlanan && satirIndeksi(*hatirlanan) < 0) {
        // The line the user was on is gone; the view goes on from the first line.
        m_odak = anahtar(0);
        common::UyariGoster(mesaj::hata + mesaj::odakSatiriYok, common::Dikkat);
    } else if (!hatirlanan) {
        m_odak = anahtar(0);
    }
}

void SepetGorunumu::karsilanabilirOku(SepetToplamlari& t)
{
    // When SepetKarsilanabilir is off, this step is skipped and the coverable totals keep their
    // defaults.
    if (!m_b.ayarlar().SepetKarsilanabilir)
        return;
    const session::TProgramUser& u = m_b.kullanici();
    // A failure here is shown and swallowed, so the main totals from ap_Sepet still reach the
    // view.
    try {
        db::Query k = m_b.baglanti().query(
            QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
        k.bind(QStringLiteral("CARIKOD"), u.CariKodu)
            .bind(QStringLiteral("PLASIYERMI"), u.Plasiyermi)
            .bind(QStringLiteral("PLASIYERKODU"), bosDegil(u.PlasiyerKodu))
            .bind(QStringLiteral("TERMINALNO"), u.TerninalNo)
            .bind(QStringLiteral("TUMU"), tumSepet())
            .exec();
        if (k.next()) {
            t.numKToplam = ondalik(k.value(QStringLiteral("TOPLAMTUTAR")));
            t.numKKdv = ondalik(k.value(QStringLiteral("KDVTUTAR")));
            // When the query returns no row, all three coverable totals keep their defaults.
            t.numKGenelToplam = t.numKToplam + t.numKKdv;
        }
    } catch (const std::exception& e) {
        common::UyariGoster(mesaj::hata + QString::fromUtf8(e.what()), common::Dikkat);
    }
}

bool SepetGorunumu::yenile()
{
    const session::TProgramUser& u = m_b.kullanici();
    // yenile works only on top of an open view of the same customer and scope. Callers fall back
    // to ac when it returns false.
    if (!m_acik || m_odakCari.compare(u.CariKodu, Qt::CaseInsensitive) != 0 || m_odakKapsam != m_kapsam)
        return false;
    Okuma o = oku();
    const QList<QList<QVariant>>& eski = m_satirlar.rows;
    const QList<QList<QVariant>>& yeni = o.satirlar.rows;
    // The lines both readings share at the start and at the end; what lies between changed.
    const qsizetype n = eski.size(), m = yeni.size();
    qsizetype bas = 0;
    // Example: old rows A B C D and new rows A C D give bas 1 (A), son 2 (C D), giden 1 and gelen
    // 0, so one line is taken out at index 1.
    while (bas < n && bas < m && eski[bas] == yeni[bas])
        ++bas;
    qsizetype son = 0;
    // son is bounded by n-bas and m-bas so the common start and end never overlap. For example,
    // old A A and new A give bas 1, son 0 and giden 1.
    while (son < n - bas && son < m - bas && eski[n - 1 - son] == yeni[m - 1 - son])
        ++son;
    const qsizetype giden = n - bas - son, gelen = m - bas - son;
    // An in-place signal needs both readings non-empty, the same columns, and at most one line out
    // and one line in. Anything else falls back to yenilendi.
    const bool yerinde = n > 0 && m > 0 && o.satirlar.columns == m_satirlar.columns && giden <= 1 && gelen <= 1;
    // The comparison has to finish before this call, because eski refers into m_satirlar, which al
    // replaces.
    al(std::move(o), m_odak);
    // giden 1 with gelen 1 is a replaced line at bas (yeni false). giden 0 with gelen 1 is an
    // added line (yeni true). 0 and 0 means the rows are identical, and the focused index or 0 is
    // signalled.
    if (!yerinde)
        emit yenilendi();
    else if (giden == 1 && gelen == 0)
        emit satirCikarildi(int(bas));
    else
        // Nothing but the totals may have changed: the focused line is shown again with them.
        emit satirYenilendi(giden + gelen == 0 ? std::max(0, odakIndeksi()) : int(bas), giden == 0 && gelen == 1);
    return true;
}

void SepetGorunumu::satirOnayla(qint64 a, bool onay)
{
    // The ticked line becomes the focus before the write, so the reread keeps it.
    m_odak = a;
    db::Query q = m_b.baglanti().query(QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:inckeyno"));
    q.bind(QStringLiteral("onay"), onay ? 1 : 0).bind(QStringLiteral("inckeyno"), a).exec();
    // yenile is tried first, and ac runs when the view was not open for this customer and scope.
    if (!yenile())
        ac();
}

void SepetGorunumu::tumunuSec(bool isaretli)
{
    m_tumunuSec = isaretli;
    // With no lines shown, only the tick state is recorded: no update is run and the caption stays
    // as it is.
    if (bos())
        return;
    const session::TProgramUser& u = m_b.kullanici();
    QStringList satirlar{QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu")};
    // A representative's lines of a customer carry '' or NULL as code on older rows: both count.
    if (!tumSepet())
        satirlar << QStringLiteral(
            "and plasiyermi=:plasiyermi and ISNULL(plasiyer_kodu,'')=:plasiyer_kodu and terminal_no=:terminal_no");
    db::Query q = m_b.baglanti().query(satirlar);
    q.bind(QStringLiteral("onay"), isaretli ? 1 : 0).bind(QStringLiteral("cari_kodu"), u.CariKodu);
    if (!tumSepet())
        q.bind(QStringLiteral("plasiyermi"), u.Plasiyermi)
            .bind(QStringLiteral("plasiyer_kodu"), bosDegil(u.PlasiyerKodu))
            .bind(QStringLiteral("terminal_no"), u.TerninalNo);
    m_tumunuSecBasligi = isaretli ? mesaj::tumunuSec : mesaj::tumunuBosalt;
    q.exec();
    ac();
}

bool SepetGorunumu::satirSil(qint64 a)
{
    // A key that is not among the current lines returns false before the question is asked.
    const int i = satirIndeksi(a);
    if (i < 0)
        return false;
    if (!common::SorguSor(mesaj::satirSil))
        return false;
    // The focus moves to the neighbour of the deleted line.
    if (i + 1 < satirSayisi())
        m_odak = anahtar(i + 1);
    else
        m_odak = i > 0 ? std::optional<qint64>(anahtar(i - 1)) : std::nullopt;
    try {
        db::Query q = m_b.baglanti().query(QStringLiteral("EXEC ap_SepetDeleteID :KEY"));
        q.bind(QStringLiteral("KEY"), a).exec();
    } catch (...) {
        // As with the whole basket: shown as it is now, then the error goes on to the central handler.
        try {
            ac();
        } catch (...) {
        }
        throw;
    }
    if (!yenile())
        ac();
    return true;
}

bool SepetGorunumu::sepetSil()
{
    // An empty view returns false without asking.
    if (bos())
        return false;
    if (!common::SorguSor(mesaj::sepetSil))
        return false;
    const session::TProgramUser& u = m_b.kullanici();
    // The focus is cleared first, so the reopened basket starts at its first line.
    m_odak.reset();
    try {
        db::Query q =
            m_b.baglanti().query(QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
        q.bind(QStringLiteral("CARIKOD"), u.CariKodu)
            .bind(QStringLiteral("PLASIYERMI"), u.Plasiyermi)
            .bind(QStringLiteral("PLASIYERKODU"), bosDegil(u.PlasiyerKodu))
            .bind(QStringLiteral("TERMINALNO"), u.TerninalNo)
            .bind(QStringLiteral("TUMU"), tumSepet())
            .exec();
    } catch (...) {
        // The basket is shown as it is now, then the error goes on to the central handler.
        try {
            ac();
        } catch (...) {
        }
        throw;
    }
    ac();
    return true;
}

bool SepetGorunumu::doluMu()
{
    try {
        // The scope is set directly rather than through setKapsam, so ac runs exactly once here.
        // The view stays in the whole-basket scope afterwards.
        m_kapsam = SepetKapsami::TumSepet;
        ac();
        return !bos();
    } catch (...) {
        // Any exception, including one from ac, reports the basket as empty.
        return false;
    }
}

} // namespace basketview
