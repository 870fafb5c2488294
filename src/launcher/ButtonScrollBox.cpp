#include "launcher/ButtonScrollBox.h"

#include <QScrollBar>
#include <QWheelEvent>

TButtonScrollBox::TButtonScrollBox(QWidget* window) : QScrollArea(window) {
    setObjectName(QStringLiteral("ScrollBox"));
    setFrameShape(QFrame::NoFrame);
    // Only a grid wider than the monitor, from a hand-edited ColCount or
    // button width, scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    content_ = new QWidget();
    content_->setObjectName(QStringLiteral("ScrollContent"));
    setWidget(content_);
    setWidgetResizable(false);
    // Neither the scroll box nor its bar may take the keys from a click.
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    viewport()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
}

bool TButtonScrollBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (watched == viewport() || watched == verticalScrollBar())) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint client = parentWidget()->mapFromGlobal(wheel->globalPosition().toPoint());
        const int steps = wheel_.Take(geometry(), client, wheel->angleDelta().y());
        const auto action = steps > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
        for (int i = 0; i < std::abs(steps); ++i) verticalScrollBar()->triggerAction(action);
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
