/*
 * Plain in-memory implementations of the header and line interfaces. Each getter returns what its
 * setter last stored. Numbered fields sit in fixed arrays reached through one shared range check,
 * and every value starts empty, invalid or zero until it is set.
 */
#pragma once

// Header and line objects that only hold their fields; any implementation can hand these out
// and read them back when it saves.

#include "erp/Erp.h"

#include <array>

namespace erp {

// Stores header values exactly as given, with no trimming or checks; the embedded document's save
// step trims and validates what it needs.
class BelgeUstVerisi : public IBelgeUst {
public:
    QString DocumentNumber() const override { return m_no; }
    void DocumentNumber(const QString& v) override { m_no = v; }
    QString CustomerCode() const override { return m_cari; }
    void CustomerCode(const QString& v) override { m_cari = v; }
    // An unset date slot reads as an invalid QDateTime, which the embedded document takes to mean
    // the current date or time.
    QDateTime HeaderDate(int n) const override { return m_tarih.at(sira(n, 6, "HeaderDate")); }
    void HeaderDate(int n, const QDateTime& v) override { m_tarih.at(sira(n, 6, "HeaderDate")) = v; }
    bool VatIncluded() const override { return m_kdvDahil; }
    void VatIncluded(bool v) override { m_kdvDahil = v; }
    QString RepCode() const override { return m_plasiyer; }
    void RepCode(const QString& v) override { m_plasiyer = v; }
    QString SourceOrderNo() const override { return m_kaynak; }
    void SourceOrderNo(const QString& v) override { m_kaynak = v; }
    QString ACIK(int n) const override { return m_acik.at(sira(n, 14, "ACIK")); }
    void ACIK(int n, const QString& v) override { m_acik.at(sira(n, 14, "ACIK")) = v; }
    double FreightAmount() const override { return m_nakliye; }
    void FreightAmount(double v) override { m_nakliye = v; }
    QString ProjectCode() const override { return m_proje; }
    void ProjectCode(const QString& v) override { m_proje = v; }

    // Maps a 1-based field number to an array index and throws ErpHatasi for anything outside
    // 1..en. ACIK(14) uses index 13, while ACIK(15) throws with the text "Geçersiz alan: ACIK15".
    // The line class reuses it for its six discounts.
    static std::size_t sira(int n, int en, const char* alan)
    {
        if (n < 1 || n > en)
            throw ErpHatasi(QStringLiteral("Geçersiz alan: %1%2").arg(QLatin1String(alan)).arg(n));
        return std::size_t(n - 1);
    }

private:
    QString m_no, m_cari, m_plasiyer, m_kaynak, m_proje;
    std::array<QDateTime, 6> m_tarih;
    std::array<QString, 14> m_acik;
    // VAT is not included until set, so the embedded document's totals add VAT on top of the net
    // amount by default.
    bool m_kdvDahil = false;
    double m_nakliye = 0;
};

// Line fields for one stock code; the code is fixed at construction and has no setter.
class FatKalemVerisi : public IFatKalem {
public:
    explicit FatKalemVerisi(QString stokKodu) : m_stok(std::move(stokKodu)) {}
    QString StockCode() const override { return m_stok; }
    double Quantity() const override { return m_miktar; }
    void Quantity(double v) override { m_miktar = v; }
    int WarehouseCode() const override { return m_depo; }
    void WarehouseCode(int v) override { m_depo = v; }
    QString ErpCode() const override { return m_kod; }
    void ErpCode(const QString& v) override { m_kod = v; }
    QString ErpCode2() const override { return m_kod2; }
    void ErpCode2(const QString& v) override { m_kod2 = v; }
    double ErpPrice() const override { return m_fiyat; }
    void ErpPrice(double v) override { m_fiyat = v; }
    double VatRate() const override { return m_kdv; }
    void VatRate(double v) override { m_kdv = v; }
    double Discount(int n) const override { return m_isk.at(BelgeUstVerisi::sira(n, 6, "Discount")); }
    void Discount(int n, double v) override { m_isk.at(BelgeUstVerisi::sira(n, 6, "Discount")) = v; }
    double GrossPrice() const override { return m_brut; }
    void GrossPrice(double v) override { m_brut = v; }
    double NetPrice() const override { return m_net; }
    void NetPrice(double v) override { m_net = v; }
    int PaymentDays() const override { return m_gun; }
    void PaymentDays(int v) override { m_gun = v; }
    QDate DueDate() const override { return m_vade; }
    void DueDate(const QDate& v) override { m_vade = v; }
    QString Note() const override { return m_not; }
    void Note(const QString& v) override { m_not = v; }
    QString ProjectCode() const override { return m_proje; }
    void ProjectCode(const QString& v) override { m_proje = v; }
    QString LineOrderNo() const override { return m_sipNo; }
    void LineOrderNo(const QString& v) override { m_sipNo = v; }
    int LineOrderCounter() const override { return m_sipSira; }
    void LineOrderCounter(int v) override { m_sipSira = v; }

private:
    QString m_stok, m_kod, m_kod2, m_not, m_proje, m_sipNo;
    double m_miktar = 0, m_fiyat = 0, m_kdv = 0, m_brut = 0, m_net = 0;
    // Zero-initialised, so unset discounts leave the net price unchanged when the six are applied
    // in turn.
    std::array<double, 6> m_isk{};
    // Warehouse, payment days and order-line counter default to 0; the embedded dispatch writer
    // uses the counter only when a line order number is set.
    int m_depo = 0, m_gun = 0, m_sipSira = 0;
    // Invalid until set; the embedded order writer then stores NULL as the due date.
    QDate m_vade;
};

} // namespace erp
