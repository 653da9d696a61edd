/*
 * Tests the modal message window (TfrmUyari), the question window (TfrmSorgu), the host that
 * routes UyariGoster and SorguSor to them, the keeper that returns keyboard focus after a modal
 * closes, and the export of a grid to an Excel file. Because each modal call blocks in its own
 * event loop, a test first arms a timer (modalIken or DosyaSecici) that finds the modal widget and
 * acts on it, then makes the blocking call. Tests that install the window host restore the
 * previous state through HostGuard, while grid tests use GridFixture, whose recording host
 * captures messages and supplies preset answers instead of showing windows. Exported workbooks are
 * read back with the xlsx helpers.
 */
#include "TestSupport.h"
#include "XlsxOkuyucu.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "common/ui/AnaPencere.h"
#include "common/ui/ExcelExport.h"
#include "common/ui/ModalOdak.h"
#include "common/ui/TfrmSorgu.h"
#include "common/ui/TfrmUyari.h"
#include "common/ui/WindowDialogHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace common;
using namespace common::ui;

namespace {

// Runs `action` on the modal window of type T as soon as it is shown. A different or missing
// window fails the test and is closed, so a test never hangs on a modal loop.
template <typename T>
void modalIken(std::function<void(T*)> action)
{
    // The timer has no parent so it outlives this function; it deletes itself through deleteLater
    // once it has acted or given up.
    auto* timer = new QTimer;
    // The lambda captures by value and is not mutable, so the retry count lives behind a shared
    // pointer that the copies can still increment.
    auto tries = std::make_shared<int>(0);
    // 10 ms per tick and 300 tries give the window about three seconds to appear.
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<T*>(modal)) {
            // The timer is stopped before the action runs, so a ticking timer cannot act a second
            // time while the action is still driving the window.
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (++*tries > 300) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "expected modal window did not appear";
            if (modal)
                modal->close();
        }
    });
    // Must be armed before the blocking call, which only returns once the window has closed.
    timer->start();
}

// Returns, in fixed order, the names of the icon labels visible within the form, so a test can
// assert both which icon shows and that no other does.
QStringList gorunenIkonlar(QWidget* frm)
{
    QStringList out;
    for (const char* name : {"imgOlumlu", "imgDikkat", "imgUyari", "imgSorgu"})
        if (auto* lbl = frm->findChild<QLabel*>(QString::fromLatin1(name)); lbl && lbl->isVisibleTo(frm))
            out << QString::fromLatin1(name);
    return out;
}

// Installs the window host for one scope and clears it on exit, so later tests do not inherit it.
class HostGuard {
public:
    HostGuard() { WindowDialogHost::install(); }
    ~HostGuard() { setDialogHost(nullptr); }
};

} // namespace

TEST(TfrmUyari, ShowsAtMostTheOneIconOfItsKind)
{
    // Kinds 0, 1 and 2 show one icon each; 3 and -1 show none.
    const QList<std::pair<int, QStringList>> cases = {
        {0, {"imgOlumlu"}}, {1, {"imgDikkat"}}, {2, {"imgUyari"}}, {3, {}}, {-1, {}}};
    for (const auto& [kind, expected] : cases) {
        TfrmUyari frm(QStringLiteral("Mesaj"), kind);
        frm.show();
        EXPECT_EQ(gorunenIkonlar(&frm), expected) << "kind " << kind;
        // The chosen icon has an image.
        if (!expected.isEmpty())
            EXPECT_FALSE(frm.findChild<QLabel*>(expected[0])->pixmap().isNull());
        frm.close();
    }
}

TEST(TfrmUyari, LayoutOfTheMessageWindow)
{
    const QString text = QStringLiteral("Seçili ürün sepete eklenemedi. Stok miktarı yetersiz olduğu için işlem yapılamadı.");
    TfrmUyari frm(text, 1);
    frm.show();
    // The window keeps a fixed 360 by 257 size whatever the message length.
    EXPECT_EQ(frm.size(), QSize(360, 257));
    EXPECT_TRUE(frm.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(frm.windowType(), Qt::Tool);
    auto* lbl = frm.findChild<QLabel*>(QStringLiteral("lblMesaj"));
    ASSERT_TRUE(lbl);
    EXPECT_EQ(lbl->text(), text);
    EXPECT_TRUE(lbl->wordWrap());
    auto* ok = frm.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("Tamam"));
    EXPECT_TRUE(ok->isDefault());
    // The copy glyph sits in the top right corner.
    auto* copy = frm.findChild<QToolButton*>(QStringLiteral("btnCopy"));
    ASSERT_TRUE(copy);
    const QPoint at = copy->mapTo(&frm, QPoint(0, 0));
    // Corner check with quarter margins: the copy button's origin must be in the right quarter and
    // the top quarter of the window.
    EXPECT_GT(at.x(), frm.width() * 3 / 4);
    EXPECT_LT(at.y(), frm.height() / 4);
    frm.close();
}

TEST(TfrmUyari, CopyButtonPutsTheMessageOnTheClipboard)
{
    const QString text = QStringLiteral("Sipariş kaydedildi.\nSipariş No: 12345");
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
    TfrmUyari frm(text, 0);
    frm.show();
    QTest::mouseClick(frm.findChild<QToolButton*>(QStringLiteral("btnCopy")), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_TRUE(frm.isVisible());  // copying does not close the window
    frm.close();
}

TEST(TfrmUyari, ModalCallReturnsWhenTamamIsPressed)
{
    bool sawWindow = false;
    modalIken<TfrmUyari>([&](TfrmUyari* w) {
        // mesaj() and kind() confirm the window came from this call; Return presses the default
        // Tamam button.
        sawWindow = w->mesaj() == QStringLiteral("Bitti") && w->kind() == 0;
        QTest::keyClick(w, Qt::Key_Return);
    });
    TfrmUyari::goster(QStringLiteral("Bitti"), 0);
    EXPECT_TRUE(sawWindow);
    // No modal window may be left once goster has returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(TfrmUyari, CentredOnTheMainWindow)
{
    QMainWindow main;
    main.setGeometry(100, 80, 1000, 700);
    main.show();
    // The registered main window is the centring reference; it is cleared afterwards so no later
    // test centres on a destroyed window.
    setAnaPencere(&main);
    QPoint centre;
    modalIken<TfrmUyari>([&](TfrmUyari* w) {
        centre = w->frameGeometry().center();
        w->close();
    });
    TfrmUyari::goster(QStringLiteral("Ortada"), 1);
    setAnaPencere(nullptr);
    // Four pixels of tolerance absorb rounding when the sizes are odd.
    EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 4);
}

TEST(TfrmSorgu, AnswersYesOnlyThroughEvet)
{
    struct Case {
        const char* how;
        std::function<void(TfrmSorgu*)> act;
        bool expected;
    };
    // Only Return on the default Evet or a click on Evet answers yes; the close box, Escape,
    // Hayır, and Return while Hayır has the focus all answer no, the last showing that a focused
    // button takes Return before the default does.
    const QList<Case> cases = {
        {"Enter", [](TfrmSorgu* w) { QTest::keyClick(w, Qt::Key_Return); }, true},
        {"Evet clicked", [](TfrmSorgu* w) { QTest::mouseClick(w->findChild<QPushButton*>("btnEvet"), Qt::LeftButton); }, true},
        {"close box", [](TfrmSorgu* w) { w->close(); }, false},
        {"Escape", [](TfrmSorgu* w) { QTest::keyClick(w, Qt::Key_Escape); }, false},
        {"Hayır clicked", [](TfrmSorgu* w) { QTest::mouseClick(w->findChild<QPushButton*>("btnHayir"), Qt::LeftButton); }, false},
        {"Enter on a focused Hayır",
         [](TfrmSorgu* w) {
             auto* no = w->findChild<QPushButton*>("btnHayir");
             no->setFocus();
             QTest::keyClick(no, Qt::Key_Return);
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh timer is armed for each case, since each sor call blocks until its own window
        // closes.
        modalIken<TfrmSorgu>(c.act);
        EXPECT_EQ(TfrmSorgu::sor(QStringLiteral("Silinsin mi?")), c.expected) << c.how;
    }
}

TEST(TfrmSorgu, LayoutOfTheQuestionWindow)
{
    TfrmSorgu frm(QStringLiteral("Sepet silinecek. Emin misiniz?"));
    frm.show();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Onay"));
    EXPECT_EQ(gorunenIkonlar(&frm), QStringList{QStringLiteral("imgSorgu")});
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("lblMesaj"))->text(), QStringLiteral("Sepet silinecek. Emin misiniz?"));
    auto* yes = frm.findChild<QPushButton*>(QStringLiteral("btnEvet"));
    auto* no = frm.findChild<QPushButton*>(QStringLiteral("btnHayir"));
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->text(), QStringLiteral("Evet"));
    EXPECT_EQ(no->text(), QStringLiteral("Hayır"));
    EXPECT_TRUE(yes->isDefault());
    EXPECT_FALSE(no->isDefault());
    frm.close();
}

TEST(WindowDialogHost, CarriesTheProgramsMessages)
{
    HostGuard guard;
    QString shown;
    QStringList icons;
    modalIken<TfrmUyari>([&](TfrmUyari* w) {
        shown = w->findChild<QLabel*>(QStringLiteral("lblMesaj"))->text();
        icons = gorunenIkonlar(w);
        w->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    });
    // UyariGoster with Dikkat must reach a TfrmUyari through the installed host and show the
    // matching icon.
    UyariGoster(QStringLiteral("Lütfen miktar giriniz."), Dikkat);
    EXPECT_EQ(shown, QStringLiteral("Lütfen miktar giriniz."));
    EXPECT_EQ(icons, QStringList{QStringLiteral("imgDikkat")});

    modalIken<TfrmSorgu>([](TfrmSorgu* w) { w->findChild<QPushButton*>(QStringLiteral("btnEvet"))->click(); });
    EXPECT_TRUE(SorguSor(QStringLiteral("Programdan çıkılacak eminmisiniz?.")));
}

TEST(ModalOdakKoruyucu, GivesTheKeyboardBackAfterMessagesAndQuestions)
{
    // Offscreen nothing re-activates a window when a modal window closes, as without a
    // window manager.
    HostGuard guard;
    // Installs the focus keeper that these tests depend on.
    ModalOdakKoruyucu::kur();
    QMainWindow w;
    auto* govde = new QWidget;
    auto* ilk = new QLineEdit(govde);
    auto* ikinci = new QLineEdit(govde);
    ikinci->move(0, 40);
    w.setCentralWidget(govde);
    w.show();
    // The window is activated by hand because offscreen nothing else activates it.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // Each case starts with the focus on ikinci and expects it back there after the modal, unless
    // the caller moves it to ilk after the call returns.
    struct Case { const char* ad; bool soru; bool cagiranOdaklar; QLineEdit* beklenen; } cases[] = {
        {"message", false, false, ikinci},
        {"question", true, false, ikinci},
        // A caller that puts the focus on another control after the message keeps it there.
        {"message, caller moves the focus", false, true, ilk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        ikinci->setFocus();
        // Waits until the application reports the new focus before a modal is opened, so the
        // keeper records the right widget.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ikinci; }));
        if (c.soru) {
            modalIken<TfrmSorgu>([](TfrmSorgu* d) { d->findChild<QPushButton*>(QStringLiteral("btnHayir"))->click(); });
            SorguSor(QStringLiteral("Onaylıyor musunuz?"));
        } else {
            modalIken<TfrmUyari>([](TfrmUyari* d) { d->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click(); });
            UyariGoster(QStringLiteral("Kaydedildi."), Olumlu);
        }
        if (c.cagiranOdaklar)
            ilk->setFocus();
        // The keeper must make w active again, since offscreen nothing else would.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
        EXPECT_EQ(QApplication::focusWidget(), c.beklenen);
    }
}

// Two messages in a row: the second opens while nothing is active yet.
TEST(ModalOdakKoruyucu, BackAfterTwoMessagesInARow)
{
    HostGuard guard;
    ModalOdakKoruyucu::kur();
    QMainWindow w;
    auto* e = new QLineEdit;
    w.setCentralWidget(e);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    e->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == e; }));
    // acilan counts opened windows; the second UyariGoster starts right after the first closes,
    // before w is active again.
    int acilan = 0;
    std::function<void(TfrmUyari*)> kapat = [&](TfrmUyari* d) {
        ++acilan;
        d->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    };
    modalIken<TfrmUyari>(kapat);
    UyariGoster(QStringLiteral("Bir"), Dikkat);
    modalIken<TfrmUyari>(kapat);
    UyariGoster(QStringLiteral("İki"), Dikkat);
    EXPECT_EQ(acilan, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
    EXPECT_EQ(QApplication::focusWidget(), e);
}

TEST(WindowDialogHost, UnreadableIniShowsTheSystemErrorBox)
{
    HostGuard guard;
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    // A folder named like the ini file makes the read fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Ayarlar.ini")));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    modalIken<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    // The failed read returns an empty value and raises a Critical box titled "Hata"; the program
    // folder is reset afterwards for other tests.
    const QString value = IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False"));
    setProgramFolder({});
    EXPECT_EQ(value, QString());
    EXPECT_EQ(title, QStringLiteral("Hata"));
    EXPECT_EQ(text, QStringLiteral("Ini dosyadan okunamadı"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// ----------------------------------------------------------------------------- grid export

namespace {

// Answers the save dialog with a file name, again on every tick until the dialog has closed.
class DosyaSecici {
public:
    // The timer is a member, so it stops ticking when the object leaves the test's scope; filters,
    // when given, receives the dialog's name filters.
    explicit DosyaSecici(const QString& path, QStringList* filters = nullptr)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this, path, filters] {
            // Ticks with no file dialog active return early and are not counted, so waiting for
            // the dialog to open has no limit.
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            // 200 ticks of 20 ms give the dialog about four seconds to take the name before it is
            // rejected.
            if (++m_tries > 200) {
                ADD_FAILURE() << "the save dialog did not take the file name";
                d->reject();
                return;
            }
            if (filters)
                *filters = d->nameFilters();
            // selectFile leaves the name box alone while it has the focus.
            if (QWidget* focused = d->focusWidget())
                focused->clearFocus();
            d->selectFile(path);
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept checks the name like a click on Save
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    // Counts only ticks on which a file dialog was active.
    int m_tries = 0;
};

class GridFixture : public ::testing::Test {
protected:
    // Builds 300 rows, then hides the cost column, moves the quantity first and hides one row, so
    // an export that follows the view differs visibly from one that follows the model.
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Maliyet"), QStringLiteral("Miktar")});
        for (int i = 1; i <= 300; ++i) {
            auto* qty = new QStandardItem;
            qty->setData(i, Qt::EditRole);
            auto* cost = new QStandardItem;
            cost->setData(i * 1.5, Qt::EditRole);
            // Codes are zero-padded to four digits, e.g. row 3 becomes "STK0003".
            model.appendRow({new QStandardItem(QStringLiteral("STK%1").arg(i, 4, 10, QLatin1Char('0'))), cost, qty});
        }
        view.setModel(&model);
        view.setWindowTitle(QStringLiteral("Arama"));
        view.setColumnHidden(1, true);                   // the grid withholds the cost
        view.horizontalHeader()->moveSection(2, 0);      // and shows the quantity first
        view.setRowHidden(3, true);                      // a filtered-out row
    }

    QStandardItemModel model;
    QTableView view;
    QTemporaryDir dir;
    // Records messages instead of showing them and supplies preset answers to questions.
    testsupport::ScopedDialogHost host;
};

} // namespace

TEST_F(GridFixture, SaveToExcelWritesTheGridAsShownUnderAnXlsxName)
{
    QStringList filters;
    QString written;
    {
        // The name typed into the dialog ends in .xls; the export must still write an .xlsx file.
        DosyaSecici secici(dir.filePath(QStringLiteral("rapor.xls")), &filters);
        written = SaveToExcel(&view);
    }
    // Asked for with the filter "Excel  (*.xls)"; Qt's dialog shows it with the blanks collapsed.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Excel (*.xls)")});
    // The returned path carries the changed extension, and that file is the only one left in the
    // folder.
    EXPECT_EQ(written, dir.filePath(QStringLiteral("rapor.xlsx")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapor.xlsx")});
    EXPECT_TRUE(host->messages.isEmpty()) << host->texts().join(u'|').toStdString();

    const auto cells = xlsx::sheet(written);
    // Cells follow the view: the moved quantity comes first and the hidden cost column is absent,
    // so there is no C1.
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("Miktar"));
    EXPECT_EQ(cells.value(QStringLiteral("B1")).value, QStringLiteral("Stok Kodu"));
    EXPECT_FALSE(cells.contains(QStringLiteral("C1")));
    // No type attribute marks a numeric cell.
    EXPECT_EQ(cells.value(QStringLiteral("A2")).type, QString());
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("1"));
    EXPECT_EQ(cells.value(QStringLiteral("B4")).value, QStringLiteral("STK0003"));
    EXPECT_EQ(cells.value(QStringLiteral("B5")).value, QStringLiteral("STK0005"));  // row 4 is hidden
    EXPECT_EQ(cells.value(QStringLiteral("B300")).value, QStringLiteral("STK0300"));
    // 299 visible rows plus the header end at row 300, so A301 stays empty.
    EXPECT_FALSE(cells.contains(QStringLiteral("A301")));
    // The sheet takes its name from the view's window title.
    EXPECT_TRUE(xlsx::entry(written, QStringLiteral("xl/workbook.xml")).contains("name=\"Arama\""));
}

TEST_F(GridFixture, SaveToExcelCancelDoesNothing)
{
    modalIken<QFileDialog>([](QFileDialog* d) { d->reject(); });
    // A cancelled dialog returns an empty path and raises no message.
    EXPECT_EQ(SaveToExcel(&view), QString());
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(GridFixture, SaveToExcelAsksBeforeReplacingTheXlsxFile)
{
    const QString existing = dir.filePath(QStringLiteral("rapor.xlsx"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    // The preset false answers the overwrite question with no.
    host->answer({false});
    {
        DosyaSecici secici(dir.filePath(QStringLiteral("rapor.xls")));
        EXPECT_EQ(SaveToExcel(&view), QString());
    }
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].kind, testsupport::RecordingDialogHost::SorguKind);
    EXPECT_EQ(host->messages[0].text,
              QStringLiteral("%1 zaten var.\nDeğiştirmek istiyor musunuz?").arg(QDir::toNativeSeparators(existing)));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Answering no leaves the old content intact.
    EXPECT_EQ(f.readAll(), QByteArray("eski"));
}

TEST_F(GridFixture, ExportViewToExcelWritesEveryField)
{
    const QString file = dir.filePath(QStringLiteral("analiz.xlsx"));
    // Unlike SaveToExcel, this writes every model column in model order and every row, the hidden
    // one included, so A301 holds the last code.
    ASSERT_TRUE(ExportViewToExcel(&view, file));
    const auto cells = xlsx::sheet(file);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("Stok Kodu"));
    EXPECT_EQ(cells.value(QStringLiteral("B1")).value, QStringLiteral("Maliyet"));
    EXPECT_EQ(cells.value(QStringLiteral("C1")).value, QStringLiteral("Miktar"));
    EXPECT_EQ(cells.value(QStringLiteral("B2")).value.toDouble(), 1.5);
    // The double cost column gets the two-decimal thousands format.
    EXPECT_EQ(cells.value(QStringLiteral("B2")).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(cells.value(QStringLiteral("A301")).value, QStringLiteral("STK0300"));
}

TEST_F(GridFixture, ExportFailureIsReportedToTheUser)
{
    // A missing folder makes the export fail with one Dikkat message: a fixed caption followed by
    // the writer's error text.
    EXPECT_FALSE(ExportViewToExcel(&view, dir.filePath(QStringLiteral("yok/analiz.xlsx"))));
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].kind, Dikkat);
    EXPECT_TRUE(host->messages[0].text.startsWith(QStringLiteral("Excel dosyası oluşturulamadı.\nKlasör bulunamadı")))
        << host->messages[0].text.toStdString();
}

TEST(ExcelDosyaAdi, TheWorkbookAlwaysGetsTheXlsxExtension)
{
    // Any case of .xls becomes .xlsx, .xlsx is kept, a missing extension or any other one gets
    // .xlsx appended, and an empty name stays empty.
    const QList<std::pair<QString, QString>> cases = {
        {"/tmp/rapor.xls", "/tmp/rapor.xlsx"},   {"/tmp/rapor.XLS", "/tmp/rapor.xlsx"},
        {"/tmp/rapor.xlsx", "/tmp/rapor.xlsx"},  {"/tmp/rapor", "/tmp/rapor.xlsx"},
        {"/tmp/rapor.2024.csv", "/tmp/rapor.2024.csv.xlsx"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(excelDosyaAdi(in), out) << in.toStdString();
}
