#pragma once
// A picture in the scroll box that move mode points at: a spacer or the
// moving button's picture. It reports the pointer coming, going and
// clicking.

#include <QLabel>

class TMoveImage : public QLabel {
    Q_OBJECT
public:
    explicit TMoveImage(QWidget* parent) : QLabel(parent) {}

    int Tag = 0;
    // A spacer's group: a value only, never shown as a tooltip.
    QString Group;

Q_SIGNALS:
    void Entered();
    void Left();
    void Clicked();

protected:
    void enterEvent(QEnterEvent*) override { Q_EMIT Entered(); }
    void leaveEvent(QEvent*) override { Q_EMIT Left(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
