#pragma once

namespace orders::ui {

// Registers the pictures and the notification sound of the office pages (they live in a
// static library); safe to call more than once.
void kaynaklariYukle();

} // namespace orders::ui
