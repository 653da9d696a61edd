#pragma once

#include "reports/Rapor.h"

#include <QString>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace reports::ui {

// The report preview of the program: Qt's print preview with the report drawn on the printer,
// its own print button, and "PDF'e Aktar" beside them.
class RaporOnizleme {
public:
    explicit RaporOnizleme(Rapor rapor, QWidget* parent = nullptr);
    ~RaporOnizleme();

    // Shows the preview modally.
    void goster();
    // Prints on the given printer (the preview's print button does the same).
    void yazdir(QPrinter& yazici) const;
    // Asks for a file name and writes the PDF; a failure is reported. Returns the file written.
    QString pdfAktar();

    QPrintPreviewDialog* pencere() const { return m_dlg; }
    const Rapor& rapor() const { return m_rapor; }

    // The PDF export's file question, replaceable by tests (returns empty for Cancel).
    static QString pdfDosyasiSor(QWidget* parent, const QString& onerilen);
    static void setPdfDosyasiSorucu(QString (*f)(QWidget*, const QString&));

private:
    Rapor m_rapor;
    QWidget* m_parent = nullptr;
    QPrintPreviewDialog* m_dlg = nullptr;
};

// Shows a report in the preview (print and PDF export from there).
void RaporGoster(const Rapor& rapor, QWidget* parent = nullptr);

} // namespace reports::ui
