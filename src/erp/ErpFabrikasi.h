#pragma once

#include "erp/Erp.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {
class Connection;
}
namespace reports {
struct Rapor;
}

namespace erp {

// Where a printed document goes: the windows show the report preview (print and PDF from
// there); tests and batch runs write a file.
using RaporHedefi = std::function<void(const reports::Rapor&)>;

// What an implementation is built with. The embedded one writes on the company connection,
// inside the caller's transaction when one is open.
struct ErpOrtami {
    QString uygulama = QStringLiteral("Gomulu");
    db::Connection* baglanti = nullptr;
    RaporHedefi yazdir;
    QString firmaUnvan;
    // Series of numbers the ERP chooses itself (a document saved without a number).
    QString varsayilanSeri = QStringLiteral("A");
};

using KernelUretici = std::function<std::unique_ptr<IKernel>(const ErpOrtami&)>;

// The implementations known to the program, by the name a workstation's settings give.
class ErpFabrikasi {
public:
    static void kaydet(const QString& ad, KernelUretici uretici);
    static QStringList adlar();
    // Builds the kernel the settings name; an unknown name or a failed start raises ErpHatasi.
    static std::unique_ptr<IKernel> olustur(const ErpOrtami& ortam);
};

// The implementation named by a workstation's "Ayarlar.ini" ([ERP] Uygulama); "Gomulu" when unset.
QString uygulamaAyari(const QString& iniDosyasi);

} // namespace erp
