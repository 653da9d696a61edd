/*
 * Keeps a process-wide registry of kernel builders by name, matched ignoring case and surrounding
 * spaces. It builds the one a workstation's settings name and falls back to the embedded builder
 * when the name is blank.
 */
#include "erp/ErpFabrikasi.h"

#include "common/IniFile.h"
#include "erp/GomuluErp.h"

#include <QMap>

namespace erp {

namespace {

QMap<QString, KernelUretici>& kayitlar()
{
    // The embedded implementation is always there; others register at start.
    static QMap<QString, KernelUretici> k{{QStringLiteral("Gomulu"), gomuluKernelOlustur}};
    return k;
}

// Used only as a lookup key: "  GOMULU " and "Gomulu" both become "gomulu".
QString anahtar(const QString& ad) { return ad.trimmed().toLower(); }

} // namespace

void ErpFabrikasi::kaydet(const QString& ad, KernelUretici uretici)
{
    auto& k = kayitlar();
    for (auto it = k.begin(); it != k.end(); ++it) {
        // A re-registered name keeps the spelling of its first entry and only replaces the
        // builder.
        if (anahtar(it.key()) == anahtar(ad)) {
            it.value() = std::move(uretici);
            return;
        }
    }
    k.insert(ad.trimmed(), std::move(uretici));
}

QStringList ErpFabrikasi::adlar() { return kayitlar().keys(); }

std::unique_ptr<IKernel> ErpFabrikasi::olustur(const ErpOrtami& ortam)
{
    const QString ad = ortam.uygulama.trimmed().isEmpty() ? QStringLiteral("Gomulu") : ortam.uygulama;
    const auto& k = kayitlar();
    for (auto it = k.cbegin(); it != k.cend(); ++it)
        if (anahtar(it.key()) == anahtar(ad))
            return it.value()(ortam);
    throw ErpHatasi(QStringLiteral("Tanımsız ERP uygulaması: %1").arg(ad));
}

QString uygulamaAyari(const QString& iniDosyasi)
{
    common::IniFile ini;
    // A settings file that fails to load also selects the embedded implementation.
    if (ini.load(iniDosyasi) != common::IniFile::LoadStatus::Ok)
        return QStringLiteral("Gomulu");
    const QString ad = ini.value(QStringLiteral("ERP"), QStringLiteral("Uygulama")).trimmed();
    return ad.isEmpty() ? QStringLiteral("Gomulu") : ad;
}

} // namespace erp
