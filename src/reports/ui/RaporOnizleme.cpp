/*
 * Shows a Rapor in a print preview dialog whose pages are drawn by ciz each time the preview asks
 * for them, and adds a PDF export action to the dialog's toolbar. RaporOnizleme owns the dialog
 * and deletes it in its destructor. The PDF file name is asked through a replaceable function,
 * with a save dialog as the fallback.
 */
#include "RaporOnizleme.h"

#include "common/DialogHost.h"
#include "common/ui/AnaPencere.h"
#include "common/ui/Icons.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>

namespace reports::ui {

namespace {
// Set through setPdfDosyasiSorucu, it replaces the save dialog for every preview; while it is
// null, pdfDosyasiSor uses QFileDialog.
QString (*g_sorucu)(QWidget*, const QString&) = nullptr;

QString raporAdi(const Rapor& r)
{
    if (!r.ad.isEmpty())
        return r.ad;
    // The name falls back from ad to baslik and then to "Rapor"; it serves as the window title and
    // as the suggested file name.
    return r.baslik.isEmpty() ? QStringLiteral("Rapor") : r.baslik;
}
} // namespace

RaporOnizleme::RaporOnizleme(Rapor rapor, QWidget* parent)
    : m_rapor(std::move(rapor)), m_parent(parent ? parent : common::ui::anaPencere())
{
    m_dlg = new QPrintPreviewDialog(m_parent);
    m_dlg->setObjectName(QStringLiteral("frmRaporOnizleme"));
    m_dlg->setWindowTitle(raporAdi(m_rapor));
    // The printer takes the report's page size, orientation and margins before the first paint, so
    // the preview's pages match the report.
    m_dlg->printer()->setPageLayout(
        QPageLayout(m_rapor.sayfa, m_rapor.yon, m_rapor.kenarMm, QPageLayout::Millimeter));
    // Each paintRequested draws the whole report again. Using m_dlg as the context ends the
    // connection when the dialog is deleted in the destructor, before this object is gone.
    QObject::connect(m_dlg, &QPrintPreviewDialog::paintRequested, m_dlg, [this](QPrinter* p) { yazdir(*p); });
    // The PDF action is added only when the dialog has a toolbar child.
    if (auto* tb = m_dlg->findChild<QToolBar*>()) {
        tb->addSeparator();
        QAction* pdf = tb->addAction(common::ui::ikon(QStringLiteral("print")), QStringLiteral("PDF'e Aktar"));
        pdf->setObjectName(QStringLiteral("actPdfAktar"));
        pdf->setToolTip(QStringLiteral("PDF'e Aktar"));
        QObject::connect(pdf, &QAction::triggered, m_dlg, [this] { pdfAktar(); });
    }
}

RaporOnizleme::~RaporOnizleme()
{
    delete m_dlg;
}

void RaporOnizleme::goster()
{
    common::ui::anaPencereyeOrtala(m_dlg);
    m_dlg->exec();
}

void RaporOnizleme::yazdir(QPrinter& yazici) const
{
    ciz(m_rapor, yazici);
}

QString RaporOnizleme::pdfDosyasiSor(QWidget* parent, const QString& onerilen)
{
    if (g_sorucu)
        return g_sorucu(parent, onerilen);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF'e Aktar"), onerilen,
                                        QStringLiteral("PDF dosyası (*.pdf)"));
}

void RaporOnizleme::setPdfDosyasiSorucu(QString (*f)(QWidget*, const QString&))
{
    g_sorucu = f;
}

QString RaporOnizleme::pdfAktar()
{
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString ad = raporAdi(m_rapor);
    // Each character in the class is replaced by an underscore so the name can serve as a file
    // name, e.g. "Satış/İade" becomes "Satış_İade".
    ad.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    QString dosya = pdfDosyasiSor(m_dlg, klasor + u'/' + ad + QStringLiteral(".pdf"));
    if (dosya.isEmpty())
        return {};
    // A chosen name without the extension gets ".pdf" appended; the check ignores case.
    if (!dosya.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        dosya += QStringLiteral(".pdf");
    // Returns the written path, or an empty string when the user cancelled or when writing failed,
    // the failure being reported in a warning first.
    if (!pdfYaz(m_rapor, dosya)) {
        common::UyariGoster(QStringLiteral("PDF dosyası yazılamadı: ") + dosya, common::Uyari);
        return {};
    }
    return dosya;
}

void RaporGoster(const Rapor& rapor, QWidget* parent)
{
    // The preview object lives on the stack for the modal exec, and its destructor deletes the
    // dialog afterwards.
    RaporOnizleme o(rapor, parent);
    o.goster();
}

} // namespace reports::ui
