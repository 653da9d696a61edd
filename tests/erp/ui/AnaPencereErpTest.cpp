/*
 * Checks the main window's ERP session helpers: picking the kernel implementation from the
 * workstation ini, opening a company for a branch, reading the branch's price-condition flag,
 * closing, and numbering and printing an order to PDF. The fixture seeds one stock item at list
 * price 120 with 20% VAT and two branches, 0 flagged E and 1 flagged H.
 */
#include "AnaPencereOrtami.h"

#include "common/Utils.h"
#include "db/Connection.h"
#include "reports/Rapor.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The main window over the session fixture, its company connection open, with one ERP product
// and a branch that applies price conditions.
struct ErpPencere : apptest::AnaPencereOrtami {
    ErpPencere()
    {
        data->dbSirket = fx.ac();
        testsupport::runSql(*data->dbSirket, QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, LISTE_FIAT, "
                                                            "KDV_ORANI) VALUES ('FR-100', 'FREN BALATASI', 120, 20)"));
        testsupport::runSql(*data->dbSirket,
                            QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'E'), (1, 'H')"));
        w->Properties->AktarimSirketi = QStringLiteral("TERVANA2026");
        w->ProgramUser->TicarisetUser = QStringLiteral("NETSIS");
    }
    void uygulama(const QString& ad)
    {
        // Writes the implementation name into the fixture's ini, under section ERP, key Uygulama.
        // A failed write ends only this helper, not the calling test.
        ASSERT_TRUE(common::IniYaz(fx.iniYolu(), QStringLiteral("ERP"), QStringLiteral("Uygulama"), ad));
    }
};

TEST(AnaPencereErp, KernelCreateTakesTheImplementationFromTheWorkstationSettings)
{
    ErpPencere e;
    e.uygulama(QStringLiteral("Uzak"));
    bool run = false;
    // An unknown name yields no kernel, sets run to true and shows one message naming the value.
    EXPECT_FALSE(e.w->KernelCreate(run));
    EXPECT_TRUE(run);
    EXPECT_EQ(e.host->texts(), QStringList{QStringLiteral("NetopenX ayarları bulunamıyor...Tanımsız ERP uygulaması: Uzak")});

    e.host->clear();
    e.uygulama(QStringLiteral("Gomulu"));
    run = false;
    auto k = e.w->KernelCreate(run);
    ASSERT_TRUE(k);
    EXPECT_FALSE(run);
    // Branch 4 has no TBLSFATUPRM row, so no company is opened and one error naming 4 is shown.
    EXPECT_FALSE(e.w->SirketCreate(k.get(), 4));
    EXPECT_EQ(e.host->texts(), QStringList{QStringLiteral("Netsis Hata : Şube tanımlı değil: 4")});
    auto s = e.w->SirketCreate(k.get(), 1);
    ASSERT_TRUE(s);
    // Branch 1, flagged H, gives false; branch 0, flagged E, gives true.
    EXPECT_FALSE(e.w->KosulKontrol(k.get(), s.get(), 1));
    EXPECT_TRUE(e.w->KosulKontrol(k.get(), s.get(), 0));
    // The close calls leave the passed pointers empty, as the two checks after them confirm.
    e.w->SirketClose(s);
    e.w->KernelClose(k);
    EXPECT_FALSE(s);
    EXPECT_FALSE(k);
}

TEST(AnaPencereErp, OrderNumberedAndPrintedThroughTheMainWindowCarriesItsNumberInThePdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ErpPencere e;
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("siparis.pdf"));
    // Each printed report is written to the temporary PDF. A failing write ends only the lambda,
    // but the test still fails.
    e.w->erpYazdir = [&dosya](const reports::Rapor& r) { ASSERT_TRUE(reports::pdfYaz(r, dosya)); };

    erp::ErpOturumu o;
    bool run = false;
    o.kernel = e.w->KernelCreate(run);
    ASSERT_TRUE(o.kernel);
    o.sirket = e.w->SirketCreate(o.kernel.get(), 0);
    ASSERT_TRUE(o.sirket);
    const QString no = e.w->GetFaturaNo(o.kernel.get(), o.sirket.get(), QStringLiteral("T"));
    // The first number of series T is the letter followed by a 14-digit counter holding 1.
    EXPECT_EQ(no, QStringLiteral("T00000000000001"));

    auto belge = o.kernel->NewDocument(*o.sirket, erp::btMusteriSiparisi);
    belge->Prepare(0);
    belge->Header().DocumentNumber(no);
    belge->Header().CustomerCode(QStringLiteral("C001"));
    belge->NoCondition(true);
    erp::IFatKalem& k = belge->NewLine(QStringLiteral("FR-100"));
    k.Quantity(3);
    // Sets the line's price from the price the document itself filled in for that line.
    k.ErpPrice(belge->LineAt(0).ErpPrice);
    belge->Save();

    e.w->SiparisBas(o.kernel.get(), o.sirket.get(), belge->Header().DocumentNumber(), QStringLiteral("C001"));
    EXPECT_TRUE(e.host->messages.isEmpty()) << e.host->texts().join(QLatin1Char('\n')).toStdString();
    const QString metin = testsupport::pdfMetni(dosya);
    // 3 × 120 gives the line total 360,00, and adding 20% VAT gives 432,00. Amounts use a decimal
    // comma.
    for (const QString& parca : {QStringLiteral("Belge No : T00000000000001"), QStringLiteral("FR-100"),
                                 QStringLiteral("360,00"), QStringLiteral("Genel Toplam : 432,00"),
                                 e.w->Properties->FirmaUnvan})
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n--- PDF text ---\n" << metin.toStdString();
}

} // namespace
