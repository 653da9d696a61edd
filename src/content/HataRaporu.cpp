/*
 * Builds and stores the error report. SinifAdi turns an exception's type into a readable name.
 * LogSatiri formats one line that LogYaz appends to the log file, which sits beside the executable
 * unless setLogDosyasi set another path. HtmlRapor produces the report lines, and HtmlKaydet
 * writes them out in one step.
 */
#include "HataRaporu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringConverter>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace content {

namespace {
// While this static is empty, LogDosyasi derives the path from the executable.
QString& logOverride()
{
    static QString path;
    return path;
}
} // namespace

QString SinifAdi(const std::exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the unique_ptr releases it with
    // std::free.
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // When demangling fails (status not 0) the raw name from typeid is returned instead.
    return status == 0 && d ? QString::fromLatin1(d.get()) : QString::fromLatin1(mangled);
}

QString HataAciklamasi(const QString& errorText)
{
    return QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\n") + errorText;
}

QString LogSatiri(const QDateTime& zaman, const QString& formAdi, const QString& sinif, const QString& metin)
{
    // The date follows the workstation's short format, while the time is always 24-hour: 14:05:09,
    // never 2:05 PM.
    const QLocale loc = QLocale::system();
    const QString t = loc.toString(zaman.date(), QLocale::ShortFormat) + u' ' + zaman.time().toString(QStringLiteral("HH:mm:ss"));
    QString text = metin;
    // CRLF is replaced first so it becomes one blank rather than two: "a\r\nb" gives "a b", and a
    // lone "\n" or "\r" also becomes one blank.
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    // The two separators in a row leave an empty field between form and class, giving "t : form :
    // : class : text".
    return t + QStringLiteral(" : ") + formAdi + QStringLiteral(" : ") + QStringLiteral(" : ") + sinif
         + QStringLiteral(" : ") + text;
}

QString LogDosyasi()
{
    if (!logOverride().isEmpty())
        return logOverride();
    const QString exe = QCoreApplication::applicationFilePath();
    const QFileInfo fi(exe);
    // Only the last suffix is replaced: "/opt/app/prog.bin" gives "/opt/app/prog.log" and
    // "prog.x.bin" gives "prog.x.log"; a name without a suffix simply gets ".log".
    return QDir(fi.absolutePath()).filePath(fi.completeBaseName() + QStringLiteral(".log"));
}

void setLogDosyasi(const QString& path)
{
    logOverride() = path;
}

bool LogYaz(const QString& line)
{
    QFile f(LogDosyasi());
    // Append creates a missing file and keeps earlier lines. Text mode turns the "\n" into "\r\n"
    // on Windows.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QStringEncoder enc(QStringConverter::System);
    const QByteArray bytes = enc.encode(line + u'\n');
    // The line is encoded in the system encoding; a short write counts as a failure, just like a
    // failed open.
    return f.write(bytes) == bytes.size();
}

// The lines are emitted in a fixed order and joined only when saved. The values of h and the
// customer fields are placed into the markup as given.
QStringList HtmlRapor(const HataBilgisi& h, const QString& company, const QString& cariKodu, const QString& cariIsim)
{
    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("<Title>Hata Bildirim Raporu</Title>")
      << QStringLiteral("<Body style=\"font-family: verdana;\">") << QStringLiteral("<Center>")
      << QStringLiteral("<H4>Vorta Yazılım") << QStringLiteral("<br>Hata Bildirim Raporu<br><H4>")
      << QStringLiteral("<HR Style=\"Color: Red;\">") << QStringLiteral("<Table Width=\"100%\">") << QStringLiteral("<TR>")
      << QStringLiteral("<TD Width='17%'><b>Program Türü")
      << QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + company + QStringLiteral(" Müşteri Ordamo<b>")
      << QStringLiteral("<TR>") << QStringLiteral("<TR>") << QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>")
      << QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + cariKodu + QStringLiteral(" - ") + cariIsim + QStringLiteral("<b>")
      << QStringLiteral("<TR>") << QStringLiteral("<TR>") << QStringLiteral("<TD Width='17%'><b>Program Versiyonu")
      << QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + h.versiyon + QStringLiteral("<b>") << QStringLiteral("<TR>")
      << QStringLiteral("<TD><b>Tarih") << QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + h.zaman
      << QStringLiteral("<TR>") << QStringLiteral("<TD><b>Başlık<TD>") << h.baslik << QStringLiteral("<TR>")
      << QStringLiteral("<TD><b>Sınf Adı<TD>") << h.sinif << QStringLiteral("<TR>")
      << QStringLiteral("<TD><b>Hatayı oluşturan<TD>") << h.gonderen << QStringLiteral("<TR>")
      << QStringLiteral("<TD><b>Hata açıklaması<TD>") << h.metin << QStringLiteral("</Table>")
      << QStringLiteral("<BR><HR Style=\"Color: navy;\"> ") << QStringLiteral("</Center>") << QStringLiteral("</Body>")
      << QStringLiteral("</html>");
    return l;
}

bool HtmlKaydet(const QString& path, const QStringList& lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder enc(QStringConverter::System);
    // Each line ends with CRLF, the last one included. A failed write makes the commit below
    // return false.
    f.write(enc.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

} // namespace content
