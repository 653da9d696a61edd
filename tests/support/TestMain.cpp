/*
 * Sets up the Qt application for the test run, with the offscreen platform unless one is already
 * chosen and isolated standard paths, calls companydb::install, then runs every Google Test case.
 */
#include "CompanyDb.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TervanaB2BTest"));
    QApplication::setApplicationName(QStringLiteral("tervana-b2b-test"));
    companydb::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
