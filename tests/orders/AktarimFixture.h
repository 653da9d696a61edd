#pragma once

#include "ErpFixture.h"

#include "orders/SiparisAktarimi.h"

#include <QStringList>

// The ERP as the transfer sees it, with a watcher between: the embedded ERP does the work, the
// watcher keeps what each document was given (header, lines, the calls in order) and can make
// the save of one order fail, before or after the embedded save has written its rows.
struct ErpIzleyici {
    struct Kalem {
        QString stok;
        double miktar = 0;
        int depo = 0;
        QString erpKodu, erpKodu2;
        double erpFiyati = 0, kdv = 0, brut = 0;
        std::array<double, 6> isk{};
        int odemeGunu = 0;
        QDate vade;
        QString not_, proje;
    };
    struct Belge {
        QString no, cari, plasiyer, kaynak, proje;
        std::array<QString, 15> acik;  // 1..14
        QDateTime tarih[6];            // 1..5
        bool kdvDahil = false;
        double nakliye = 0;
        QList<Kalem> kalemler;
        QStringList cagrilar;  // UseCondition1, NoCondition, LineAt 0, …
    };
    QList<Belge> kaydedilenler;

    enum class HataAni { Yok, KayittanOnce, KayittanSonra };
    HataAni hataAni = HataAni::Yok;
    QString hataliSiparis;  // SourceOrderNo whose save fails
    QString hataMetni = QStringLiteral("Cari hesap bloke");
};

class AktarimFixture : public ErpFixture {
protected:
    AktarimFixture();
    ~AktarimFixture() override;

    struct SiparisKalem {
        QString stok;
        double miktar;
        double brut;
        std::array<double, 6> isk = {};
        QString not_ = {};
        int depo = 1;
    };
    struct Siparis {
        QString cari = QStringLiteral("C002");
        QString sube = QStringLiteral("1");
        QList<SiparisKalem> kalemler = {{QStringLiteral("FL-200"), 3, 50}};
        QString not_ = {};
        QString plasiyermi = QStringLiteral("H");
        QString plasiyer = {};
        bool nakliye = false;
        double nakliyeTutari = 0;
        QString sevkTipi = QStringLiteral("N");
        QString sevkFirma = QStringLiteral("ARAS");
        QString muhasebeOnay = QStringLiteral("E");
        QString kilitli = QStringLiteral("H");
    };
    // A waiting order; returns its number.
    int siparisEkle(const Siparis& s);

    // The transfer over the fixture's connection and the watched ERP.
    orders::AktarimOrtami aktarimOrtami(db::Connection* c = nullptr);
    orders::DetayAktarimGirdisi detayGirdisi(int siparisNo);

    QString durum(int siparisNo, const QString& kolon)
    {
        return deger(QStringLiteral("SELECT %1 FROM tb_siparis WHERE siparis_no = ?").arg(kolon), {siparisNo}).toString();
    }
    // Rows in the ERP's tables (orders, lines, header texts, number counters).
    int erpSatirlari()
    {
        return adet(QStringLiteral("TBLSIPAMAS")) + adet(QStringLiteral("TBLSIPATRA")) + adet(QStringLiteral("TBLFATUEK")) +
               adet(QStringLiteral("TBLBELGENO"));
    }

    ErpIzleyici izleyici;
    orders::AktarimAyarlari ayarlar;
    testsupport::ScopedDialogHost host;
};
