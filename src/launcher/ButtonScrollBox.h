#pragma once
// The launcher's scroll box and the widget it scrolls, which holds the
// group headers and buttons. The wheel steps it a row at a time; it takes
// no keys, so that only Esc does anything.

#include "layout/WheelSteps.h"

#include <QScrollArea>

class TButtonScrollBox : public QScrollArea {
public:
    explicit TButtonScrollBox(QWidget* window);

    QWidget* Content() const { return content_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* content_ = nullptr;
    TWheelSteps wheel_;
};
