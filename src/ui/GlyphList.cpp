#include "ui/GlyphList.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QString GlyphFontFamily() { return QStringLiteral("FontAwesome"); }

QChar GlyphCharacter(int index) {
    // Font Awesome 4.7 code points, chosen by meaning.
    static const char16_t characters[glyph::Count] = {
        0xF057,  // times-circle: cancel move
        0xF040,  // pencil: edit
        0xF1F8,  // trash: delete
        0xF067,  // plus: add
        0xF062,  // arrow-up
        0xF063,  // arrow-down
        0xF002,  // search: search for an application
        0xF07C,  // folder-open
        0xF15B,  // file
        0xF047,  // arrows: move
        0xF067,  // plus: add button
        0xF013,  // cog: settings
    };
    return index >= 0 && index < glyph::Count ? QChar(characters[index]) : QChar();
}

QIcon GlyphIcon(int index, const QColor& color, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(GlyphFontFamily());
    const double scale = index == glyph::CancelMove ? 0.8 : 1.0;
    font.setPixelSize(std::max(1, int(size * 0.85 * scale)));
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(GlyphCharacter(index)));
    painter.end();
    return QIcon(pixmap);
}
