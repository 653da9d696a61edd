/*
 * Builds the small rows the server tests start from: customers with their representative card,
 * depots, a product with its brand, and account movements. Each helper runs its SQL through
 * db::Connection::execute with named parameters. Helpers insert a row that others depend on first,
 * using INSERT OR IGNORE where repeated calls must not clash.
 */
#pragma once

#include "db/Connection.h"

#include <QCryptographicHash>
#include <QString>

// Small hand-made rows for tests of the company database.
namespace serverfixture {

// Hashes the Latin-1 bytes of the text with MD5 and returns the hex digits in upper case, the form
// in which the login tests store and send passwords.
inline QString md5(const QString& ascii)
{
    return QString::fromLatin1(QCryptographicHash::hash(ascii.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

inline void temsilciKarti(db::Connection& c, const QString& kod)
{
    // INSERT OR IGNORE lets several customers of one representative each call this without a
    // duplicate row failing.
    c.execute(QStringLiteral("INSERT OR IGNORE INTO TB_PLSKAYIT(KOD, ACIKLAMA) VALUES(:K, :A)"),
              {{"K", kod}, {"A", QStringLiteral("Temsilci ") + kod}});
}

inline void musteri(db::Connection& c, const QString& kod, const QString& plasiyer = QStringLiteral("P01"))
{
    temsilciKarti(c, plasiyer);
    // A plain INSERT, so a second customer with the same code is not skipped. The name is the code
    // plus a fixed suffix, which the tests compare against.
    c.execute(QStringLiteral("INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, PLASIYER_KODU, VADE_GUNU) "
                             "VALUES(:K, :I, :P, 30)"),
              {{"K", kod}, {"I", kod + QStringLiteral(" Oto Yedek Parça")}, {"P", plasiyer}});
}

inline void depolar(db::Connection& c)
{
    c.execute(QStringLiteral("INSERT OR IGNORE INTO TB_DEPOLAR(DEPO_KODU, DEPO_ADI, SIRA) VALUES "
                             "(10, 'Merkez', 1), (20, 'Ankara', 2), (30, 'İzmir', 3)"));
}

inline void urun(db::Connection& c, const QString& kod, double listeFiat = 100, double asgari = 5)
{
    c.execute(QStringLiteral("INSERT OR IGNORE INTO TB_MARKA(MARKA) VALUES('ARVENA')"));
    c.execute(QStringLiteral("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, ASGARI_STOK) "
                             "VALUES(:K, :A, 'ARVENA', :F, :M)"),
              {{"K", kod}, {"A", QStringLiteral("FREN BALATASI ") + kod}, {"F", listeFiat}, {"M", asgari}});
}

inline void hareket(db::Connection& c, const QString& cari, const QString& tarih, const QString& vade, double borc,
                    double alacak, const QString& belge = {})
{
    // HAREKET_TURU is B when the debit is positive and D otherwise, so a payment and an all-zero
    // row both get D.
    c.execute(QStringLiteral("INSERT INTO TBLCAHAR(CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC, ALACAK, HAREKET_TURU) "
                             "VALUES(:C, :T, :V, :B, :BO, :AL, :H)"),
              {{"C", cari}, {"T", tarih}, {"V", vade}, {"B", belge}, {"BO", borc}, {"AL", alacak},
               {"H", borc > 0 ? QStringLiteral("B") : QStringLiteral("D")}});
}

} // namespace serverfixture
