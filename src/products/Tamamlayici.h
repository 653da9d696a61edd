#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
struct ResultSet;
}

namespace products {

namespace mesaj {
inline const QString kayitSil = QStringLiteral("Kayıt silinecek eminmisiniz....");
inline const QString grupTanimla = QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız...");
} // namespace mesaj

// The complementary groups a product belongs to (the viewer).
db::ResultSet tamamlayiciGruplari(db::Connection& c, const QString& stokKodu);
// The members of a group.
QStringList grupUyeleri(db::Connection& c, qint64 tamamlayiciId);
// The TAMAMLAYICI criterion of the catalogue search: " ('A','B')", each code converted for the
// ERP's character set, quoted, inner quotes doubled. Empty for no members.
QString tamamlayiciKriteri(const QStringList& uyeler);

// The office window that maintains complementary groups (TfrmTamamlayici).
class TamamlayiciDuzenleyici {
public:
    explicit TamamlayiciDuzenleyici(db::Connection& c) : m_conn(c) {}

    db::ResultSet gruplar();
    db::ResultSet uyeler(qint64 tamamlayiciId);
    db::ResultSet uyeAdlari(qint64 tamamlayiciId);
    // The member's name among the name rows, by stock code without regard to case; empty if absent.
    static QString uyeAdi(const db::ResultSet& adlar, const QString& stokKodu);

    // Saves a group; refused silently (0) without a description. Returns the group's id.
    qint64 grupKaydet(qint64 tamamlayiciId, const QString& aciklama);
    // Asks; deletes the group and its members.
    bool grupSil(qint64 tamamlayiciId);

    enum class UyeSonucu { Kaydedildi, Reddedildi, GrupYok };
    // A new member (eskiKod empty) or a changed one. Without a group: the message and refused;
    // an empty or unknown stock code is refused silently.
    UyeSonucu uyeKaydet(qint64 tamamlayiciId, const QString& stokKodu, const QString& eskiKod = {});
    // Asks; deletes one member.
    bool uyeSil(qint64 tamamlayiciId, const QString& stokKodu);

private:
    db::Connection& m_conn;
};

} // namespace products
