#pragma once

#include <QString>

namespace db {
class Connection;
struct ResultSet;
}

namespace products {

// The stored form of a correction word: İ, Ğ, Ş, ı, Ç, Ö, Ü to I, G, S, I, C, O, U; other letters
// (lower-case ğ, ş, ç, ö, ü among them) stay as they are.
QString robotKelimesi(const QString& s);

struct RobotKaydi {
    qint64 inckeyno = 0;  // 0: not stored yet
    QString d_kelime;
    QString y_kelime;
};

namespace mesaj {
inline const QString robotSil = QStringLiteral("Kayıt Silinecek eminmisiniz");
}

// The search-word correction table tb_robot.
class RobotKelimeleri {
public:
    explicit RobotKelimeleri(db::Connection& c) : m_conn(c) {}

    // "select * from tb_robot order by d_kelime"
    db::ResultSet liste();
    // The record of a correct word (leaving the correct-word box); inckeyno 0 when there is none.
    RobotKaydi dogruKelimeyleBul(const QString& dKelime);
    RobotKaydi numarayla(qint64 inckeyno);
    // Saving: refused (false) unless both words have text; both are folded before writing.
    // A new record gets its number.
    bool kaydet(RobotKaydi& r);
    // Asks first; false when the user said No or there is nothing to delete.
    bool sil(const RobotKaydi& r);

private:
    RobotKaydi oku(const QString& sql, const QString& ad, const QVariant& deger);
    db::Connection& m_conn;
};

} // namespace products
