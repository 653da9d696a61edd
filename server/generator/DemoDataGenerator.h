#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace companydb {

// A login of the demo database, documented in the README.
struct DemoGiris {
    QString rol;        // what the login shows off
    QString kod;        // user code typed at login
    QString sifre;      // password typed at login
    int terminal = 1;   // terminal number of the workstation
    bool plasiyer = false;  // representative workstation (login mode 0)
};

class DemoVeriHatasi : public std::runtime_error {
public:
    explicit DemoVeriHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

// Builds a complete company database with invented data: settings, catalogue, customers and
// representatives, baskets, orders in every state, ERP documents, account movements, content.
// The same seed, size and day give the same content.
class DemoDataGenerator {
public:
    struct Options {
        qint64 urunSayisi = 1000;
        quint64 tohum = 1;
        QDate bugun;  // the day the data is built around; empty: today
        // Called now and then with the step's name and how far it is.
        std::function<void(const QString& adim, qint64 yapilan, qint64 toplam)> ilerleme;
        // Asked between batches; true stops the run (the partial file is removed).
        std::function<bool()> iptal;
    };

    struct Ozet {
        qint64 urun = 0;
        qint64 musteri = 0;
        qint64 siparis = 0;
        qint64 erpSiparis = 0;
        qint64 fatura = 0;
        qint64 cariHareket = 0;
    };

    explicit DemoDataGenerator(Options options);

    // Writes the database to `hedef`: built under a temporary name beside it and renamed when
    // complete. An existing `hedef` is replaced only when `ustuneYaz`. Throws DemoVeriHatasi.
    void uret(const QString& hedef, bool ustuneYaz = false);

    const Ozet& ozet() const { return m_ozet; }

    // The fixed demo logins: a dealer with two terminals, customers of one representative
    // (invoice-locked, fully locked, with overdue debt), the representative, an office user.
    static QList<DemoGiris> demoGirisleri();

    // The temporary name a run writes to before it renames the result.
    static QString geciciDosya(const QString& hedef);

private:
    Options m_options;
    Ozet m_ozet;
};

} // namespace companydb
