/*
 * Command-line entry point that names the application and passes its arguments to
 * session::kurulum::Calistir, whose result becomes the exit code.
 */
#include "session/AyarAraci.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The name is set before Calistir runs because QStandardPaths locations such as
    // AppDataLocation are derived from it.
    QCoreApplication::setApplicationName(QStringLiteral("b2b-ayar"));
    return session::kurulum::Calistir(QCoreApplication::arguments());
}
