#pragma once

class QWidget;

namespace common::ui {

// The window dialogs centre on and save dialogs belong to. The program sets it once its main
// window exists; until then the active or first visible main window is used.
void setAnaPencere(QWidget* window);
QWidget* anaPencere();

// Places the dialog in the middle of the main window (of the screen when there is none).
void anaPencereyeOrtala(QWidget* dialog);

} // namespace common::ui
