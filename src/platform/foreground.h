#pragma once
// Giving a just-shown window the foreground and the keyboard, past the
// system's rules that keep a background program from taking it.

#include <cstdint>

namespace platform {

// The native handle of a top-level window (QWidget::winId()).
using WindowHandle = std::uintptr_t;

void TakeForeground(WindowHandle window);

}  // namespace platform
