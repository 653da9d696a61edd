// b2b-demodata: builds a company database with invented data for trying the program.
#include "generator/DemoDataGenerator.h"

#include "CompanyDb.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <atomic>
#include <csignal>

namespace {

// Set by the signal handler and read by the `iptal` callback between batches; being atomic, the
// handler's write is seen by the generator.
std::atomic<bool> g_durdur{false};

void sinyal(int)
{
    g_durdur = true;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("b2b-demodata"));
    QTextStream err(stderr);

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Deneme için uydurma verili bir şirket veritabanı oluşturur."));
    p.addHelpOption();
    // This tool's default is 20000 products, above the 1000 the Options struct starts with.
    const QCommandLineOption urun(QStringLiteral("products"), QStringLiteral("Ürün sayısı."), QStringLiteral("N"),
                                  QStringLiteral("20000"));
    const QCommandLineOption cikis(QStringLiteral("out"), QStringLiteral("Oluşturulacak veritabanı dosyası."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption tohum(QStringLiteral("seed"), QStringLiteral("Rastgele sayı tohumu (aynı tohum, aynı veri)."),
                                   QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption gun(QStringLiteral("date"), QStringLiteral("Verinin kurulduğu gün (yyyy-MM-dd); varsayılan bugün."),
                                 QStringLiteral("DATE"));
    const QCommandLineOption ustune(QStringLiteral("force"), QStringLiteral("Var olan dosyanın yerine yazar."));
    p.addOptions({urun, cikis, tohum, gun, ustune});
    p.process(app);

    bool ok1 = false, ok2 = false;
    companydb::DemoDataGenerator::Options o;
    o.urunSayisi = p.value(urun).toLongLong(&ok1);
    o.tohum = p.value(tohum).toULongLong(&ok2);
    // A non-numeric product count or seed, or a missing output file, prints the usage line and
    // exits with code 2.
    if (!ok1 || !ok2 || p.value(cikis).isEmpty()) {
        err << "Kullanım: b2b-demodata --products N --out DOSYA [--seed S] [--date yyyy-MM-dd] [--force]\n";
        return 2;
    }
    // A date that does not parse as yyyy-MM-dd also exits with 2; without --date, `bugun` stays
    // empty.
    if (p.isSet(gun)) {
        o.bugun = QDate::fromString(p.value(gun), QStringLiteral("yyyy-MM-dd"));
        if (!o.bugun.isValid()) {
            err << "Geçersiz tarih: " << p.value(gun) << "\n";
            return 2;
        }
    }
    QElapsedTimer sure;
    sure.start();
    QString sonAdim;
    // Starting at -1000 lets the first progress call print at once.
    qint64 sonYazim = -1000;
    o.ilerleme = [&](const QString& adim, qint64 yapilan, qint64 toplam) {
        // One line per step, refreshed at most twice a second.
        const bool yeniAdim = adim != sonAdim;
        // A repeat of the same step is skipped until 500 ms have passed, but the call that reaches
        // the total is always printed, so each step's last figure shows.
        if (!yeniAdim && yapilan < toplam && sure.elapsed() - sonYazim < 500)
            return;
        sonYazim = sure.elapsed();
        // A new step ends the previous step's line; "\r" otherwise rewrites the current line in
        // place.
        if (yeniAdim && !sonAdim.isEmpty())
            err << "\n";
        sonAdim = adim;
        err << "\r" << adim << ": " << yapilan << "/" << toplam;
        // A zero total skips the percentage and avoids dividing by zero; e.g. 250 of 1000 prints
        // "(%25)".
        if (toplam > 0)
            err << " (%" << (100 * yapilan / toplam) << ")";
        err << "  " << QString::number(sure.elapsed() / 1000.0, 'f', 1) << " sn   ";
        err.flush();
    };
    o.iptal = [] { return g_durdur.load(); };
    std::signal(SIGINT, sinyal);
    std::signal(SIGTERM, sinyal);

    companydb::install();
    companydb::DemoDataGenerator g(o);
    try {
        // Only DemoVeriHatasi is turned into a message and exit code 1; any other exception leaves
        // main.
        g.uret(p.value(cikis), p.isSet(ustune));
    } catch (const companydb::DemoVeriHatasi& e) {
        err << "\nHata: " << e.mesaj() << "\n";
        return 1;
    }
    // The summary prints products, customers, orders and invoices; the ERP-order and
    // account-movement counts are not shown.
    const auto& z = g.ozet();
    err << "\n" << p.value(cikis) << ": " << z.urun << " ürün, " << z.musteri << " müşteri, " << z.siparis << " sipariş, "
        << z.fatura << " fatura; " << QString::number(sure.elapsed() / 1000.0, 'f', 1) << " sn\n";
    return 0;
}
