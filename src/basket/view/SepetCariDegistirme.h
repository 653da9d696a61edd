#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace session {
struct TProgramUser;
}

namespace basketview {

namespace mesaj {
inline const QString yeniCariKod = QStringLiteral("Yeni cari Kod girmelisiniz.");
inline const QString aktarimOnayi = QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...");
// A code that is not one of the representative's customers cannot take the lines.
inline const QString cariBulunamadi = QStringLiteral("Girilen cari kodu bulunamadı.");
inline const QString cariDegistirmeBasligi = QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma");
} // namespace mesaj

// TfrmSepetCariDegistirme without the window: a representative moves the ticked lines of the
// current customer's basket to another customer.
class SepetCariDegistirme {
public:
    // tumSepet: the scope of the basket page when the window opened.
    SepetCariDegistirme(db::Connection& c, const session::TProgramUser& u, bool tumSepet);

    QString eskiKod() const { return m_eskiKod; }
    QString eskiIsim() const { return m_eskiIsim; }
    bool tumSepet() const { return m_tumSepet; }

    // Leaving the new-code field: the customer's name, or nothing (the focus stays in the field)
    // for an empty or unknown code.
    std::optional<QString> yeniKodKontrol(const QString& kod) const;

    // "Değiştir": checks, asks, moves. True when the lines were moved (the window closes).
    bool degistir(const QString& yeniKod);

private:
    db::Connection& m_c;
    const session::TProgramUser& m_u;
    QString m_eskiKod, m_eskiIsim;
    bool m_tumSepet;
};

} // namespace basketview
