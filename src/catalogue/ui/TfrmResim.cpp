/*
 * Dialog that shows every stored picture of one product, each on its own scrollable tab, and can
 * step through the opener's list. The caller sets sStok, sIsim and, optionally, fquery before
 * showing. The first show copies the code and name into the read-only fields and loads the
 * pictures. resimleriYukle reads stokResimleri for the code currently in edtKod and plays GIFs as
 * QMovie; every other picture is decoded through resimCoz. A picture that fails is reported to
 * hataBildir and leaves its tab empty, while the remaining pictures still load. Dragging the top
 * panel moves the window.
 */
#include "TfrmResim.h"

#include "catalogue/Resimler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QBuffer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace catalogue::ui {

namespace {

// A picture that toggles between fitting the page and its natural size on a click.
class ResimEtiketi : public QLabel {
public:
    explicit ResimEtiketi(QWidget* parent) : QLabel(parent)
    {
        setAlignment(Qt::AlignCenter);
        setContextMenuPolicy(Qt::NoContextMenu);
        setScaledContents(true);
    }

protected:
    // Each click flips scaling. At natural size the label is fixed to the pixmap's size, so the
    // scroll area scrolls it. When fitting, the size limits are lifted, so the label follows the
    // page. A label playing a movie has a null pixmap, so for it only the limits change.
    void mousePressEvent(QMouseEvent*) override
    {
        setScaledContents(!hasScaledContents());
        if (!hasScaledContents() && !pixmap().isNull())
            setFixedSize(pixmap().size());
        else {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
};

} // namespace

TfrmResim::TfrmResim(db::Connection& c, QWidget* parent) : QDialog(parent), m_c(c)
{
    setObjectName(QStringLiteral("TfrmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    auto* ana = new QVBoxLayout(this);
    m_panel3 = new QWidget(this);
    m_panel3->setObjectName(QStringLiteral("Panel3"));
    // Presses and drags on the top panel are handled in eventFilter, which moves the window.
    m_panel3->installEventFilter(this);
    auto* ust = new QHBoxLayout(m_panel3);
    m_edtKod = new QLineEdit(m_panel3);
    m_edtKod->setObjectName(QStringLiteral("edtKod"));
    m_edtKod->setReadOnly(true);
    m_edtIsim = new QPlainTextEdit(m_panel3);
    m_edtIsim->setObjectName(QStringLiteral("edtIsim"));
    m_edtIsim->setReadOnly(true);
    m_edtIsim->setMaximumHeight(48);
    ust->addWidget(m_edtKod);
    ust->addWidget(m_edtIsim, 1);
    ana->addWidget(m_panel3);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pageResim"));
    ana->addWidget(m_pages, 1);
    auto* alt = new QHBoxLayout;
    m_btnGeri = new QPushButton(QStringLiteral("<"), this);
    m_btnGeri->setObjectName(QStringLiteral("btnGeri"));
    m_btnGeri->setToolTip(QStringLiteral("Geri"));
    m_btnIleri = new QPushButton(QStringLiteral(">"), this);
    m_btnIleri->setObjectName(QStringLiteral("btnIleri"));
    m_btnIleri->setToolTip(QStringLiteral("İleri"));
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    alt->addWidget(m_btnGeri);
    alt->addWidget(m_btnIleri);
    alt->addStretch();
    alt->addWidget(tamam);
    ana->addLayout(alt);
    connect(m_btnGeri, &QPushButton::clicked, this, &TfrmResim::btnGeriClick);
    connect(m_btnIleri, &QPushButton::clicked, this, &TfrmResim::btnIleriClick);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);  // Escape rejects; both close
    resize(720, 560);
}

void TfrmResim::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loads only on the first show; later shows keep the current product and tabs.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TfrmResim::FormShow()
{
    // Geri and İleri appear only when a list to browse was given.
    m_btnGeri->setVisible(fquery.has_value());
    m_btnIleri->setVisible(fquery.has_value());
    m_edtKod->setText(sStok);
    m_edtIsim->setPlainText(sIsim);
    resimleriYukle();
}

void TfrmResim::temizle()
{
    // removeTab does not delete the page, so each page is deleted here. Deleting the page also
    // frees its label, movie and buffer, which are all children of it.
    while (m_pages->count() > 0) {
        QWidget* w = m_pages->widget(0);
        m_pages->removeTab(0);
        delete w;
    }
}

void TfrmResim::resimleriYukle()
{
    temizle();
    // The product is taken from edtKod's text, so the browse buttons set that text before
    // reloading.
    const QList<StokResmi> resimler = stokResimleri(m_c, m_edtKod->text());
    int n = 0;
    for (const StokResmi& r : resimler) {
        ++n;
        // Created without a parent; addTab reparents the page to the tab widget.
        auto* sayfa = new QScrollArea;
        sayfa->setObjectName(QStringLiteral("Page%1").arg(n));
        sayfa->setWidgetResizable(true);
        sayfa->setAlignment(Qt::AlignCenter);
        auto* resim = new ResimEtiketi(sayfa);
        resim->setObjectName(QStringLiteral("Image%1").arg(n));
        sayfa->setWidget(resim);
        m_pages->addTab(sayfa, QStringLiteral("Resim %1").arg(n));
        try {
            if (r.uzanti == QLatin1String("GIF")) {
                // Animated: the movie keeps its own copy of the bytes.
                auto* tampon = new QBuffer(resim);
                tampon->setData(r.bilgi);
                tampon->open(QIODevice::ReadOnly);
                auto* film = new QMovie(tampon, "GIF", resim);
                if (!film->isValid())
                    throw std::runtime_error("Resim okunamadı (GIF)");
                resim->setMovie(film);
                film->start();
                // Skips the still-image path for this picture.
                continue;
            }
            bool desteklenir = false;
            const QImage im = resimCoz(r, &desteklenir);
            // A format resimCoz does not support leaves its page blank without reporting an error.
            if (desteklenir)
                resim->setPixmap(QPixmap::fromImage(im));
        } catch (const std::exception& e) {
            if (hataBildir)
                hataBildir(e);
        }
    }
    // With at least one picture the first tab is selected; with none the tab widget stays empty.
    if (n > 0)
        m_pages->setCurrentIndex(0);
}

void TfrmResim::btnGeriClick()
{
    if (!fquery)
        return;
    temizle();
    // At the first row onceki leaves the row where it is, so the same product's pictures are
    // simply reloaded.
    fquery->onceki();
    m_edtKod->setText(fquery->stokKodu());
    m_edtIsim->setPlainText(fquery->stokAdi());
    resimleriYukle();
}

void TfrmResim::btnIleriClick()
{
    if (!fquery)
        return;
    temizle();
    // At the last row sonraki leaves the row in place, and the current product is reloaded.
    fquery->sonraki();
    m_edtKod->setText(fquery->stokKodu());
    m_edtIsim->setPlainText(fquery->stokAdi());
    resimleriYukle();
}

bool TfrmResim::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_panel3) {
        if (e->type() == QEvent::MouseButtonPress) {
            // Stores the press offset from the window's top-left, so the window keeps that offset
            // while dragging: a press at (500,300) with the window at (400,200) stores (100,100),
            // and a move to (520,310) puts the window at (420,210). Returning true keeps the panel
            // from seeing the event.
            m_surukle = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        if (e->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - m_surukle);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace catalogue::ui
