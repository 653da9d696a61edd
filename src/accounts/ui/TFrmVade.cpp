/*
 * Works out average due days for a list of amounts: dates and amounts typed in the top boxes go
 * into m_hesap, a VadeHesabi, and each change refills the grid and the result boxes from it. An
 * event filter on all six boxes drives the flow. Enter moves to the next box, leaving an amount
 * box adds the entry, and leaving the base date after "Baz Tarih Değiştir" recomputes from the new
 * base. The base date stays read-only except during that change and after "Temizle".
 */
#include "TFrmVade.h"

#include "Izgara.h"

#include <QAction>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounts::ui {

using basket::Ondalik;

namespace {

// Largest magnitude an amount box accepts, in either sign; numTutar further limits its minimum to
// 0.
const double kEnBuyukTutar = 999999999999.99;

QDateEdit* tarihKutusu(QWidget* p, const char* ad)
{
    auto* d = new QDateEdit(p);
    d->setObjectName(QString::fromLatin1(ad));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QDoubleSpinBox* tutarKutusu(QWidget* p, const char* ad)
{
    auto* n = new QDoubleSpinBox(p);
    n->setObjectName(QString::fromLatin1(ad));
    // Turkish locale with group separators, so 1234.5 shows as "1.234,50".
    n->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    n->setGroupSeparatorShown(true);
    n->setDecimals(2);
    n->setRange(-kEnBuyukTutar, kEnBuyukTutar);
    n->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return n;
}

} // namespace

TFrmVade::TFrmVade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    resize(560, 440);

    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* giris = new QFormLayout;
    dtBAZ = tarihKutusu(this, "dtBAZ");
    dtVade = tarihKutusu(this, "dtVade");
    numTutar = tutarKutusu(this, "numTutar");
    numTutar->setMinimum(0);
    giris->addRow(QStringLiteral("Baz Tarihi"), dtBAZ);
    giris->addRow(QStringLiteral("Vade Tarihi"), dtVade);
    giris->addRow(QStringLiteral("Tutar"), numTutar);
    ust->addLayout(giris);

    auto* sonuc = new QFormLayout;
    numOrtGun = new QSpinBox(this);
    numOrtGun->setObjectName(QStringLiteral("numOrtGun"));
    numOrtGun->setRange(-10000000, 10000000);
    numOrtGun->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numOrtGun->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    numOrtGun->setGroupSeparatorShown(true);
    numOrtGun->setReadOnly(true);
    dtOrtVade = tarihKutusu(this, "dtOrtVade");
    dtOrtVade->setCalendarPopup(false);
    dtOrtVade->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtOrtVade->setReadOnly(true);
    numToplam = tutarKutusu(this, "numToplam");
    numToplam->setReadOnly(true);
    sonuc->addRow(QStringLiteral("Ort. Gün"), numOrtGun);
    sonuc->addRow(QStringLiteral("Ort Vade"), dtOrtVade);
    sonuc->addRow(QStringLiteral("Toplam"), numToplam);
    ust->addLayout(sonuc);
    v->addLayout(ust);

    grdVade = new QTableWidget(0, 5, this);
    grdVade->setObjectName(QStringLiteral("grdVade"));
    grdVade->setHorizontalHeaderLabels(
        {QStringLiteral("Vade Tarihi"), QStringLiteral("Tutar"), QStringLiteral("Toplam"), QStringLiteral("Gün"),
         QStringLiteral("Adat Tarihi")});
    grdVade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVade->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVade->verticalHeader()->hide();
    // With ActionsContextMenu, right-clicking the grid shows the actions added to it, here only
    // "Satır Sil".
    grdVade->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnSatirSil = new QAction(QStringLiteral("Satır Sil"), grdVade);
    mnSatirSil->setObjectName(QStringLiteral("mnSatirSil"));
    grdVade->addAction(mnSatirSil);
    v->addWidget(grdVade, 1);

    auto* alt = new QHBoxLayout;
    btnBazDegistir = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), this);
    btnBazDegistir->setObjectName(QStringLiteral("btnBazDegistir"));
    btnTemizle = new QPushButton(QStringLiteral("Temizle"), this);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    for (QPushButton* b : {btnBazDegistir, btnTemizle, btnKapat}) {
        // No button becomes the default, so Enter in a box reaches the event filter instead of
        // pressing a button.
        b->setAutoDefault(false);
        alt->addWidget(b);
    }
    // The stretch goes after the first two buttons, pushing "Kapat" to the right edge.
    alt->insertStretch(2);
    v->addLayout(alt);

    // This order sets where Enter goes: leaving numTutar by Enter moves focus to numOrtGun, which
    // makes numTutar lose focus and so adds the entry.
    setTabOrder(dtBAZ, dtVade);
    setTabOrder(dtVade, numTutar);
    setTabOrder(numTutar, numOrtGun);
    setTabOrder(numOrtGun, numToplam);

    connect(mnSatirSil, &QAction::triggered, this, &TFrmVade::satirSil);
    connect(btnBazDegistir, &QPushButton::clicked, this, &TFrmVade::bazDegistir);
    connect(btnTemizle, &QPushButton::clicked, this, &TFrmVade::temizle);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget* k : std::initializer_list<QWidget*>{dtBAZ, dtVade, numTutar, numOrtGun, dtOrtVade, numToplam})
        k->installEventFilter(this);

    const QDate bugun = QDate::currentDate();
    dtBAZ->setDate(bugun);
    dtVade->setDate(bugun);
    numTutar->setValue(0);
    dtOrtVade->setDate(bugun);
    // The calculation starts from today as its base, matching the date shown in dtBAZ.
    m_hesap = VadeHesabi(bugun);
    m_hesap.ac();
}

void TFrmVade::ac(QWidget* parent)
{
    auto* f = new TFrmVade(parent);
    // The dialog deletes itself on close, so nothing is needed after exec returns.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

bool TFrmVade::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(e)->key();
        // Enter walks the boxes as Tab does.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            // The key is swallowed after moving focus, so the box never sees the Enter.
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // A calendar pop-up or another window taking the keyboard is not leaving the box.
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(e)->reason();
        if (neden == Qt::PopupFocusReason || neden == Qt::ActiveWindowFocusReason)
            return QDialog::eventFilter(o, e);
        // Losing focus from any of the three number boxes adds the current date and amount,
        // including the read-only result boxes.
        if (o == numTutar || o == numOrtGun || o == numToplam) {
            numTutar->interpretText();
            tutarEkle();
        } else if (o == dtBAZ && m_bazDegisiyor) {
            // The flag is cleared first, so a later focus-out of dtBAZ does not repeat the base
            // change.
            m_bazDegisiyor = false;
            // interpretText commits a half-typed date before it is read.
            dtBAZ->interpretText();
            dtVade->setFocus();
            bazKilitle(true);
            m_hesap.bazDegistir(dtBAZ->date());
            izgarayiDoldur();
            sonuclariGoster();
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmVade::tutarEkle()
{
    // The amount goes through text with exactly two decimals before Ondalik::parse, so 1234.5
    // becomes "1234.50".
    const auto tutar = Ondalik::parse(QString::number(numTutar->value(), 'f', 2));
    // When parsing fails or ekle refuses the entry, the grid and results stay as they were, but
    // the inputs below are still reset.
    if (tutar && m_hesap.ekle(dtVade->date(), *tutar)) {
        izgarayiDoldur();
        sonuclariGoster();
        grdVade->selectRow(grdVade->rowCount() - 1);
    }
    bazKilitle(true);
    // After each attempt the base is locked, the date returns to today, the amount returns to 0
    // and focus goes back to the date box.
    dtVade->setDate(QDate::currentDate());
    numTutar->setValue(0);
    dtVade->setFocus();
}

void TFrmVade::satirSil()
{
    // The current row, or -1 when none is selected, is passed to sil, which decides whether
    // anything is removed.
    if (m_hesap.sil(grdVade->currentRow())) {
        izgarayiDoldur();
        sonuclariGoster();
    }
}

void TFrmVade::bazDegistir()
{
    bazKilitle(false);
    m_bazDegisiyor = true;
    dtBAZ->setFocus();
}

void TFrmVade::temizle()
{
    // The totals are set by hand after ac(), so the result boxes show zero days, zero total and
    // today whatever ac leaves.
    m_hesap.ac();
    m_hesap.toplam = Ondalik();
    m_hesap.ortGun = 0;
    m_hesap.ortVade = QDate::currentDate();
    izgarayiDoldur();
    dtVade->setDate(QDate::currentDate());
    numTutar->setValue(0);
    sonuclariGoster();
    bazKilitle(false);
    dtBAZ->setFocus();
}

void TFrmVade::sonuclariGoster()
{
    numToplam->setValue(m_hesap.toplam.toDouble());
    numOrtGun->setValue(m_hesap.ortGun);
    // An invalid average date leaves the previous date in dtOrtVade.
    if (m_hesap.ortVade.isValid())
        dtOrtVade->setDate(m_hesap.ortVade);
}

void TFrmVade::izgarayiDoldur()
{
    const auto& satirlar = m_hesap.satirlar();
    // Rows are resized to the calculation's count and every cell is replaced, so deleted lines
    // vanish and the rest are rewritten.
    grdVade->setRowCount(int(satirlar.size()));
    auto hucre = [this](int r, int c, const QString& metin, bool sayi) {
        auto* h = new QTableWidgetItem(metin);
        if (sayi)
            h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdVade->setItem(r, c, h);
    };
    for (int r = 0; r < satirlar.size(); ++r) {
        const VadeSatiri& s = satirlar[r];
        hucre(r, 0, tarihMetni(s.VD_VADE), false);
        hucre(r, 1, tutarMetni(s.VD_TUTAR.toDouble()), true);
        hucre(r, 2, tutarMetni(s.VD_TOPLAM.toDouble()), true);
        hucre(r, 3, QString::number(s.VD_GUN), true);
        hucre(r, 4, tarihMetni(s.VD_ORTVADE), false);
    }
}

void TFrmVade::bazKilitle(bool kilit)
{
    dtBAZ->setReadOnly(kilit);
}

} // namespace accounts::ui
