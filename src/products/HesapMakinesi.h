#pragma once

#include "basket/Ondalik.h"

#include <QChar>
#include <QString>

namespace products {

// The calculator's arithmetic on exact decimals: keys in, display text out.
// Keys: digits, ',' (or '.'), '+', '-', '*', '/', '%', '=' (or Enter), 'C' (clear), '\b'.
class HesapMakinesi {
public:
    void tus(QChar t);
    QString ekran() const { return m_ekran; }
    bool hata() const { return m_hata; }

private:
    void hesapla();
    void hataGoster(const QString& mesaj);
    void temizle();
    basket::Ondalik ekranDegeri() const;
    static QString metin(const basket::Ondalik& o);

    QString m_ekran = QStringLiteral("0");
    basket::Ondalik m_birikim;
    QChar m_islem;
    bool m_yeniSayi = true;
    bool m_hata = false;
};

inline const QString kSifiraBolme = QStringLiteral("Sıfıra bölünemez");
// A result beyond 38 digits is refused rather than shown wrapped.
inline const QString kTasma = QStringLiteral("Sonuç çok büyük");

} // namespace products
