#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace session {

class TProperties;
struct TProgramUser;
class TDataListeModul;

// The program-wide objects and flags. The main window creates the objects and sets the
// pointers; every subsystem reads them from here. All of it lives on the main thread.
struct Oturum {
    TProperties* Properties = nullptr;
    TProgramUser* ProgramUser = nullptr;
    TDataListeModul* DataModul = nullptr;

    // A login succeeded and the session is open; while false the main window closes unasked.
    bool OturumAcik = false;
    // The user logged in with the initial password and must change it.
    bool SifreDegistirilmeli = false;
    // The application is the active application.
    bool ProgramAktif = false;

    // Closes the main window (the program ends). Set by the main window.
    std::function<void()> anaPencereyiKapat;
    // Ends the application at once (passive program, failed update). Set by the program.
    std::function<void()> uygulamayiSonlandir;
};

Oturum& oturum();

// Marks the session closed and closes the main window: the program ends without the exit question.
void OturumuSonlandir();
// The same, then the application terminates.
void UygulamayiSonlandir();

// The company connection of the session; throws db::DbError(ConnectionLost) when there is none.
db::Connection& sirket();

// The application name the server's session list shows: code.tTERMINAL.vVERSION.
QString UygulamaAdi(const QString& kod, int terminal);

} // namespace session
