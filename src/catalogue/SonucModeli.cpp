/*
 * Table model of a result grid that turns result rows into text, icons, colours, pictures, headers
 * and hints, column by column. m_kolonAlan maps each column to a result field index and is rebuilt
 * on every new result. Rows arrive in one of three ways: a complete result set; a row source,
 * whose rows are placeholders filled block by block on access or by the idle timer, with m_hazir
 * holding one bit per ready block; or a row stream, appended in chunks through fetchMore and the
 * timer. A read error is kept in m_hata, reading stops, and satirOkumaHatasi is raised through the
 * event loop. The single-row edits assume every row is loaded (tamamlandi).
 */
#include "SonucModeli.h"

#include "IpucuSorgulari.h"
#include "KolonBayraklari.h"

#include "common/TableData.h"
#include "db/DbError.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>

namespace catalogue {

SonucModeli::SonucModeli(QList<KolonTanimi> kolonlar, QObject* parent)
    : QAbstractTableModel(parent), m_kolonlar(std::move(kolonlar))
{
    // Every column starts unbound (-1) until indeksleriKur maps it to the first result.
    m_kolonAlan.fill(-1, m_kolonlar.size());
    m_bosluk.setSingleShot(true);
    // Zero interval plus single shot runs bosluktaDoldur once, after the events already queued,
    // which keeps each background slice behind user input.
    m_bosluk.setInterval(0);
    connect(&m_bosluk, &QTimer::timeout, this, &SonucModeli::bosluktaDoldur);
}

void SonucModeli::setAyarlar(const KatalogAyarlari& a)
{
    m_ayar = a;
    // Captions and colours are read from these settings on each call, so every header and every
    // cell is announced as changed.
    if (!m_kolonlar.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_kolonlar.size()) - 1);
    if (!bos())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SonucModeli::setKolonAyarlari(const KolonAyarlari& k)
{
    m_klBaslik = k.baslik;
    // Only the headers change; the user caption feeds just the KlBaslik column.
    if (!m_kolonlar.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_kolonlar.size()) - 1);
}

void SonucModeli::setKatalogGorunumu(bool katalog)
{
    if (katalog == m_katalog)
        return;
    m_katalog = katalog;
    const int i = kolon(QStringLiteral("grdAramaViewResim"));
    if (i >= 0) {
        KolonTanimi& t = m_kolonlar[i];
        // The picture column changes its field, editor and width, so field indexes are rebuilt
        // inside a model reset. Cached pictures belong to the other view and are dropped.
        t.alan = katalog ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG");
        t.editor = katalog ? Editor::Resim : Editor::ResimIsaret;
        t.genislik = katalog ? 200 : 42;
    }
    m_resimler.clear();
    beginResetModel();
    indeksleriKur();
    endResetModel();
}

void SonucModeli::setSonuc(db::ResultSet sonuc)
{
    sonucKur(std::move(sonuc), nullptr);
}

void SonucModeli::setSonuc(std::shared_ptr<db::RowSource> kaynak)
{
    db::ResultSet rs;
    if (!kaynak) {
        sonucKur(std::move(rs), nullptr);
        return;
    }
    // A result read whole already (a server's) is taken as it is.
    if (auto* hazir = dynamic_cast<db::ResultSetSource*>(kaynak.get())) {
        sonucKur(hazir->take(), nullptr);
        return;
    }
    // Only the first min(n, kBlok) rows are read now; a short read throws before sonucKur, so the
    // old result stays on screen.
    const int n = kaynak->rowCount();
    rs.columns = kaynak->columns();
    // The first block before anything changes: a failing search leaves the grid as it was.
    kaynak->fetch(0, std::min(n, kBlok), rs.rows);
    if (rs.rows.size() != std::min(n, kBlok))
        throw db::DbError(db::DbError::Kind::Sql, QStringLiteral("Arama sonucunun satırları okunamadı"));
    // The remaining rows become empty placeholders. The source is kept only when there is more
    // than one block, so a result of exactly kBlok rows needs no further reads.
    rs.rows.resize(n);
    sonucKur(std::move(rs), n > kBlok ? std::move(kaynak) : nullptr);
}

void SonucModeli::setSonuc(std::shared_ptr<db::RowStream> akis)
{
    if (!akis) {
        sonucKur(db::ResultSet{}, nullptr);
        return;
    }
    db::ResultSet rs;
    rs.columns = akis->columns();
    // The first block before anything changes: a failing read leaves the grid as it was.
    akis->read(kBlok, rs.rows);
    // When the whole stream fits into the first block, no stream is kept and akisBitti is emitted
    // at once.
    const bool bitti = akis->atEnd();
    sonucKur(std::move(rs), nullptr);
    if (bitti) {
        emit akisBitti();
        return;
    }
    // Assigned after sonucKur, which resets m_akis.
    m_akis = std::move(akis);
    m_bosluk.start();
}

void SonucModeli::satirDegistir(int satir, QList<QVariant> veri)
{
    Q_ASSERT(tamamlandi() && satir >= 0 && satir < m_sonuc.rows.size());
    m_sonuc.rows[satir] = std::move(veri);
    // The cached picture of that row would show the old data.
    m_resimler.remove(satir);
    emit dataChanged(index(satir, 0), index(satir, columnCount() - 1));
}

void SonucModeli::satirEkle(int satir, QList<QVariant> veri)
{
    Q_ASSERT(tamamlandi() && satir >= 0 && satir <= m_sonuc.rows.size());
    beginInsertRows({}, satir, satir);
    m_sonuc.rows.insert(satir, std::move(veri));
    // Pictures are kept by row number: the rows below moved.
    m_resimler.clear();
    endInsertRows();
}

void SonucModeli::satirCikar(int satir)
{
    Q_ASSERT(tamamlandi() && satir >= 0 && satir < m_sonuc.rows.size());
    beginRemoveRows({}, satir, satir);
    m_sonuc.rows.removeAt(satir);
    m_resimler.clear();
    endRemoveRows();
}

bool SonucModeli::canFetchMore(const QModelIndex& parent) const
{
    // Refused while a read is in progress, so a view reacting to inserted rows cannot start a
    // nested read.
    return !parent.isValid() && m_akis && !m_akisOkunuyor;
}

void SonucModeli::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && m_akis)
        akistanOku(kBlok * 4);
}

bool SonucModeli::akistanOku(int adet)
{
    // A view may ask for more while it hears of the rows just added: one reading at a time.
    if (m_akisOkunuyor)
        return bool(m_akis);
    m_akisOkunuyor = true;
    // The guard clears the flag on every exit, including an exception raised during the insertion.
    const auto bitir = qScopeGuard([this] { m_akisOkunuyor = false; });
    QList<QList<QVariant>> yeni;
    yeni.reserve(adet);
    try {
        m_akis->read(adet, yeni);
    } catch (const std::exception&) {
        // The rows read stay; the page reports it once.
        m_hata = std::current_exception();
        m_akis.reset();
        // Queued, so the error signal is emitted from the event loop once this call has returned,
        // not in the middle of a read.
        QMetaObject::invokeMethod(this, &SonucModeli::satirOkumaHatasi, Qt::QueuedConnection);
    }
    if (!yeni.isEmpty()) {
        const int bas = int(m_sonuc.rows.size());
        beginInsertRows({}, bas, bas + int(yeni.size()) - 1);
        m_sonuc.rows.append(std::move(yeni));
        endInsertRows();
    }
    // After an error m_akis is already empty, so the end test is skipped and akisBitti is not
    // emitted.
    if (m_akis && m_akis->atEnd()) {
        m_akis.reset();
        emit akisBitti();
    }
    return bool(m_akis);
}

void SonucModeli::sonucKur(db::ResultSet sonuc, std::shared_ptr<db::RowSource> kaynak)
{
    // Dropped before the reset so canFetchMore is false while the views rebuild.
    m_akis.reset();
    beginResetModel();
    m_bosluk.stop();
    m_hata = nullptr;
    m_sonuc = std::move(sonuc);
    m_kaynak = std::move(kaynak);
    // Ceiling division: 2 * kBlok + 5 rows make 3 blocks. Without a source no bits exist, so
    // satirVerisi never reads.
    const int bloklar = m_kaynak ? int((m_sonuc.rows.size() + kBlok - 1) / kBlok) : 0;
    m_hazir = QBitArray(bloklar);
    // The caller has already read block 0.
    if (bloklar > 0)
        m_hazir.setBit(0);
    m_resimler.clear();
    indeksleriKur();
    endResetModel();
    if (m_kaynak)
        m_bosluk.start();
}

void SonucModeli::blokDoldur(int blok, int adetBlok) const
{
    const int bas = blok * kBlok;
    // Clipped to the rows that remain: with 2 * kBlok + 5 rows, block 2 with adetBlok 1 reads only
    // 5 rows.
    const int adet = std::min(adetBlok * kBlok, int(m_sonuc.rows.size()) - bas);
    QList<QList<QVariant>> satirlar;
    satirlar.reserve(adet);
    m_kaynak->fetch(bas, adet, satirlar);
    // Copies at most what the source returned; the members it writes must be mutable, because this
    // method is const.
    for (int i = 0; i < adet && i < satirlar.size(); ++i)
        m_sonuc.rows[bas + i] = std::move(satirlar[i]);
    for (int b = blok; b < blok + adetBlok; ++b)
        m_hazir.setBit(b);
    // Once every block is ready, the source is released and satirVerisi stops testing bits.
    if (m_hazir.count(false) == 0)
        m_kaynak.reset();
}

const QList<QVariant>& SonucModeli::satirVerisi(int satir) const
{
    // Reading a row fills its block first. The returned reference points into m_sonuc.rows and is
    // valid only until the rows change.
    if (m_kaynak && !m_hazir.testBit(satir / kBlok))
        blokDoldurGuvenli(satir / kBlok, 1);
    return m_sonuc.rows[satir];
}

void SonucModeli::blokDoldurGuvenli(int blok, int adetBlok) const
{
    try {
        blokDoldur(blok, adetBlok);
    } catch (const std::exception&) {
        // Painting cannot stop for it: the rest stays empty and the page reports it once.
        m_kaynak.reset();
        m_hata = std::current_exception();
        QMetaObject::invokeMethod(const_cast<SonucModeli*>(this), &SonucModeli::satirOkumaHatasi, Qt::QueuedConnection);
    }
}

void SonucModeli::bosluktaDoldur()
{
    QElapsedTimer t;
    t.start();
    if (m_akis) {
        // Stream results are read in chunks of 1024 rows until 15 ms have passed or the stream
        // ends; the timer is restarted while more remains.
        while (t.elapsed() < 15 && akistanOku(1024)) {
        }
        if (m_akis)
            m_bosluk.start();
        return;
    }
    // A slice at a time, short enough that typing and scrolling never wait for it; up to four
    // neighbouring blocks in one reading, which costs less than four.
    for (int b = 0; m_kaynak && b < m_hazir.size() && t.elapsed() < 15; ++b) {
        if (m_hazir.testBit(b))
            continue;
        int n = 1;
        // Collects up to four adjacent unread blocks, e.g. ready bits 1,0,0,1 at b = 1 give n = 2,
        // blocks 1 and 2 are read together, and the loop moves on to b = 3.
        while (n < 4 && b + n < m_hazir.size() && !m_hazir.testBit(b + n))
            ++n;
        blokDoldurGuvenli(b, n);
        b += n - 1;
    }
    if (m_kaynak)
        m_bosluk.start();
}

const db::ResultSet& SonucModeli::sonuc() const
{
    auto* self = const_cast<SonucModeli*>(this);
    // Drains the whole stream first, then fills every block, so this call can block for as long as
    // the full read takes; callers receive the complete result.
    while (self->m_akis && self->akistanOku(4096)) {
    }
    for (int b = 0; m_kaynak && b < m_hazir.size(); ++b)
        if (!m_hazir.testBit(b))
            satirVerisi(b * kBlok);
    return m_sonuc;
}

void SonucModeli::temizle()
{
    // An empty result also stops the timer and drops any source or stream.
    setSonuc(db::ResultSet{});
}

int SonucModeli::alanIndeksi(const QString& ad) const
{
    // An empty field name gives -1, so unbound columns show nothing.
    return ad.isEmpty() ? -1 : m_sonuc.columnIndex(ad);
}

void SonucModeli::indeksleriKur()
{
    m_kolonAlan.resize(m_kolonlar.size());
    for (int i = 0; i < m_kolonlar.size(); ++i)
        m_kolonAlan[i] = alanIndeksi(m_kolonlar[i].alan);
    // Fields used by row and cell rules are looked up once per result; -1 means the result does
    // not have them.
    m_iKampanya = alanIndeksi(QStringLiteral("KAMPANYA"));
    m_iRenk = alanIndeksi(QStringLiteral("RENK1"));
    m_iBakiye = alanIndeksi(QStringLiteral("STOK_BAKIYE"));
    m_iFabrika = alanIndeksi(QStringLiteral("TSTOKDURUM"));
    m_iStokKodu = alanIndeksi(QStringLiteral("stok_kodu"));
    m_iImg = alanIndeksi(QStringLiteral("IMG"));
}

int SonucModeli::kolon(const QString& ad) const
{
    return kolonIndeksi(m_kolonlar, ad);
}

QString SonucModeli::baslik(int k) const
{
    const KolonTanimi& t = m_kolonlar[k];
    switch (t.baslikKaynagi) {
    case BaslikKaynagi::Sabit:
        return t.baslik;
    case BaslikKaynagi::StokDurum0:
    case BaslikKaynagi::StokDurum1:
    case BaslikKaynagi::StokDurum2:
    case BaslikKaynagi::StokDurum3:
        // Relies on StokDurum0..3 being consecutive in the enum: StokDurum2 gives index 2.
        return m_ayar.stokDurumCaption[int(t.baslikKaynagi) - int(BaslikKaynagi::StokDurum0)];
    case BaslikKaynagi::KlBaslik:
        return m_klBaslik;
    default:
        // The default branch assumes only Isk1..Isk7 remain, mapping Isk1 to index 0; a source
        // added to the enum would land here too.
        return m_ayar.iskKolon[int(t.baslikKaynagi) - int(BaslikKaynagi::Isk1)];
    }
}

db::Value SonucModeli::alan(int satir, const QString& ad) const
{
    // Looks the field up by name on each call; a missing field or a row outside the result gives a
    // null value.
    const int i = alanIndeksi(ad);
    if (i < 0 || satir < 0 || satir >= m_sonuc.rows.size())
        return db::Value();
    return db::Value(satirVerisi(satir).value(i));
}

db::Value SonucModeli::hucre(int satir, int k) const
{
    if (k < 0 || k >= m_kolonAlan.size() || m_kolonAlan[k] < 0 || satir < 0 || satir >= m_sonuc.rows.size())
        return db::Value();
    return db::Value(satirVerisi(satir).value(m_kolonAlan[k]));
}

int SonucModeli::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sonuc.rows.size());
}

int SonucModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

Qt::ItemFlags SonucModeli::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // read-only
}

QString SonucModeli::metin(int satir, int k) const
{
    const db::Value v = hucre(satir, k);
    switch (m_kolonlar[k].editor) {
    case Editor::Metin:
        return v.toString();
    case Editor::Adet:
        // The number formats give empty text for null instead of 0; icon editors fall to the
        // default branch and show no text.
        return v.isNull() ? QString() : adetBicimle(v.toDouble());
    case Editor::Miktar:
        return v.isNull() ? QString() : miktarBicimle(v.toDouble());
    case Editor::Para:
        return v.isNull() ? QString() : paraBicimle(v.toDouble());
    case Editor::TarihSaat:
        return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    default:
        return {};
    }
}

QIcon SonucModeli::ikon(const Ikon& i)
{
    // Shared by every model and keyed by file path; entries are never removed, so each icon file
    // is loaded at most once.
    static QHash<QString, QIcon> onbellek;
    const QString yol = ikonDosyasi(i);
    if (yol.isEmpty())
        return {};
    auto it = onbellek.find(yol);
    if (it == onbellek.end())
        it = onbellek.insert(yol, QIcon(yol));
    return *it;
}

SatirStili SonucModeli::satirStiliOf(int satir) const
{
    const QList<QVariant>& r = satirVerisi(satir);
    // A result without KAMPANYA or RENK1 counts them as 0.
    const double kmp = m_iKampanya >= 0 ? db::Value(r.value(m_iKampanya)).toDouble() : 0;
    const int renk = m_iRenk >= 0 ? db::Value(r.value(m_iRenk)).toInt() : 0;
    return satirStili(kmp, renk);
}

std::optional<HucreRengi> SonucModeli::renk(int satir, int k) const
{
    // The balance columns of the result grid and of the basket grid.
    const QString& ad = m_kolonlar[k].ad;
    int onek = 0;
    for (QLatin1String o : {QLatin1String("grdAramaViewBakiye"), QLatin1String("Grdv_Spt_Bakiye")})
        if (ad.startsWith(o))
            onek = int(o.size());
    if (onek == 0)
        return std::nullopt;
    // The suffix picks the balance column: "grdAramaViewBakiye2" gives 2 and the bare name gives
    // 0; a suffix that is not a number also gives 0.
    const int kolonNo = ad.size() == onek ? 0 : ad.mid(onek).toInt();
    const QList<QVariant>& r = satirVerisi(satir);
    if (kolonNo == 0) {
        // The main balance takes its value from STOK_BAKIYE together with the factory field, not
        // from the cell itself.
        const double bakiye = m_iBakiye >= 0 ? db::Value(r.value(m_iBakiye)).toDouble() : 0;
        const bool fabrika = m_iFabrika >= 0 && db::Value(r.value(m_iFabrika)).toBool();
        return bakiyeRengi(0, bakiye, fabrika);
    }
    return bakiyeRengi(kolonNo, hucre(satir, k).toDouble(), false);
}

QVariant SonucModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_sonuc.rows.size())
        return {};
    const int satir = index.row();
    const int k = index.column();
    const KolonTanimi& t = m_kolonlar[k];

    auto ikonOf = [&]() -> Ikon {
        const db::Value v = hucre(satir, k);
        switch (t.editor) {
        case Editor::ResimIsaret:
            return resimIsaretIkonu(v.toString());
        case Editor::StokDurum:
            return stokDurumIkonu(v.toString());
        case Editor::AlimSepet:
            return alimSepetIkonu(v.toString());
        case Editor::MuadilRozet:
            return muadilRozeti(v.toInt(), m_ayar.muadilVarYok);
        case Editor::Tamamlayici:
            return tamamlayiciIkonu(v.toDouble());
        case Editor::StokNot:
            return stokNotIkonu(v.toInt());
        case Editor::FabrikaStok:
            return fabrikaIkonu(v.toString());
        case Editor::Kampanya:
            return kampanyaIkonu(v.toInt());
        case Editor::KampanyaAciklama:
            return kampanyaAciklamaIkonu(v.toInt());
        default:
            return {};
        }
    };

    switch (role) {
    case Qt::DisplayRole:
        return metin(satir, k);
    case Qt::EditRole:
    case HamDegerRole:
    case common::ExportValueRole:
        return hucre(satir, k).variant();
    case Qt::DecorationRole: {
        if (t.editor == Editor::Resim) {
            // Picture columns are decorated with the picture itself, taken through ResimRole.
            const QVariant r = data(index, ResimRole);
            return r;
        }
        const Ikon i = ikonOf();
        return i.gecerli() ? QVariant(ikon(i)) : QVariant();
    }
    case IkonRole:
        return ikonDosyasi(ikonOf());
    case IkonSagaRole:
        return t.editor == Editor::FabrikaStok;
    case IkonBoyutuRole: {
        const Ikon i = ikonOf();
        return i.gecerli() ? QVariant(ikonBoyutu(i.set)) : QVariant();
    }
    case ResimRole: {
        if (t.editor != Editor::Resim)
            return {};
        // The cache is keyed by row number, so row inserts and removals must clear it.
        if (QImage* im = m_resimler.object(satir))
            return *im;
        const QByteArray b = hucre(satir, k).toByteArray();
        // Empty or undecodable bytes give a null image, which is cached too, so decoding is not
        // retried for that row.
        QImage im = b.isEmpty() ? QImage() : QImage::fromData(b);
        if (!im.isNull() && im.width() > 196)
            im = im.scaledToWidth(196, Qt::SmoothTransformation);
        m_resimler.insert(satir, new QImage(im));
        return im;
    }
    case Qt::TextAlignmentRole:
        switch (t.editor) {
        case Editor::Adet:
        case Editor::Miktar:
        case Editor::Para:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::BackgroundRole: {
        // Priority: balance colour, then the row-style colour, then the cost column's own colour,
        // then alternating rows.
        if (auto r = renk(satir, k))
            return r->zemin;
        switch (satirStiliOf(satir)) {
        case SatirStili::Kampanya:
            return m_ayar.kampanyaRengi;
        case SatirStili::Renk1:
        case SatirStili::Renk2:
        case SatirStili::Renk3: {
            // Relies on Renk1..Renk3 being consecutive; an invalid configured colour falls through
            // to the colours below.
            const QColor c = m_ayar.renk[int(satirStiliOf(satir)) - int(SatirStili::Renk1)];
            if (c.isValid())
                return c;
            break;
        }
        case SatirStili::Normal:
            break;
        }
        if (t.ad == QLatin1String("grdAramaViewKDVDahilMaliyet"))
            return m_ayar.maliyetKolonRengi;
        return satir % 2 == 0 ? m_ayar.ilkSatirRengi : m_ayar.ikinciSatirRengi;
    }
    case Qt::ForegroundRole:
        if (auto r = renk(satir, k))
            return r->yazi;
        return {};
    default:
        return {};
    }
}

QVariant SonucModeli::headerData(int section, Qt::Orientation o, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (o != Qt::Horizontal || section < 0 || section >= m_kolonlar.size())
        return QAbstractTableModel::headerData(section, o, role);
    const KolonTanimi& t = m_kolonlar[section];
    switch (role) {
    case Qt::DisplayRole:
        return baslik(section);
    case Qt::ToolTipRole:
        return t.altBaslik.isEmpty() ? QVariant() : QVariant(t.altBaslik);
    case Qt::DecorationRole:
        if (t.ad == QLatin1String("grdAramaViewResim"))
            return ikon(Ikon{IkonSeti::Buyuk, 18});
        return {};
    default:
        return {};
    }
}

QString SonucModeli::hucreIpucu(const QModelIndex& i, IpucuSorgulari& sorgular, const OturumBilgisi& o) const
{
    if (!i.isValid() || i.row() >= m_sonuc.rows.size())
        return {};
    const int satir = i.row();
    const int k = i.column();
    const QString& ad = m_kolonlar[k].ad;
    const db::Value v = hucre(satir, k);
    // Empty when the result has no stock code field.
    const QString stok = m_iStokKodu >= 0 ? db::Value(satirVerisi(satir).value(m_iStokKodu)).toString() : QString();

    if (ad == QLatin1String("grdAramaViewStokDurumu") || ad == QLatin1String("grdv_Spt_stokdurum"))
        return stokDurumAnaIpucu(v.toString(), o.plasiyer(), m_ayar.arayinizBasligi,
                                 [&] { return sorgular.bekleyenMiktarlar(stok, o.plasiyer()); });
    if (ad == QLatin1String("grdAramaViewStokDurumu1") || ad == QLatin1String("grdAramaViewStokDurumu2"))
        return stokDurumYanIpucu(v.toString(), m_ayar.arayinizBasligi);
    if (ad == QLatin1String("grdAramaViewStokIcon"))
        return alimSepetIpucu(v.toString(), [&] { return sorgular.digerSepetMiktariGetir(stok, o.cariKodu); });
    if (ad == QLatin1String("grdAramaViewKampanya"))
        return kampanyaIpucu(v.toInt());
    if (ad == QLatin1String("grdAramaViewmuadil"))
        return muadilIpucuArama(v.toInt(), m_ayar.muadilVarYok);
    if (ad == QLatin1String("grdAramaViewtamamlayici"))
        return tamamlayiciIpucu(v.toDouble());
    if (ad == QLatin1String("grdAramaViewStokNot")) {
        if (v.toInt() != 1)
            return {};
        try {
            return sorgular.stokNotGetir(stok);
        } catch (const std::exception&) {
            return {};  // a failed note look-up shows no hint
        }
    }
    if (ad == QLatin1String("grdSepetViewMuadil"))
        return muadilIpucuSepet(v.toInt());
    // The basket asks for the factory text on every row, whatever the flag.
    if (ad == QLatin1String("grdSepetViewFabrikaStok"))
        return sorgular.tedarikciAciklamaGetir(stok, o.plasiyer());
    if (ad == QLatin1String("grdAramaViewFabrikaStok")) {
        if (v.toInt() != 1)
            return {};
        return sorgular.tedarikciAciklamaGetir(stok, o.plasiyer());
    }
    if (ad == QLatin1String("grdAramaViewListeFiyati")) {
        std::array<double, 7> isk{};
        for (int n = 0; n < 7; ++n)
            isk[n] = alan(satir, QStringLiteral("oran%1").arg(n + 1)).toDouble();
        return listeFiyatIpucu(isk, alan(satir, QStringLiteral("netmaliyet")).toDouble(),
                               alan(satir, QStringLiteral("KDVNETMALIYET")).toDouble());
    }
    if (ad == QLatin1String("grdAramaViewSizinFiat"))
        return sizinFiyatIpucu(hucre(satir, k - 1).toDouble());
    return {};
}

} // namespace catalogue
