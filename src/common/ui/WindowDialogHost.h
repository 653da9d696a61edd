#pragma once

#include "common/DialogHost.h"

namespace common::ui {

// The program's dialog host: the modal message and confirmation windows and the system error
// box. Calls from other threads are carried out on the UI thread and wait for the answer.
class WindowDialogHost : public DialogHost {
public:
    void uyariGoster(const QString& text, int kind) override;
    bool sorguSor(const QString& text) override;
    void hataGoster(const QString& text, const QString& title) override;

    // Installs a window host as the program's dialog host.
    static void install();
};

} // namespace common::ui
