#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace basket {

// The program-wide product record, filled for each add-to-basket operation.
class TStokBilgi {
public:
    QString StokKodu;
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    int FabrikaDurum = 0;
    int MinSiparis = 0;
    bool Yeni = true;
    int Image = 0;
    int KoliAdedi = 0;
    QString Birim;
    double SiparisMiktar = 0;
    double CepIsk = 0;
    int IskontoKisit = 0;
    qint64 KayitNumarasi = 0;
    QString GonderimYeri;
    QString SatirNot;
    QString Uyari;
    double OzelFiyat = 0;
    // Writer of the existing line (kayit_id), for the "changing someone's line" warning.
    QString SatirKayitId;

    // Reads the product's ordering data for the customer. Returns false when the product is
    // gone; the product fields are then cleared, never left from the previous product.
    bool BilgiGetir(db::Connection& c, const QString& cariKodu);
    // Reads the customer's existing basket line of this product into the record (Yeni, …).
    // Returns true when a line exists.
    bool SepetKotrol(db::Connection& c, const QString& cariKodu);
    // Quantity of this product still waiting in the customer's orders; 0 when there is none.
    double SiparisKontrol(db::Connection& c, const QString& sCariKod) const;

private:
    void urunBilgileriniTemizle();
};

} // namespace basket
