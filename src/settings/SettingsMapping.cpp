/*
 * Maps stored setting values to the translated items of the settings dialog's lists, and maps
 * items back to values. Each list is built anew from fixed source strings. Value-to-item picks an
 * item by index, while item-to-value compares text and falls back to a default for any item it
 * does not match. The order of the stored values need not follow the order of the lists.
 */
#include "settings/SettingsMapping.h"

#include <QCoreApplication>

namespace {
// The items in the language chosen at the start; each call reads them anew,
// so that no list is made before the translation is installed.
QStringList Translated(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list << QCoreApplication::translate("SettingsMapping", item);
    return list;
}
}  // namespace

QStringList DisplayActionItems() {
    return Translated({QT_TRANSLATE_NOOP("SettingsMapping", "Button press on edge panel"),
                       QT_TRANSLATE_NOOP("SettingsMapping", "Hover over edge panel")});
}
QStringList AnimationItems() {
    return Translated({QT_TRANSLATE_NOOP("SettingsMapping", "Drop down"), QT_TRANSLATE_NOOP("SettingsMapping", "Fade in"),
                       QT_TRANSLATE_NOOP("SettingsMapping", "Aero"), QT_TRANSLATE_NOOP("SettingsMapping", "None")});
}
QStringList ImageSizeItems() {
    return Translated({QT_TRANSLATE_NOOP("SettingsMapping", "Small"), QT_TRANSLATE_NOOP("SettingsMapping", "Large")});
}
QStringList ImagePositionItems() {
    return Translated({QT_TRANSLATE_NOOP("SettingsMapping", "Top"), QT_TRANSLATE_NOOP("SettingsMapping", "Left")});
}
QStringList FontStyleItems() {
    return Translated({QT_TRANSLATE_NOOP("SettingsMapping", "None"), QT_TRANSLATE_NOOP("SettingsMapping", "Bold")});
}

// Stored action 0 shows the second item and any other value shows the first. Reading back, only
// the second item gives 0, so a stored 5 shows as the first item and returns as 1.
QString DisplayActionItem(int action) { return DisplayActionItems().at(action == 0 ? 1 : 0); }
int DisplayActionFromItem(const QString& item) { return item == DisplayActionItems().at(1) ? 0 : 1; }

// Stored 0 is the third item, 1 the first, 2 the second and 3 the fourth. For example, stored 1
// shows "Drop down", and reading that item back gives 1 again.
QString AnimationItem(int animation) {
    switch (animation) {
        case 0: return AnimationItems().at(2);
        case 1: return AnimationItems().at(0);
        case 2: return AnimationItems().at(1);
        case 3: return AnimationItems().at(3);
        default: return QString();
    }
}
// Any text matching none of the first three items, including an empty string, reads as 3.
int AnimationFromItem(const QString& item) {
    if (item == AnimationItems().at(0)) return 1;
    if (item == AnimationItems().at(1)) return 2;
    if (item == AnimationItems().at(2)) return 0;
    return 3;
}

// Only 16 shows as the first item. Any other size, such as 24, shows as the second and reads back
// as 32.
QString ImageSizeItem(int size) { return ImageSizeItems().at(size == 16 ? 0 : 1); }
int ImageSizeFromItem(const QString& item) { return item == ImageSizeItems().at(0) ? 16 : 32; }

QString ImagePositionItem(int position) { return ImagePositionItems().at(position == 0 ? 0 : 1); }
int ImagePositionFromItem(const QString& item) { return item == ImagePositionItems().at(0) ? 0 : 1; }

QString FontStyleItem(const TFontSpec& font) { return FontStyleItems().at(font.Bold ? 1 : 0); }
void ApplyFontStyleItem(TFontSpec& font, const QString& item) { font.Bold = item == FontStyleItems().at(1); }

// A checked choice outside 1 to 4, such as 0 when nothing is checked, keeps the stored style. With
// nothing checked, a stored 2 stays 2.
int ButtonStyleFromChoice(int checked, int stored) { return checked >= 1 && checked <= 4 ? checked : stored; }
