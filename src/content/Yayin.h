#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}
namespace session {
struct TProgramUser;
}

namespace content {

// One banner or footer picture with what a double-click does.
struct BannerSatiri {
    qint64 INCKEYNO = 0;
    QByteArray RESIM;
    QString ARAMATEXT;
    QString MARKA;
    QString LINK;
    QString ISLINK;
};

// Pages of ten: one up to ten rows, otherwise count / 10 + 1 (twenty rows ask for an empty third page).
int bannerSayfaSayisi(int adet);

// The in-memory table of one position, with a cursor that steps the way a dataset does: a step
// past the last row stays on it and only marks the end.
class BannerTablosu {
public:
    bool acik() const { return m_acik; }
    int adet() const { return int(m_satirlar.size()); }
    int konum() const { return m_konum; }
    bool sonda() const { return m_sonda; }
    const QList<BannerSatiri>& satirlar() const { return m_satirlar; }
    const BannerSatiri* gecerli() const;

    void doldur(QList<BannerSatiri> satirlar);
    void ilk();
    // The timer's and the "İleri" arrow's step: after the end back to the first row.
    void ileri();
    // "Geri": stops at the first row.
    void geri();

private:
    QList<BannerSatiri> m_satirlar;
    int m_konum = 0;
    bool m_sonda = false;
    bool m_acik = false;
};

// Reads the active rows of banner position "L" or "R", or of the footer when `konum` is empty,
// page by page into `hedef`. `dur` is asked between pages (the program closing). Throws db::DbError;
// what was read until then stays in `hedef`.
void bannerlariOku(db::Connection& c, const QString& konum, QList<BannerSatiri>& hedef,
                   const std::function<bool()>& dur = {});

// Running text: each text and the seconds it stays.
struct YuruyenYazi {
    QString yazi;
    int sure = 0;
};
QList<YuruyenYazi> yuruyenYazilariOku(db::Connection& c, const session::TProgramUser& u);

// Pop-up notices: the start-up one ("A"), the periodic one ("P") and the second channel.
enum class BildirimKanali { Acilis, Periyodik, Periyodik2 };
struct Bildirim {
    QString TIP;  // "M" text, "R" picture
    QString ACIKLAMA;
    qint64 INCKEYNO = 0;
    QByteArray RESIM;
};
std::optional<Bildirim> bildirimOku(db::Connection& c, const session::TProgramUser& u, BildirimKanali kanal);
// Records that the workstation has seen notice `id`: a new row, or the queued row stamped.
void bildirimKaydet(db::Connection& c, const session::TProgramUser& u, qint64 id, bool ekle);

struct PlasiyerBildirimi {
    QString BASLIK;
    QString ACIKLAMA;
};
QList<PlasiyerBildirimi> plasiyerBildirimleri(db::Connection& c);

} // namespace content
