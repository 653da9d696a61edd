#pragma once

// The ERP automation interface of the program: a kernel opens a company, the company makes
// documents, queries and printers. The windows only talk to these interfaces; which
// implementation stands behind them is a workstation setting (ErpFabrikasi.h).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <stdexcept>

namespace erp {

// Every ERP failure arrives as this, with a text a user can read.
class ErpHatasi : public std::runtime_error {
public:
    explicit ErpHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

// Document kinds of NewDocument.
enum BelgeTipi : int {
    btIrsaliye = 2,          // sales dispatch note
    btMusteriSiparisi = 7,   // customer order
};

class ISirket {
public:
    virtual ~ISirket() = default;
    virtual int SubeKodu() const = 0;
    virtual void Close() = 0;
};

// Header of a document. Numbered fields are reached by their number (ACIK(8) is ACIK8).
class IBelgeUst {
public:
    virtual ~IBelgeUst() = default;
    virtual QString DocumentNumber() const = 0;
    virtual void DocumentNumber(const QString& v) = 0;
    virtual QString CustomerCode() const = 0;
    virtual void CustomerCode(const QString& v) = 0;
    virtual QDateTime HeaderDate(int n) const = 0;           // 1..6
    virtual void HeaderDate(int n, const QDateTime& v) = 0;
    virtual bool VatIncluded() const = 0;
    virtual void VatIncluded(bool v) = 0;
    virtual QString RepCode() const = 0;
    virtual void RepCode(const QString& v) = 0;
    virtual QString SourceOrderNo() const = 0;
    virtual void SourceOrderNo(const QString& v) = 0;
    virtual QString ACIK(int n) const = 0;                   // 1..14
    virtual void ACIK(int n, const QString& v) = 0;
    virtual double FreightAmount() const = 0;
    virtual void FreightAmount(double v) = 0;
    virtual QString ProjectCode() const = 0;
    virtual void ProjectCode(const QString& v) = 0;
};

// A document line as the caller writes it.
class IFatKalem {
public:
    virtual ~IFatKalem() = default;
    virtual QString StockCode() const = 0;
    virtual double Quantity() const = 0;
    virtual void Quantity(double v) = 0;
    virtual int WarehouseCode() const = 0;
    virtual void WarehouseCode(int v) = 0;
    virtual QString ErpCode() const = 0;
    virtual void ErpCode(const QString& v) = 0;
    virtual QString ErpCode2() const = 0;
    virtual void ErpCode2(const QString& v) = 0;
    virtual double ErpPrice() const = 0;
    virtual void ErpPrice(double v) = 0;
    virtual double VatRate() const = 0;
    virtual void VatRate(double v) = 0;
    virtual double Discount(int n) const = 0;                // 1..6
    virtual void Discount(int n, double v) = 0;
    virtual double GrossPrice() const = 0;
    virtual void GrossPrice(double v) = 0;
    virtual double NetPrice() const = 0;
    virtual void NetPrice(double v) = 0;
    virtual int PaymentDays() const = 0;
    virtual void PaymentDays(int v) = 0;
    virtual QDate DueDate() const = 0;
    virtual void DueDate(const QDate& v) = 0;
    virtual QString Note() const = 0;
    virtual void Note(const QString& v) = 0;
    virtual QString ProjectCode() const = 0;
    virtual void ProjectCode(const QString& v) = 0;
    virtual QString LineOrderNo() const = 0;
    virtual void LineOrderNo(const QString& v) = 0;
    virtual int LineOrderCounter() const = 0;
    virtual void LineOrderCounter(int v) = 0;
};

// The ERP's own view of a document line: what it would charge and when it falls due.
struct KalemGorunumu {
    QString ErpCode;      // the price condition applied ('' without one)
    double ErpPrice = 0;
    int PaymentDays = 0;
    QDate DueDate;
};

class IBelge {
public:
    virtual ~IBelge() = default;
    virtual int Tipi() const = 0;
    virtual void Prepare(int mod) = 0;
    virtual IBelgeUst& Header() = 0;
    // The line belongs to the document and lives as long as it.
    virtual IFatKalem& NewLine(const QString& stokKodu) = 0;
    virtual int LineCount() const = 0;
    virtual KalemGorunumu LineAt(int sira) = 0;
    virtual KalemGorunumu ConditionLineAt(int sira) = 0;
    virtual void UseCondition1() = 0;
    virtual void UseCondition2() = 0;
    virtual void NoCondition(bool kosulsuz) = 0;
    virtual QString NewNumber(const QString& seri) = 0;
    virtual void Save() = 0;
};

// A field of a query row.
class SorguAlani {
public:
    SorguAlani() = default;
    explicit SorguAlani(QString metin) : m_metin(std::move(metin)) {}
    const QString& AsText() const { return m_metin; }

private:
    QString m_metin;
};

class ISorgu {
public:
    virtual ~ISorgu() = default;
    // Values are bound to :NAME parameters; the text is never spliced together from values.
    virtual void Open(const QString& sql, const QVariantMap& parametreler = {}) = 0;
    virtual int Execute(const QString& sql, const QVariantMap& parametreler = {}) = 0;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    virtual SorguAlani FieldByName(const QString& ad) const = 0;
};

class IYazici {
public:
    virtual ~IYazici() = default;
    virtual void Print(int tip, const QString& belgeNo, const QString& cariKodu) = 0;
};

class IKernel {
public:
    virtual ~IKernel() = default;
    virtual std::unique_ptr<ISirket> OpenCompany(int tip, const QString& sirket, const QString& temelSet,
                                                 const QString& sifre0, const QString& kullanici,
                                                 const QString& sifre, int sube) = 0;
    virtual std::unique_ptr<IBelge> NewDocument(ISirket& sirket, int tip) = 0;
    virtual std::unique_ptr<ISorgu> NewQuery(ISirket& sirket) = 0;
    virtual std::unique_ptr<IYazici> NewPrinter(ISirket& sirket) = 0;
    virtual void Release() = 0;
};

} // namespace erp
