#include "settings/SettingsMapping.h"

const QStringList& DisplayActionItems() {
    static const QStringList items{QStringLiteral("Button press on edge panel"), QStringLiteral("Hover over edge panel")};
    return items;
}
const QStringList& AnimationItems() {
    static const QStringList items{QStringLiteral("Drop down"), QStringLiteral("Fade in"), QStringLiteral("Aero"),
                                   QStringLiteral("None")};
    return items;
}
const QStringList& ImageSizeItems() {
    static const QStringList items{QStringLiteral("Small"), QStringLiteral("Large")};
    return items;
}
const QStringList& ImagePositionItems() {
    static const QStringList items{QStringLiteral("Top"), QStringLiteral("Left")};
    return items;
}
const QStringList& FontStyleItems() {
    static const QStringList items{QStringLiteral("None"), QStringLiteral("Bold")};
    return items;
}

QString DisplayActionItem(int action) { return DisplayActionItems().at(action == 0 ? 1 : 0); }
int DisplayActionFromItem(const QString& item) { return item == DisplayActionItems().at(1) ? 0 : 1; }

QString AnimationItem(int animation) {
    switch (animation) {
        case 0: return AnimationItems().at(2);
        case 1: return AnimationItems().at(0);
        case 2: return AnimationItems().at(1);
        case 3: return AnimationItems().at(3);
        default: return QString();
    }
}
int AnimationFromItem(const QString& item) {
    if (item == AnimationItems().at(0)) return 1;
    if (item == AnimationItems().at(1)) return 2;
    if (item == AnimationItems().at(2)) return 0;
    return 3;
}

QString ImageSizeItem(int size) { return ImageSizeItems().at(size == 16 ? 0 : 1); }
int ImageSizeFromItem(const QString& item) { return item == ImageSizeItems().at(0) ? 16 : 32; }

QString ImagePositionItem(int position) { return ImagePositionItems().at(position == 0 ? 0 : 1); }
int ImagePositionFromItem(const QString& item) { return item == ImagePositionItems().at(0) ? 0 : 1; }

QString FontStyleItem(const TFontSpec& font) { return FontStyleItems().at(font.Bold ? 1 : 0); }
void ApplyFontStyleItem(TFontSpec& font, const QString& item) { font.Bold = item == FontStyleItems().at(1); }

int ButtonStyleFromChoice(int checked, int stored) { return checked >= 1 && checked <= 4 ? checked : stored; }
