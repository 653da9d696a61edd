#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>

// The error report: the log line, the fields of the error window and the HTML report.
namespace content {

struct HataBilgisi {
    QString zaman;     // "Oluşum Zamanı"
    QString baslik;    // caption of the main window
    QString sinif;     // class name of the exception
    QString gonderen;  // class name of the object that raised it
    QString versiyon;  // program version
    QString metin;     // "Hata açıklaması"
};

// The readable class name of an exception ("db::DbError", "std::out_of_range").
QString SinifAdi(const std::exception& e);

// The text of the error field.
QString HataAciklamasi(const QString& errorText);

// One line of the log: time : form :  : class : text (line breaks of the text become blanks).
QString LogSatiri(const QDateTime& zaman, const QString& formAdi, const QString& sinif, const QString& metin);
// The log file: the executable's path with its extension replaced by ".log".
QString LogDosyasi();
void setLogDosyasi(const QString& path);  // tests
// Appends the line (creating the file); false when it cannot be written.
bool LogYaz(const QString& line);

// The lines of the HTML report, in their fixed order.
QStringList HtmlRapor(const HataBilgisi& h, const QString& company, const QString& cariKodu, const QString& cariIsim);
// Writes the lines as one text file in the workstation's encoding.
bool HtmlKaydet(const QString& path, const QStringList& lines);

} // namespace content
