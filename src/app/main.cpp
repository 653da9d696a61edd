#include "CompanyDb.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tervana-b2b"));
    QApplication::setApplicationVersion(QStringLiteral(B2B_VERSION));
    companydb::install();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Tervana B2B Sipariş"));
    w.resize(1280, 800);
    w.show();
    return app.exec();
}
