/*
 * Finds and starts the remote-support program. The name comes from [Yardim] Arac in Ayarlar.ini,
 * or the build constant when that entry is blank. A name with a slash is a path taken relative to
 * the program folder. A plain name is searched on the system path and then in the program folder.
 * Each failure shows a warning and returns false.
 */
#include "UzakDestek.h"

#include "common/DialogHost.h"
#include "common/Utils.h"
#include "session/YapiSabitleri.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace app {

QString UzakDestekAraci()
{
    const QString arac = common::IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Yardim"), QStringLiteral("Arac"),
                                        session::yapi::remoteSupportTool());
    // A value made only of spaces counts as missing. The result is always trimmed.
    return arac.trimmed().isEmpty() ? session::yapi::remoteSupportTool() : arac.trimmed();
}

bool UzakDestekBaslat()
{
    const QString arac = UzakDestekAraci();
    QString yol;
    // absoluteFilePath keeps an absolute name unchanged. A relative name such as "tools/destek"
    // resolves inside the program folder, not the working directory.
    if (QDir::isAbsolutePath(arac) || arac.contains(u'/')) {
        const QFileInfo fi(QDir(common::programFolder()).absoluteFilePath(arac));
        if (fi.isFile() && fi.isExecutable())
            yol = fi.absoluteFilePath();
    } else {
        // The system PATH is searched first, then the program folder as a second search directory.
        yol = QStandardPaths::findExecutable(arac);
        if (yol.isEmpty())
            yol = QStandardPaths::findExecutable(arac, {common::programFolder()});
    }
    if (yol.isEmpty()) {
        common::UyariGoster(QStringLiteral("Uzaktan yardım programı bulunamadı: %1").arg(arac), common::Dikkat);
        return false;
    }
    // The tool is started detached with no arguments, so it keeps running independently of this
    // program.
    if (!QProcess::startDetached(yol, {})) {
        common::UyariGoster(QStringLiteral("Uzaktan yardım programı başlatılamadı: %1").arg(yol), common::Dikkat);
        return false;
    }
    return true;
}

} // namespace app
