#pragma once

#include <QString>
#include <memory>

namespace common {

// Message kinds of UyariGoster: 0 success, 1 attention, 2 warning; any other shows no icon.
enum MessageKind { Olumlu = 0, Dikkat = 1, Uyari = 2 };

// Every message of the program goes through the current host: the real one shows the modal
// windows, the test one records them and answers questions from a script.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual void uyariGoster(const QString& text, int kind) = 0;
    virtual bool sorguSor(const QString& text) = 0;
    // A plain system error box (error icon, the given caption), used where the program reports a
    // platform failure rather than one of its own messages. Hosts without one show a warning.
    virtual void hataGoster(const QString& text, const QString& title);
};

// Installs a host (the program installs the window host at start; tests install a recorder).
void setDialogHost(std::shared_ptr<DialogHost> host);
DialogHost* dialogHost();

void UyariGoster(const QString& text, int kind);
bool SorguSor(const QString& text);
void HataGoster(const QString& text, const QString& title = QStringLiteral("Hata"));

} // namespace common
