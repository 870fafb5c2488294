/*
 * Shows the launcher window either at once or through an 80 ms animation that drives a mask, the
 * window opacity, or both, from 0 to 1. Drop-down only masks, fade-in only fades, and the aero
 * style does both while growing from 85% of the size. Animation values outside the enum show the
 * window at once. The animation is a child of the window and deletes itself when it stops; at the
 * end it clears the mask, sets full opacity and calls the callback.
 */
#include "launcher/ShowAnimation.h"

#include <QGuiApplication>
#include <QRegion>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>

QRect DropDownReveal(int w, int h, double t, platform::TTaskbarPosition taskbar) {
    // For example, h 400 at t 0.5 shows 200 rows. With the panel at the top these are the bottom
    // 200, starting at y 200; otherwise they are the top 200.
    const int shown = std::clamp(int(std::lround(h * t)), 0, h);
    return taskbar == platform::ttpTop ? QRect(0, h - shown, w, shown) : QRect(0, 0, w, shown);
}

QRect GrowReveal(int w, int h, double t) {
    // For example, w 200 at t 0 gives scale 0.85, a width of 170 and x 15; at t 1 the rectangle is
    // the whole window.
    const double scale = 0.85 + 0.15 * std::clamp(t, 0.0, 1.0);
    const int sw = int(std::lround(w * scale));
    const int sh = int(std::lround(h * scale));
    return QRect((w - sw) / 2, (h - sh) / 2, sw, sh);
}

void ShowAnimated(QWidget* window, int animation, platform::TTaskbarPosition taskbar, std::function<void()> shown) {
    if (animation == saNone || animation < saAero || animation > saNone) {
        window->clearMask();
        window->setWindowOpacity(1.0);
        window->show();
        if (shown) shown();
        return;
    }
    const bool fades = animation != saDropDown;
    const bool reveals = animation != saFadeIn;
    auto* run = new QVariantAnimation(window);
    run->setDuration(kShowAnimationMs);
    run->setStartValue(0.0);
    run->setEndValue(1.0);
    auto step = [window, animation, taskbar, fades, reveals](double t) {
        if (reveals) {
            const QRect part = animation == saDropDown ? DropDownReveal(window->width(), window->height(), t, taskbar)
                                                       : GrowReveal(window->width(), window->height(), t);
            // An empty mask would show the whole window.
            window->setMask(part.isEmpty() ? QRegion(0, 0, 1, 1) : QRegion(part));
        }
        if (fades) window->setWindowOpacity(t);
    };
    QObject::connect(run, &QVariantAnimation::valueChanged, window,
                     [step](const QVariant& value) { step(value.toDouble()); });
    // shown is moved into the finish handler, so it runs once, when the animation ends.
    QObject::connect(run, &QVariantAnimation::finished, window, [window, shown = std::move(shown)] {
        window->clearMask();
        window->setWindowOpacity(1.0);
        if (shown) shown();
    });
    // The first step runs before show, so the window never appears unmasked or at full opacity.
    step(0.0);
    window->show();
    run->start(QAbstractAnimation::DeleteWhenStopped);
}
