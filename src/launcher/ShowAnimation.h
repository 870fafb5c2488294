#pragma once
// How the launcher appears: sliding down from the edge panel's edge, fading
// in, growing from its centre, or at once. Each takes 80 ms.

#include "platform/taskbar.h"

#include <QRect>
#include <functional>

class QWidget;

enum TShowAnimation { saAero = 0, saDropDown = 1, saFadeIn = 2, saNone = 3 };

inline constexpr int kShowAnimationMs = 80;

// The part of a w × h window that shows at progress t (0 to 1) of a
// drop-down: a strip growing from the edge the panel stands on.
QRect DropDownReveal(int w, int h, double t, platform::TTaskbarPosition taskbar);
// The part that shows at progress t of the growing animation.
QRect GrowReveal(int w, int h, double t);

// Shows the window with the animation, then calls shown once the whole
// window shows at full opacity. A window system that cannot fade shows the
// window at full opacity.
void ShowAnimated(QWidget* window, int animation, platform::TTaskbarPosition taskbar,
                  std::function<void()> shown = {});
