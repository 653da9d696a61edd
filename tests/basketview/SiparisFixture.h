#pragma once

#include "TestSupport.h"

#include "basket/view/SepetBaglami.h"
#include "session/ProgramUser.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace siparistest {

// A small company database for the basket page and the orders: one warehouse, two
// representatives, customers C001/C002 (P01) and C003 (P02), a settings row, a few products
// (KDV 20 %) and the shipping types.
class SiparisVeritabani {
public:
    SiparisVeritabani();

    testsupport::TempCompanyDb db;
    std::unique_ptr<db::Connection> conn;

    void calistir(const QString& sql, const QVariantList& degerler = {});
    QVariant deger(const QString& sql, const QVariantList& degerler = {});
    int sayi(const QString& sql, const QVariantList& degerler = {}) { return deger(sql, degerler).toInt(); }

    void urunEkle(const QString& kod, double listeFiat, double stok = 100, double oran1 = 0);
    // A basket line written as the given user wrote it; returns its key.
    qint64 sepeteEkle(const session::TProgramUser& yazan, const QString& stok, double miktar, bool onay = true);

    // The session of customer C001 at terminal 1 (may order), and of representative P01 serving C001.
    static session::TProgramUser musteri(const QString& cari = QStringLiteral("C001"), int terminal = 1);
    static session::TProgramUser plasiyer(const QString& cari = QStringLiteral("C001"));

    int siparisSayisi() { return sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")); }
    int detaySayisi() { return sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay")); }
    int sepetSayisi(const QString& cari = QStringLiteral("C001"))
    {
        return sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = ?"), {cari});
    }
};

// The basket context of the tests: the recorded calls of the other subsystems.
class TestBaglami : public basketview::SabitSepetBaglami {
public:
    using SabitSepetBaglami::SabitSepetBaglami;
    QStringList cagrilar;
    QString secilecekKod;
    QString acilanAdres;
    bool disTarayici = false;
    QString cariSec(products::TRehberListType tur, bool, const QList<products::RehberKisit>& kisit) override
    {
        cagrilar << QStringLiteral("cariSec:%1:%2").arg(int(tur)).arg(kisit.size());
        return secilecekKod;
    }
    void musteriYukle(const QString& kod, int terminal) override
    {
        cagrilar << QStringLiteral("musteriYukle:%1:%2").arg(kod).arg(terminal);
        SabitSepetBaglami::musteriYukle(kod, terminal);
    }
    void hesapHareketleriniBosalt() override { cagrilar << QStringLiteral("hesapBosalt"); }
    void aramaTemizle() override { cagrilar << QStringLiteral("aramaTemizle"); }
    void ozelYaslandirma() override { cagrilar << QStringLiteral("ozelYaslandirma"); }
    void odemeSayfasiniGoster() override { cagrilar << QStringLiteral("odemeSayfasi"); }
    bool baglantiKontrol() override
    {
        ++baglantiKontrolu;
        return baglantiVar;
    }
    int baglantiKontrolu = 0;
    bool baglantiVar = true;
    void beklemeGoster() override { ++bekleme; }
    void beklemeGizle() override { --bekleme; }
    int bekleme = 0;
    void odemeAdresiniAc(const QString& adres, bool dis) override
    {
        acilanAdres = adres;
        disTarayici = dis;
    }
};

} // namespace siparistest
