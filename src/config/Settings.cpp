/*
 * Reads and writes Settings.cfg as "name=value" lines, and turns each value into its field and
 * back. LoadSettings resets to defaults and reads the file, or writes an empty one when it is
 * missing, then applies every line through ApplySettingLines. ReadSettingsContent applies lines in
 * the same way, but to a copy, so a bad value changes nothing. The converters throw TConvertError,
 * and both readers catch it for the whole file at once. SaveSettings writes every field back,
 * sorted by name, in the encoding the file was read in.
 */
#include "config/Settings.h"

#include "config/Errors.h"
#include "config/FirstStart.h"
#include "config/Messages.h"
#include "config/TextHelpers.h"
#include "platform/platform.h"

#include <QFileInfo>
#include <algorithm>
#include <QCoreApplication>

namespace {

const QString kFileName = QStringLiteral("Settings.cfg");
// Translated where they are shown: the translation is installed after
// these are made.
const char* const kLoadError = QT_TRANSLATE_NOOP(
    "Settings",
    "An error occurred loading the Tabrino settings file.\r\n\r\nThe settings will be reverted to the defaults.");
const char* const kSaveError = QT_TRANSLATE_NOOP("Settings", "Settings file cannot be saved.");
const QString kFontError = QStringLiteral("Cannot convert string to font.");

// The value of one hexadecimal digit in either case, or -1 for any other character. TextToInt also
// uses it for decimal digits and refuses any digit at or above the base.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

[[noreturn]] void NotAnInteger(const QString& text) {
    throw TConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// A TextToInt value that may not be negative: "0" gives 0, while "-1" throws even though it is a
// valid integer.
int TextToSize(const QString& text) {
    const int value = TextToInt(text);
    if (value < 0) throw TConvertError(QStringLiteral("'%1' is not a valid size").arg(text));
    return value;
}

// Applies one "key=value" line; other names are ignored.
void ApplySetting(TSettings& s, const QString& name, const QString& value) {
    // Lengths and counts below zero give a launcher nobody can use; they are
    // refused like any text that is not a number.
    struct IntKey {
        const char* name;
        // A member pointer, so one table entry writes its own field of whichever settings object
        // is being filled.
        int TSettings::*field;
        // True for lengths and counts, which are read through TextToSize; ButtonStyle and
        // EdgePanelOffset may be negative.
        bool size;
    };
    static const IntKey intKeys[] = {
        {"ButtonMargin", &TSettings::ButtonMargin, true},         {"ButtonWidth", &TSettings::ButtonWidth, true},
        {"ButtonHeight", &TSettings::ButtonHeight, true},         {"ButtonSpacing", &TSettings::ButtonSpacing, true},
        {"ButtonLeftIndent", &TSettings::ButtonLeftIndent, true}, {"ButtonImageSize", &TSettings::ButtonImageSize, true},
        {"ButtonStyle", &TSettings::ButtonStyle, false},          {"ColCount", &TSettings::ColCount, true},
        {"EdgePanelWidth", &TSettings::EdgePanelWidth, true},     {"EdgePanelHeight", &TSettings::EdgePanelHeight, true},
        {"EdgePanelOffset", &TSettings::EdgePanelOffset, false},
    };
    for (const IntKey& key : intKeys) {
        // Names match case-sensitively. A name that differs only in case, or has blanks around it,
        // matches nothing here or below and is ignored.
        if (name == QLatin1String(key.name)) {
            s.*key.field = key.size ? TextToSize(value) : TextToInt(value);
            return;
        }
    }
    if (name == QLatin1String("ButtonImagePosition")) s.ButtonImagePosition = TextToImagePosition(value);
    else if (name == QLatin1String("MouseDisplayAction")) s.MouseDisplayAction = TextToDisplayAction(value);
    else if (name == QLatin1String("DisplayAnimation")) s.DisplayAnimation = TextToAnimation(value);
    else if (name == QLatin1String("ButtonFont")) TextToFont(value, s.ButtonFont);
    else if (name == QLatin1String("HeaderFont")) TextToFont(value, s.HeaderFont);
    else if (name == QLatin1String("EdgePanelColor")) s.EdgePanelColor = TextToColor(value);
    else if (name == QLatin1String("Theme")) s.Theme = value;
    else if (name == QLatin1String("Groups")) s.Groups = value;
}

// Every "name=value" line, in order; others are passed over.
void ApplySettingLines(TSettings& s, const QStringList& lines) {
    for (const QString& line : lines) {
        // Split at the first '=', so a value may itself hold '=': "Groups=a=b" gives the name
        // "Groups" and the value "a=b". A later line for the same name overwrites an earlier one.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        ApplySetting(s, line.left(eq), line.mid(eq + 1));
    }
}

}  // namespace

QString SettingsFilePath(const QString& folder) { return folder + QChar(platform::PathSeparator()) + kFileName; }

void TSettings::SetDefaultSettings() {
    // These five are held across the reassignment from a default-constructed object, so the fonts,
    // FirstRun, the fonts-made flag and the file encoding survive the reset.
    const TFontSpec buttonFont = ButtonFont;
    const TFontSpec headerFont = HeaderFont;
    const bool firstRun = FirstRun;
    const bool fontsCreated = fontsCreated_;
    const TTextEncoding encoding = encoding_;
    *this = TSettings();
    ButtonFont = buttonFont;
    HeaderFont = headerFont;
    FirstRun = firstRun;
    fontsCreated_ = fontsCreated;
    encoding_ = encoding;
}

void TSettings::LoadSettings(const QString& folder, const TFontSpec& windowFont, IMessages& messages,
                             QByteArray* bytes) {
    // Cleared before anything is read, so a TFileError thrown by the reading below leaves it false
    // rather than the previous load's value.
    FirstRun = false;
    SetDefaultSettings();
    // Only the first load seeds both fonts from windowFont; later loads keep the fonts they have
    // unless the file names others.
    if (!fontsCreated_) {
        ButtonFont = windowFont;
        HeaderFont = windowFont;
        fontsCreated_ = true;
    }

    const QString path = SettingsFilePath(folder);
    QStringList lines;
    QByteArray read;
    const bool exists = QFileInfo::exists(path);
    if (exists) {
        TTextFileContent content = ReadTextFile(path);
        lines = std::move(content.Lines);
        encoding_ = content.Encoding;
        read = std::move(content.Bytes);
    } else {
        // A missing file is created empty in the system code page, and that encoding is kept for
        // later saves.
        encoding_ = TTextEncoding::SystemCodePage;
        read = WriteTextFile(path, {}, encoding_);
    }
    // Taken once per machine: a machine that joins a shared folder takes it
    // there, and one that made the folder's file does not take it again.
    FirstRun = IsFirstStartDue(!exists);
    if (FirstRun) platform::SetStartAtLogOn(true);
    // Filled before the lines are applied, so the caller gets the bytes even when a value fails to
    // convert.
    if (bytes) *bytes = read;

    // One TConvertError ends the whole application, and the second reset discards the lines that
    // were already applied.
    try {
        ApplySettingLines(*this, lines);
    } catch (const TConvertError&) {
        messages.ShowError(QCoreApplication::translate("Settings", kLoadError));
        SetDefaultSettings();
    }
}

bool TSettings::ReadSettingsContent(const TTextFileContent& content) {
    // Filled on a copy: the copy's reset keeps this object's fonts, and the copy is assigned back
    // only on full success.
    TSettings read = *this;
    read.SetDefaultSettings();
    try {
        ApplySettingLines(read, content.Lines);
    } catch (const TConvertError&) {
        return false;
    }
    read.encoding_ = content.Encoding;
    // FirstRun belongs to the load, not to the content, so the current value is kept.
    read.FirstRun = FirstRun;
    *this = read;
    return true;
}

bool TSettings::SaveSettings(const QString& folder, IMessages& messages, const TWriteCheck& check,
                             QByteArray* written) const {
    QStringList lines{
        QStringLiteral("ButtonMargin=") + QString::number(ButtonMargin),
        QStringLiteral("ButtonWidth=") + QString::number(ButtonWidth),
        QStringLiteral("ButtonHeight=") + QString::number(ButtonHeight),
        QStringLiteral("ButtonSpacing=") + QString::number(ButtonSpacing),
        QStringLiteral("ButtonLeftIndent=") + QString::number(ButtonLeftIndent),
        QStringLiteral("ButtonImageSize=") + QString::number(ButtonImageSize),
        QStringLiteral("ButtonImagePosition=") + ImagePositionToText(ButtonImagePosition),
        QStringLiteral("ButtonStyle=") + QString::number(ButtonStyle),
        QStringLiteral("ButtonFont=") + FontToText(ButtonFont),
        QStringLiteral("HeaderFont=") + FontToText(HeaderFont),
        QStringLiteral("Theme=") + Theme,
        QStringLiteral("ColCount=") + QString::number(ColCount),
        QStringLiteral("Groups=") + Groups,
        QStringLiteral("MouseDisplayAction=") + DisplayActionToText(MouseDisplayAction),
        QStringLiteral("DisplayAnimation=") + AnimationToText(DisplayAnimation),
        QStringLiteral("EdgePanelWidth=") + QString::number(EdgePanelWidth),
        QStringLiteral("EdgePanelHeight=") + QString::number(EdgePanelHeight),
        QStringLiteral("EdgePanelColor=") + ColorToText(EdgePanelColor),
        QStringLiteral("EdgePanelOffset=") + QString::number(EdgePanelOffset),
    };
    // Whole lines are sorted case-insensitively, so the file lists its keys alphabetically:
    // "ButtonFont" before "ButtonHeight", and "ColCount" before "DisplayAnimation".
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Only TFileError is caught; any other exception from WriteTextFile passes to the caller.
    try {
        const QByteArray bytes = WriteTextFile(SettingsFilePath(folder), lines, encoding_, check);
        if (written) *written = bytes;
        return true;
    } catch (const TFileError&) {
        messages.ShowError(QCoreApplication::translate("Settings", kSaveError));
        return false;
    }
}

// Only 1 gives "Left"; every other number gives "Top".
QString ImagePositionToText(int position) {
    return position == 1 ? QStringLiteral("Left") : QStringLiteral("Top");
}

// Only the exact text "Top" gives 0; any other text, the empty one included, gives 1 (Left).
int TextToImagePosition(const QString& text) { return text == QLatin1String("Top") ? 0 : 1; }

QString DisplayActionToText(int action) {
    return action == 1 ? QStringLiteral("LeftClick") : QStringLiteral("HoverOver");
}

// Only the exact text "HoverOver" gives 0; any other text gives 1, left click.
int TextToDisplayAction(const QString& text) { return text == QLatin1String("HoverOver") ? 0 : 1; }

QString AnimationToText(int animation) {
    switch (animation) {
    case 0: return QStringLiteral("Aero");
    case 1: return QStringLiteral("DropDown");
    case 2: return QStringLiteral("FadeIn");
    default: return QStringLiteral("None");
    }
}

// An unknown or empty text gives 3, None, just as an unknown number gives "None" in
// AnimationToText.
int TextToAnimation(const QString& text) {
    if (text == QLatin1String("Aero")) return 0;
    if (text == QLatin1String("DropDown")) return 1;
    if (text == QLatin1String("FadeIn")) return 2;
    return 3;
}

// Arial at size 10, bold and italic, gives "\"Arial\", 10, [Bold|Italic]"; a font with no styles
// ends in an empty pair of brackets.
QString FontToText(const TFontSpec& font) {
    QStringList styles;
    if (font.Bold) styles << QStringLiteral("Bold");
    if (font.Italic) styles << QStringLiteral("Italic");
    if (font.Underline) styles << QStringLiteral("Underline");
    if (font.Strikeout) styles << QStringLiteral("Strikeout");
    // Concatenated, not arg(): a "%1" inside the name must stay as it is.
    return QLatin1Char('"') + font.Name + QStringLiteral("\", ") + QString::number(font.Size) + QStringLiteral(", [") +
           styles.join(QLatin1Char('|')) + QLatin1Char(']');
}

void TextToFont(const QString& text, TFontSpec& font) {
    QString rest = text;
    // Name: between the opening quote and the quote just before the comma.
    const qsizetype nameEnd = rest.indexOf(QLatin1Char(','));
    if (nameEnd < 0) throw TConvertError(kFontError);
    // For "\"Arial\", 10, [Bold]" the comma is at 7, and mid(1, 5) gives "Arial". The max stops
    // the length going negative for a comma at 0 or 1, since mid takes a negative length as the
    // rest of the text.
    font.Name = rest.mid(1, std::max<qsizetype>(0, nameEnd - 2));
    rest.remove(0, nameEnd + 1);

    // Size: after the blank up to the next comma; nothing when the comma
    // comes first.
    const qsizetype sizeEnd = rest.indexOf(QLatin1Char(','));
    if (sizeEnd < 0) throw TConvertError(kFontError);
    try {
        // After the name, the rest is " 10, [Bold]": its comma is at 3, and mid(1, 2) gives "10".
        // An empty or negative size is reported with the font message, not with TextToSize's own.
        font.Size = TextToSize(rest.mid(1, std::max<qsizetype>(0, sizeEnd - 1)));
    } catch (const TConvertError&) {
        throw TConvertError(kFontError);
    }
    rest.remove(0, sizeEnd + 1);

    const qsizetype open = rest.indexOf(QLatin1Char('['));
    // The closing bracket is searched for only after the opening one, so a missing '[' fails the
    // same way as a missing ']'.
    const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0) throw TConvertError(kFontError);
    // A bar is put in front so that every style, the first as well, is matched as "|Name":
    // "[Bold|Italic]" becomes "|Bold|Italic". Unknown style names are ignored.
    const QString styles = QLatin1Char('|') + rest.mid(open + 1, close - open - 1);
    font.Bold = styles.contains(QLatin1String("|Bold"));
    font.Italic = styles.contains(QLatin1String("|Italic"));
    font.Underline = styles.contains(QLatin1String("|Underline"));
    font.Strikeout = styles.contains(QLatin1String("|Strikeout"));
}

QString UnstorableFontNameMessage(const QString& field, const QString& name) {
    return UnstorableTextMessage(field, name, {{name.contains(QLatin1Char(',')), QCoreApplication::translate("Settings", "a comma")}});
}

QString ColorToText(TColor color) {
    // Red sits in the low byte but comes first in the text: 0x00C8FAFF gives "#FFFAC8".
    const int red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

TColor TextToColor(const QString& text) {
    // Only the length is checked; the first character may be anything, not just '#'.
    if (text.size() != 7) return FallbackColor;
    // Reordered to blue, green, red, so reading the digits left to right builds $00BBGGRR:
    // "#FFFAC8" gives "C8FAFF" and then 0x00C8FAFF.
    const QString bgr = text.mid(5, 2) + text.mid(3, 2) + text.mid(1, 2);
    TColor color = 0;
    for (const QChar c : bgr) {
        const int digit = HexDigit(c);
        if (digit < 0) NotAnInteger(QStringLiteral("$00") + bgr);
        color = color * 16 + TColor(digit);
    }
    return color;
}

int TextToInt(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces lead, as in the files' own integer texts.
    while (i < n && text.at(i) == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A text that is empty, or ends after the blanks, the sign or the prefix (such as "-", "$" or
    // "0x"), is refused.
    if (i == n) NotAnInteger(text);
    // Hexadecimal texts cover the full 32 bits, as colours and flags need;
    // decimal ones must fit a signed 32-bit integer.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    // The limit is checked after each digit, so the value stays far inside 64 bits and cannot
    // overflow before it is refused.
    quint64 value = 0;
    // Trailing blanks or any other character are refused, since the whole text must be the number.
    for (; i < n; ++i) {
        const int digit = HexDigit(text.at(i));
        if (digit < 0 || digit >= base) NotAnInteger(text);
        value = value * base + quint64(digit);
        if (value > limit) NotAnInteger(text);
    }
    const auto bits = quint32(value);
    // The sign is applied modulo 2^32. "-2147483648" gives the bits 0x80000000, whose negation is
    // itself, read as the least int; "$FFFFFFFF" gives -1, and "-$1" gives -1 as well.
    return negative ? int(0u - bits) : int(bits);
}
