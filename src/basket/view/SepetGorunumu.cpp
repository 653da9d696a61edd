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
    if (m_kapsam == k)
        return;
    m_kapsam = k;
    ac();
}

db::Value SepetGorunumu::alan(int satir, const QString& ad) const
{
    const int i = m_satirlar.columnIndex(ad);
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
    for (int i = 0; i < m_satirlar.rows.size(); ++i)
        if (anahtar(i) == a)
            return i;
    return -1;
}

double SepetGorunumu::toplamMiktar() const
{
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
    m_acik = false;
    m_satirlar = {};
    toplamlariTemizle();
    emit yenilendi();
}

void SepetGorunumu::ac()
{
    const session::TProgramUser& u = m_b.kullanici();
    db::Connection& c = m_b.baglanti();
    // The remembered line counts only for the same customer and scope: after a customer change
    // or a narrower scope its absence is no news.
    const std::optional<qint64> hatirlanan =
        m_odakCari.compare(u.CariKodu, Qt::CaseInsensitive) == 0 && m_odakKapsam == m_kapsam ? m_odak : std::nullopt;

    db::Query q = c.procedure(QStringLiteral("ap_Sepet"));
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
    m_satirlar = q.readAll();

    ++m_surum;
    m_acik = true;
    m_odakCari = u.CariKodu;
    m_odakKapsam = m_kapsam;
    if (m_satirlar.rows.isEmpty()) {
        m_odak.reset();
        toplamlariTemizle();
        emit yenilendi();
        return;
    }

    SepetToplamlari t;
    if (hatirlanan && satirIndeksi(*hatirlanan) < 0) {
        // The line the user was on is gone; the view goes on from the first line.
        m_odak = anahtar(0);
        common::UyariGoster(mesaj::hata + mesaj::odakSatiriYok, common::Dikkat);
    } else if (!hatirlanan) {
        m_odak = anahtar(0);
    }
    karsilanabilirOku(t);
    const Ondalik brut = ondalik(q.output(QStringLiteral("@BRUTTUTAR")));
    const Ondalik toplamIsk = ondalik(q.output(QStringLiteral("@TOPLAMISK")));
    const Ondalik kdv = ondalik(q.output(QStringLiteral("@KDV")));
    t.numBrutTutar = brut;
    t.numIskonto = toplamIsk;
    t.numSatirIskTutar = ondalik(q.output(QStringLiteral("@SATIRISK")));
    t.numAraToplam = brut - toplamIsk;
    t.numKDV = kdv;
    t.numGenelToplam = brut - toplamIsk + kdv;
    m_toplam = t;
    emit yenilendi();
}

void SepetGorunumu::karsilanabilirOku(SepetToplamlari& t)
{
    if (!m_b.ayarlar().SepetKarsilanabilir)
        return;
    const session::TProgramUser& u = m_b.kullanici();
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
            t.numKGenelToplam = t.numKToplam + t.numKKdv;
        }
    } catch (const std::exception& e) {
        common::UyariGoster(mesaj::hata + QString::fromUtf8(e.what()), common::Dikkat);
    }
}

// The totals of ap_Sepet from the lines' kuruş amounts: the same integer sums over the ticked
// lines, divided the same way. Empty when the lines do not carry the amounts.
std::optional<SepetToplamlari> SepetGorunumu::satirlardanToplam() const
{
    const int iBrut = m_satirlar.columnIndex(QStringLiteral("BRUT_SATIR_K"));
    const int iNet = m_satirlar.columnIndex(QStringLiteral("NET_SATIR_K"));
    const int iKdv = m_satirlar.columnIndex(QStringLiteral("KDV_SATIR_K"));
    const int iOnay = m_satirlar.columnIndex(QStringLiteral("sp_onay"));
    if (iBrut < 0 || iNet < 0 || iKdv < 0 || iOnay < 0)
        return std::nullopt;
    qint64 brut = 0, isk = 0, kdv = 0;
    for (const QList<QVariant>& r : m_satirlar.rows) {
        if (r.value(iOnay).toInt() != 1)
            continue;
        const qint64 b = r.value(iBrut).toLongLong();
        brut += b;
        isk += b - r.value(iNet).toLongLong();
        kdv += r.value(iKdv).toLongLong();
    }
    SepetToplamlari t;
    t.numBrutTutar = Ondalik::fromDouble(double(brut) / 100.0);
    t.numIskonto = Ondalik::fromDouble(double(isk) / 100.0);
    t.numSatirIskTutar = t.numIskonto;
    t.numAraToplam = t.numBrutTutar - t.numIskonto;
    t.numKDV = Ondalik::fromDouble(double(kdv) / 100.0);
    t.numGenelToplam = t.numBrutTutar - t.numIskonto + t.numKDV;
    return t;
}

bool SepetGorunumu::satirYenile(const QString& stokKodu)
{
    const session::TProgramUser& u = m_b.kullanici();
    if (!m_acik || m_odakCari.compare(u.CariKodu, Qt::CaseInsensitive) != 0 || m_odakKapsam != m_kapsam)
        return false;
    const int iKod = m_satirlar.columnIndex(QStringLiteral("stok_kodu"));
    // An empty view, or lines without their amounts (a server's older procedure): read whole.
    if (m_satirlar.rows.isEmpty() || iKod < 0 || !satirlardanToplam()) {
        ac();
        return true;
    }
    int eski = -1;
    for (int i = 0; i < m_satirlar.rows.size(); ++i)
        if (m_satirlar.rows[i].value(iKod).toString().compare(stokKodu, Qt::CaseInsensitive) == 0) {
            eski = i;
            break;
        }

    db::Query q = m_b.baglanti().procedure(QStringLiteral("ap_Sepet"));
    q.bind(QStringLiteral("@CARIKOD"), u.CariKodu)
        .bind(QStringLiteral("@PLASIYERMI"), u.Plasiyermi)
        .bind(QStringLiteral("@PLASIYERKODU"), bosDegil(u.PlasiyerKodu))
        .bind(QStringLiteral("@TERMINALNO"), u.TerninalNo)
        .bind(QStringLiteral("@TUMU"), tumSepet())
        .bind(QStringLiteral("@STOKKODU"), stokKodu)
        .bindOut(QStringLiteral("@BRUTTUTAR"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@SATIRISK"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TOPLAMISK"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@KDV"), db::ParamType::Float, 0.0)
        .setTimeout(kSepetZamanAsimi)
        .exec();
    db::ResultSet satir = q.readAll();
    // Only the two plain cases are followed: the same line changed, or a new line after the
    // last one. A line that left the scope or came back under a new key changes the order or
    // the focus the way only a whole opening shows.
    const qint64 yeniAnahtar =
        satir.rows.size() == 1 ? db::Value(satir.rows[0].value(satir.columnIndex(QStringLiteral("INCKEYNO")))).toLongLong() : 0;
    const bool ayniSatir = eski >= 0 && yeniAnahtar != 0 && yeniAnahtar == anahtar(eski);
    const bool sonaYeni = eski < 0 && yeniAnahtar > anahtar(satirSayisi() - 1);
    if (satir.columns != m_satirlar.columns || !(ayniSatir || sonaYeni)) {
        ac();
        return true;
    }
    const int yer = ayniSatir ? eski : satirSayisi();
    if (ayniSatir)
        m_satirlar.rows[yer] = std::move(satir.rows[0]);
    else
        m_satirlar.rows.append(std::move(satir.rows[0]));
    ++m_surum;
    SepetToplamlari t = *satirlardanToplam();
    karsilanabilirOku(t);
    m_toplam = t;
    emit satirYenilendi(yer, !ayniSatir);
    return true;
}

void SepetGorunumu::satirOnayla(qint64 a, bool onay)
{
    m_odak = a;
    db::Query q = m_b.baglanti().query(QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:inckeyno"));
    q.bind(QStringLiteral("onay"), onay ? 1 : 0).bind(QStringLiteral("inckeyno"), a).exec();
    const int i = satirIndeksi(a);
    if (i < 0 || !satirYenile(alan(i, QStringLiteral("stok_kodu")).toString()))
        ac();
}

void SepetGorunumu::tumunuSec(bool isaretli)
{
    m_tumunuSec = isaretli;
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
    if (!satiriCikar(a))
        ac();
    return true;
}

// The deleted line out of the view, the totals summed from the lines left. False when the view
// cannot follow (no amounts on the lines, or the last line gone: the empty basket's own state).
bool SepetGorunumu::satiriCikar(qint64 a)
{
    const int i = satirIndeksi(a);
    if (i < 0 || satirSayisi() < 2 || !satirlardanToplam())
        return false;
    m_satirlar.rows.removeAt(i);
    ++m_surum;
    SepetToplamlari t = *satirlardanToplam();
    karsilanabilirOku(t);
    m_toplam = t;
    emit satirCikarildi(i);
    return true;
}

bool SepetGorunumu::sepetSil()
{
    if (bos())
        return false;
    if (!common::SorguSor(mesaj::sepetSil))
        return false;
    const session::TProgramUser& u = m_b.kullanici();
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
        m_kapsam = SepetKapsami::TumSepet;
        ac();
        return !bos();
    } catch (...) {
        return false;
    }
}

} // namespace basketview
