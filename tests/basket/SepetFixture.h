#pragma once

#include "TestSupport.h"
#include "basket/SepetTipleri.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace sepettest {

// A small company database for the basket rules: two warehouses, a representative, two
// customers and a handful of products with stock, prices and basket data.
class SepetVeritabani {
public:
    SepetVeritabani();

    testsupport::TempCompanyDb db;
    std::unique_ptr<db::Connection> conn;

    // Runs a statement with positional values (test data only).
    void calistir(const QString& sql, const QVariantList& degerler = {});
    QVariant deger(const QString& sql, const QVariantList& degerler = {});

    struct Urun {
        QString kod;
        QString ad = QStringLiteral("Test ürünü");
        double listeFiat = 100;
        double oran1 = 0;
        double min = 1;
        double koli = 1;
        QString birim = QStringLiteral("ADET");
        double alis = 0;
        double stok = 50;  // in warehouse 1
        int muadil = 0;
        QString marka = QStringLiteral("BOSCH");
    };
    void urunEkle(const Urun& u);
    void uyariVer(const QString& stokKodu, const QString& uyari, std::optional<int> kisit = std::nullopt);

    // The basket line of a customer and product: -1 quantity when there is none.
    struct Satir {
        qint64 inckeyno = 0;
        double miktar = -1;
        double cepIsk = 0;
        QString spNot;
        double ozelFiyat = 0;
        QString plasiyermi, plasiyerKodu, kayitId;
        int terminalNo = 0;
    };
    Satir satir(const QString& cari, const QString& stok);
    int satirSayisi(const QString& cari = {});

    static basket::SepetKullanicisi musteri(int terminal = 1);   // C001
    static basket::SepetKullanicisi plasiyer();                   // P01 serving C001
};

} // namespace sepettest
