#pragma once

#include "SepetBaglami.h"

#include "basket/Ondalik.h"
#include "db/Procedures.h"

#include <QObject>
#include <QString>
#include <optional>

namespace basketview {

using basket::Ondalik;

// The scope choice rdoSepet.
enum class SepetKapsami { KullaniciSepeti = 0, TumSepet = 1 };

// The totals box ("Alt Toplamlar") and the coverable totals ("Karşılanabilir Toplamlar").
// Exact decimals: what the server summed in kuruş is carried without binary rounding.
struct SepetToplamlari {
    Ondalik numBrutTutar, numIskonto, numAraToplam, numKDV, numGenelToplam, numSatirIskTutar;
    Ondalik numKToplam, numKKdv, numKGenelToplam;
};

// Texts of the basket page.
namespace mesaj {
inline const QString satirSil = QStringLiteral("Satır silinecek eminmisiniz...");
inline const QString sepetSil = QStringLiteral("Sepet silinecektir,Eminmisiniz?");
inline const QString tumunuSec = QStringLiteral("Tümünü Seç");
inline const QString tumunuBosalt = QStringLiteral("Tümünü Boşalt");
inline const QString hata = QStringLiteral("Hata : ");
// The line that had the focus is gone (another user deleted it meanwhile).
inline const QString odakSatiriYok = QStringLiteral("Seçili satır sepette bulunamadı. Başka bir kullanıcı tarafından silinmiş olabilir.");
} // namespace mesaj

// ap_Sepet sums the whole basket: it gets longer than the ordinary command timeout.
inline constexpr int kSepetZamanAsimi = 90;

// The basket view: ap_Sepet's lines of the current customer with their totals, the ticks and
// the deletes. Nothing of the basket is cached beyond the last opening; every operation ends
// by opening it again.
class SepetGorunumu : public QObject {
    Q_OBJECT
public:
    explicit SepetGorunumu(SepetBaglami& b, QObject* parent = nullptr);

    SepetKapsami kapsam() const { return m_kapsam; }
    // Changing the scope reopens the basket.
    void setKapsam(SepetKapsami k);
    bool tumSepet() const { return m_kapsam == SepetKapsami::TumSepet; }

    // actSepetOpen: reads the lines and the totals again, keeping the focused line.
    void ac();
    // The basket is read again whole, as an opening reads it, after this user's own write; the
    // page is told only what changed (one line replaced, added or taken out; anything more
    // rebuilds the grid). False when the view is not open for the current customer and scope:
    // nothing is read then.
    bool yenile();
    // Grows with every reading of the basket, whole or one line.
    quint64 surum() const { return m_surum; }
    // actSepetAltBosalt.
    void toplamlariTemizle();
    // Empties the view (nothing read), e.g. before the first opening.
    void bosalt();

    const db::ResultSet& satirlar() const { return m_satirlar; }
    int satirSayisi() const { return int(m_satirlar.rows.size()); }
    bool bos() const { return m_satirlar.rows.isEmpty(); }
    db::Value alan(int satir, const QString& ad) const;
    qint64 anahtar(int satir) const;  // INCKEYNO
    int satirIndeksi(qint64 anahtar) const;
    const SepetToplamlari& toplamlar() const { return m_toplam; }
    // Footer: the sum of the quantities and the number of lines.
    double toplamMiktar() const;

    // The focused line (by key), kept across openings.
    std::optional<qint64> odak() const { return m_odak; }
    void setOdak(std::optional<qint64> anahtar) { m_odak = anahtar; }
    int odakIndeksi() const { return m_odak ? satirIndeksi(*m_odak) : -1; }

    // Ticking a line: written to that basket line, then the basket is read again.
    void satirOnayla(qint64 anahtar, bool onay);
    // "Tümünü Seç": ticks (or clears) every line of the scope; with no line nothing happens.
    void tumunuSec(bool isaretli);
    bool tumunuSecIsaretli() const { return m_tumunuSec; }
    QString tumunuSecBasligi() const { return m_tumunuSecBasligi; }

    // "Satır Sil": asks, deletes the line, reads the basket again. True when deleted.
    bool satirSil(qint64 anahtar);
    // "Tüm Sepeti Sil": asks, deletes the lines of the scope, reopens (also when it failed).
    bool sepetSil();

    // The exit question's test: the whole basket (second scope) has a line; errors count as empty.
    bool doluMu();

signals:
    // The lines or the totals changed (the grid rebuilds).
    void yenilendi();
    // One line was replaced (yeni false) or added at `satir`; the totals changed with it.
    void satirYenilendi(int satir, bool yeni);
    // The line at `satir` was taken out; the totals changed with it.
    void satirCikarildi(int satir);

private:
    struct Okuma {
        db::ResultSet satirlar;
        SepetToplamlari toplam;
    };
    Okuma oku();
    void al(Okuma&& o, std::optional<qint64> hatirlanan);
    void karsilanabilirOku(SepetToplamlari& t);

    SepetBaglami& m_b;
    SepetKapsami m_kapsam = SepetKapsami::TumSepet;
    db::ResultSet m_satirlar;
    SepetToplamlari m_toplam;
    std::optional<qint64> m_odak;
    QString m_odakCari;
    SepetKapsami m_odakKapsam = SepetKapsami::TumSepet;
    bool m_acik = false;  // m_satirlar is the basket of m_odakCari in m_odakKapsam
    quint64 m_surum = 0;
    bool m_tumunuSec = true;
    QString m_tumunuSecBasligi = mesaj::tumunuSec;
};

} // namespace basketview
