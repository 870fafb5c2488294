/*
 * Draws a group's header as a label at the left with a TRule child to its right. The rule paints a
 * one-pixel line in the rule colour, or a three-pixel band while a highlight colour is set.
 * SetHeight sizes the header to the label once the caller has given it a width. Later resizes
 * place the rule again through resizeEvent.
 */
#include "launcher/GroupHeader.h"

#include "config/Scaling.h"
#include "layout/ButtonLayout.h"

#include <QPainter>

class TfraGroupHeader::TRule : public QWidget {
public:
    TRule(QWidget* parent, const QColor& color) : QWidget(parent), color_(color) {}

    void SetHighlight(const QColor& color) {
        highlight_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The rule's row is the middle one, rounded half to even: a height of 15 gives 7.5, which
        // becomes 8.
        const int y = RoundHalfEven(height() / 2.0);
        if (highlight_.isValid()) {
            // Three lines high, so that the colour shows at any size.
            painter.fillRect(0, y - 1, width(), 3, highlight_);
            return;
        }
        painter.setPen(QPen(color_, 1));
        painter.drawLine(0, y, width(), y);
    }

private:
    QColor color_;
    QColor highlight_;
};

TfraGroupHeader::TfraGroupHeader(QWidget* parent, const QString& group, const QFont& font, const QColor& ruleColor)
    : QWidget(parent), group_(group) {
    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setFont(font);
    lblHeader->setTextFormat(Qt::PlainText);
    // A plain-text label shows "&" as it is; the doubled form is for
    // controls that take it as an accelerator.
    lblHeader->setText(group.isEmpty() ? HeaderCaption(group) : group);
    lblHeader->move(0, 0);
    lblHeader->adjustSize();
    // The accessible name is the caption as shown, "(No group)" for the empty group.
    setAccessibleName(lblHeader->text());
    pbLine = new TRule(this, ruleColor);
    pbLine->move(pbLine->x(), 0);
}

void TfraGroupHeader::SetHeight() {
    resize(width(), lblHeader->height());
    // The rule starts 5 pixels right of the label and is as high as the header.
    pbLine->setGeometry(lblHeader->width() + 5, 0, width() - lblHeader->width(), height());
}

void TfraGroupHeader::SetRuleHighlight(const QColor& color) { pbLine->SetHighlight(color); }

void TfraGroupHeader::resizeEvent(QResizeEvent*) {
    pbLine->setGeometry(lblHeader->width() + 5, 0, width() - lblHeader->width(), height());
}
