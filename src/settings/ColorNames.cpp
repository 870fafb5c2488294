/*
 * Maps each edge panel colour name to its TColor and back through one fixed table, so the list
 * order and both lookups always agree. Names are marked for translation in the table and
 * translated each time they are read, so both lookups compare against text in the current
 * language. An unknown name gives FallbackColor, and an unknown colour gives the name Silver,
 * whose entry holds FallbackColor, so the fallback maps back to itself.
 */
#include "settings/ColorNames.h"

#include <QCoreApplication>

#include <array>

namespace {

struct TNamedColor {
    const char* Name;
    TColor Color;
};

// ColorNames() returns the entries in this order. ColorToName stops at the first entry with a
// matching colour, so if two entries shared a colour, the later name could never be returned.
constexpr std::array<TNamedColor, 23> kColors{{
    {QT_TRANSLATE_NOOP("ColorNames", "Red"), 0x003030F0},
    {QT_TRANSLATE_NOOP("ColorNames", "Green"), 0x004BB43C},
    {QT_TRANSLATE_NOOP("ColorNames", "Yellow"), 0x0019E1FF},
    {QT_TRANSLATE_NOOP("ColorNames", "Blue"), 0x00D86343},
    {QT_TRANSLATE_NOOP("ColorNames", "Orange"), 0x003182F5},
    {QT_TRANSLATE_NOOP("ColorNames", "Purple"), 0x00B41E91},
    {QT_TRANSLATE_NOOP("ColorNames", "Cyan"), 0x00F4D442},
    {QT_TRANSLATE_NOOP("ColorNames", "Magenta"), 0x00E632F0},
    {QT_TRANSLATE_NOOP("ColorNames", "Lime"), 0x0045EFBF},
    {QT_TRANSLATE_NOOP("ColorNames", "Pink"), 0x00BEBEFA},
    {QT_TRANSLATE_NOOP("ColorNames", "Teal"), 0x00909946},
    {QT_TRANSLATE_NOOP("ColorNames", "Lavender"), 0x00FFBEE6},
    {QT_TRANSLATE_NOOP("ColorNames", "Brown"), 0x0024639A},
    {QT_TRANSLATE_NOOP("ColorNames", "Beige"), 0x00C8FAFF},
    {QT_TRANSLATE_NOOP("ColorNames", "Maroon"), 0x00000080},
    {QT_TRANSLATE_NOOP("ColorNames", "Mint"), 0x00C3FFAA},
    {QT_TRANSLATE_NOOP("ColorNames", "Olive"), 0x00008080},
    {QT_TRANSLATE_NOOP("ColorNames", "Apricot"), 0x00B1D8FF},
    {QT_TRANSLATE_NOOP("ColorNames", "Navy"), 0x00750000},
    {QT_TRANSLATE_NOOP("ColorNames", "Grey"), 0x00A0A0A0},
    {QT_TRANSLATE_NOOP("ColorNames", "Silver"), FallbackColor},
    {QT_TRANSLATE_NOOP("ColorNames", "Black"), 0x00000000},
    {QT_TRANSLATE_NOOP("ColorNames", "White"), 0x00FFFFFF},
}};

// The name as the list shows it, in the language chosen at the start.
QString Shown(const TNamedColor& color) { return QCoreApplication::translate("ColorNames", color.Name); }

}  // namespace

// Each call translates every name again, so the list follows the language in force at the time of
// the call.
QStringList ColorNames() {
    QStringList list;
    for (const TNamedColor& c : kColors) list << Shown(c);
    return list;
}

TColor NameToColor(const QString& name) {
    for (const TNamedColor& c : kColors)
        if (name == Shown(c)) return c.Color;
    return FallbackColor;
}

QString ColorToName(TColor color) {
    for (const TNamedColor& c : kColors)
        if (c.Color == color) return Shown(c);
    // This uses the same context and source text as the Silver entry, so the result matches that
    // entry's shown name and NameToColor turns it back into FallbackColor.
    return QCoreApplication::translate("ColorNames", "Silver");
}
