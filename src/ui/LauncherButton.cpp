/*
 * A tool button that draws its own content. The style paints only the frame and state, with text
 * and icon cleared, and paintEvent places the pixmap and an elided caption inside a 4-pixel
 * padding. SetCaption also sets the tooltip and accessible name, so a reused button keeps them in
 * step. SetImage stores a pixmap and repaints, and enterEvent passes the hover on as Entered.
 */
#include "ui/LauncherButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr int kGapTop = 2;   // between an image above and the caption
constexpr int kGapLeft = 4;  // between an image to the left and the caption
constexpr int kPadding = 4;  // inside the button's frame

// Eliding measures the whole text, and a hand-edited file may hold captions
// of megabytes. Every character that shows is at least a pixel wide, so
// what lies past twice the width in code units could not show anyway.
QString ShownPart(const QString& caption, int width) {
    // For a width of 50, up to 116 code units are kept; a negative width keeps 16.
    const qsizetype most = 2 * qsizetype(std::max(width, 0)) + 16;
    return caption.size() > most ? caption.left(most) : caption;
}
}  // namespace

TLauncherButton::TLauncherButton(QWidget* parent, const QString& caption, const QFont& font, bool imageLeft)
    : QToolButton(parent), imageLeft_(imageLeft) {
    setProperty("class", QStringLiteral("launcherButton"));
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    SetCaption(caption);
}

void TLauncherButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setToolTip(caption);
    setAccessibleName(caption);
    update();
}

void TLauncherButton::SetImage(const QImage& image) {
    image_ = QPixmap::fromImage(image);
    update();
}

void TLauncherButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    Q_EMIT Entered();
}

void TLauncherButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Cleared so the style does not draw the tool button's own text or icon under the custom ones.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QRect area = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QFontMetrics metrics(font());
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so the layout works in
    // logical pixels.
    const QSize imageSize = image_.isNull() ? QSize(0, 0) : image_.deviceIndependentSize().toSize();
    painter.setPen(palette().color(QPalette::ButtonText));

    if (imageLeft_) {
        const int gap = imageSize.isEmpty() ? 0 : kGapLeft;
        const int textWidth = area.width() - imageSize.width() - gap;
        const QString text = metrics.elidedText(ShownPart(caption_, textWidth), Qt::ElideRight, std::max(0, textWidth));
        const int total = imageSize.width() + gap + metrics.horizontalAdvance(text);
        // Image, gap and the caption's actual width are centred as one block. For example, in an
        // area 80 wide with image 16, gap 4 and text 40, the total is 60 and x starts 10 in.
        const int x = area.left() + std::max(0, (area.width() - total) / 2);
        if (!image_.isNull())
            painter.drawPixmap(x, area.top() + (area.height() - imageSize.height()) / 2, image_);
        const QRect textRect(x + imageSize.width() + gap, area.top(), textWidth, area.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    } else {
        const int gap = imageSize.isEmpty() ? 0 : kGapTop;
        const QString text = metrics.elidedText(ShownPart(caption_, area.width()), Qt::ElideRight, area.width());
        const int total = imageSize.height() + gap + metrics.height();
        // Image, gap and one text line are centred vertically as one block; when they are taller
        // than the area they start at its top and run past its bottom.
        const int y = area.top() + std::max(0, (area.height() - total) / 2);
        if (!image_.isNull())
            painter.drawPixmap(area.left() + (area.width() - imageSize.width()) / 2, y, image_);
        const QRect textRect(area.left(), y + imageSize.height() + gap, area.width(), metrics.height());
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }
}
