#pragma once

#include <QString>
#include <optional>

namespace session {

// The workstation identity record: the file "Istasyon.ini" in the program folder,
//   [Istasyon]
//   GirisModu=1        ; 0 representative workstation, 1 customer workstation
//   TerminalNo=1
//   KullaniciKodu=...  ; the customer code, or the representative's user code
struct IstasyonKimligi {
    int girisModu = 1;
    int terminalNo = 0;
    QString kullaniciKodu;

    bool plasiyerIstasyonu() const { return girisModu == 0; }
};

inline constexpr const char* kIstasyonDosyasi = "Istasyon.ini";

// The record of the given folder (the program folder by default); nothing when the file is
// missing, unreadable or incomplete.
std::optional<IstasyonKimligi> IstasyonOku(const QString& folder = {});
bool IstasyonYaz(const IstasyonKimligi& kimlik, const QString& folder = {});

} // namespace session
