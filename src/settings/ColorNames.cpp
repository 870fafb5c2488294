#include "settings/ColorNames.h"

#include <array>

namespace {

struct TNamedColor {
    const char* Name;
    TColor Color;
};

constexpr std::array<TNamedColor, 23> kColors{{
    {"Red", 0x003030F0},     {"Green", 0x004BB43C},   {"Yellow", 0x0019E1FF}, {"Blue", 0x00D86343},
    {"Orange", 0x003182F5},  {"Purple", 0x00B41E91},  {"Cyan", 0x00F4D442},   {"Magenta", 0x00E632F0},
    {"Lime", 0x0045EFBF},    {"Pink", 0x00BEBEFA},    {"Teal", 0x00909946},   {"Lavender", 0x00FFBEE6},
    {"Brown", 0x0024639A},   {"Beige", 0x00C8FAFF},   {"Maroon", 0x00000080}, {"Mint", 0x00C3FFAA},
    {"Olive", 0x00008080},   {"Apricot", 0x00B1D8FF}, {"Navy", 0x00750000},   {"Grey", 0x00A0A0A0},
    {"Silver", FallbackColor}, {"Black", 0x00000000}, {"White", 0x00FFFFFF},
}};

const QString kSilver = QStringLiteral("Silver");

}  // namespace

const QStringList& ColorNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const TNamedColor& c : kColors) list << QString::fromLatin1(c.Name);
        return list;
    }();
    return names;
}

TColor NameToColor(const QString& name) {
    for (const TNamedColor& c : kColors)
        if (name == QLatin1String(c.Name)) return c.Color;
    return FallbackColor;
}

QString ColorToName(TColor color) {
    for (const TNamedColor& c : kColors)
        if (c.Color == color) return QString::fromLatin1(c.Name);
    return kSilver;
}
