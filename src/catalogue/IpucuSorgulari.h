#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace catalogue {

// The server look-ups behind the cell hints. Each runs one short query when a hint is asked
// for; nothing is cached, so resting on a cell twice asks twice.
class IpucuSorgulari {
public:
    explicit IpucuSorgulari(db::Connection& c) : m_c(c) {}

    // Stock note; empty without a row.
    QString stokNotGetir(const QString& stokKodu);
    // Factory stock text; empty without a row.
    QString tedarikciAciklamaGetir(const QString& stokKodu, bool plasiyer);
    // Quantity in other customers' baskets; "0" without a row.
    QString digerSepetMiktariGetir(const QString& stokKodu, const QString& cariKodu);
    // "Siparis Tarihi:<date> <qty> Adet" of open supplier orders; empty without a row.
    QString bekleyenAlimGetir(const QString& stokKodu);
    // "Müşteri Siparişi :<qty> Adet" for a representative; empty otherwise.
    QString bekleyenMusteriSiparisiGetir(const QString& stokKodu, bool plasiyer);
    // (pending purchase) + "\r" + (pending customer orders)
    QString bekleyenMiktarlar(const QString& stokKodu, bool plasiyer);

    // Counts the queries run (the grid must not ask while scrolling).
    int sorguSayisi() const { return m_sayac; }

private:
    db::Connection& m_c;
    int m_sayac = 0;
};

} // namespace catalogue
