#pragma once

#include "KatalogBaglami.h"
#include "KolonBayraklari.h"
#include "KolonTanimlari.h"
#include "SunumKurallari.h"

#include "db/Procedures.h"
#include "db/Value.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QCache>
#include <QTimer>
#include <QIcon>
#include <QImage>
#include <QVector>
#include <exception>
#include <memory>

namespace catalogue {

class IpucuSorgulari;

// One table model for the catalogue's result grids: the columns are a table of descriptions,
// the rows the result of the search procedure. Everything it shows is computed from the row
// alone; hints that need the server are asked for through hucreIpucu().
//
// A result given as a source has its number of rows at once; its rows are built in blocks:
// the first with the result, any other the moment it is read, and the rest while the program
// is idle, so that the grid needs nothing more of the server once they are all there.
class SonucModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roller {
        IkonRole = Qt::UserRole + 1,  // resource path of the cell's icon
        HamDegerRole,                 // the raw field value
        IkonSagaRole,                 // true: draw the icon at the right edge
        ResimRole,                    // decoded picture (catalogue view)
        IkonBoyutuRole,               // the size the cell's icon is drawn at
    };

    explicit SonucModeli(QList<KolonTanimi> kolonlar, QObject* parent = nullptr);

    void setAyarlar(const KatalogAyarlari& a);
    const KatalogAyarlari& ayarlar() const { return m_ayar; }
    void setKolonAyarlari(const KolonAyarlari& k);
    // The picture column shows the picture itself (catalogue view) or the camera (list view).
    void setKatalogGorunumu(bool katalog);
    bool katalogGorunumu() const { return m_katalog; }

    void setSonuc(db::ResultSet sonuc);
    // The first block is built here; an error building it is thrown to the caller.
    void setSonuc(std::shared_ptr<db::RowSource> kaynak);
    // A result read as it is shown: the first block here (an error is thrown to the caller),
    // more as the view scrolls and while the program is idle; akisBitti() once all are in.
    void setSonuc(std::shared_ptr<db::RowStream> akis);
    void temizle();
    // One row of a result held whole, changed in place (the views keep their position and
    // selection): the row replaced, a row put in at `satir`, a row taken out.
    void satirDegistir(int satir, QList<QVariant> veri);
    void satirEkle(int satir, QList<QVariant> veri);
    void satirCikar(int satir);
    bool bos() const { return m_sonuc.rows.isEmpty(); }
    // The whole result; rows not built yet are built first.
    const db::ResultSet& sonuc() const;
    // True once every row is built (always for a result given whole).
    bool tamamlandi() const { return !m_kaynak && !m_akis; }
    static constexpr int kBlok = 128;
    std::exception_ptr okumaHatasi() const { return m_hata; }

    const QList<KolonTanimi>& kolonlar() const { return m_kolonlar; }
    int kolon(const QString& ad) const;
    QString baslik(int kolon) const;

    // A field of a row by its result name (case-insensitive); NULL or missing reads empty.
    db::Value alan(int satir, const QString& ad) const;
    db::Value hucre(int satir, int kolon) const;

    // The hint of a cell in the result grid; empty when it has none. Look-ups go through
    // `sorgular` and only for the rules that need the server.
    QString hucreIpucu(const QModelIndex& i, IpucuSorgulari& sorgular, const OturumBilgisi& o) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The row style of a row (campaign and colour codes).
    SatirStili satirStiliOf(int satir) const;
    // The displayed text of a cell (also used for copying and export).
    QString metin(int satir, int kolon) const;

    static QIcon ikon(const Ikon& i);

signals:
    // Building rows failed after the result was shown (okumaHatasi() holds why); the rows left
    // stay empty.
    void satirOkumaHatasi();
    // A streamed result has all its rows.
    void akisBitti();

private:
    void sonucKur(db::ResultSet sonuc, std::shared_ptr<db::RowSource> kaynak);
    const QList<QVariant>& satirVerisi(int satir) const;
    void blokDoldur(int blok, int adetBlok) const;
    void blokDoldurGuvenli(int blok, int adetBlok) const;
    void bosluktaDoldur();
    // Appends up to `adet` rows of the stream; false once it has ended.
    bool akistanOku(int adet);
    int alanIndeksi(const QString& ad) const;
    void indeksleriKur();
    std::optional<HucreRengi> renk(int satir, int kolon) const;

    QList<KolonTanimi> m_kolonlar;
    KatalogAyarlari m_ayar;
    QString m_klBaslik;
    bool m_katalog = false;
    mutable db::ResultSet m_sonuc;
    mutable std::shared_ptr<db::RowSource> m_kaynak;  // until every row is built
    std::shared_ptr<db::RowStream> m_akis;             // until every row is read
    bool m_akisOkunuyor = false;
    mutable QBitArray m_hazir;                        // per block
    mutable std::exception_ptr m_hata;
    QTimer m_bosluk;
    QVector<int> m_kolonAlan;  // result index per column, -1 unbound
    int m_iKampanya = -1, m_iRenk = -1, m_iBakiye = -1, m_iFabrika = -1, m_iStokKodu = -1, m_iImg = -1;
    mutable QCache<int, QImage> m_resimler{64};
};

} // namespace catalogue
