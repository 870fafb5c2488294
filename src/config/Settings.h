#pragma once
// The nineteen settings of Settings.cfg, with their defaults, and the file
// that holds them.

#include "config/FontDescription.h"
#include "config/TextFile.h"

#include <QString>
#include <QtGlobal>

class IMessages;

// A colour as $00BBGGRR: red in the low byte.
using TColor = quint32;

// Given for a colour text that is not seven characters long.
inline constexpr TColor FallbackColor = 0x00D3D3D3;

class TSettings {
public:
    int ButtonMargin = 10;
    int ButtonWidth = 100;
    int ButtonHeight = 80;
    int ButtonSpacing = 5;
    int ButtonLeftIndent = 8;
    int ButtonImageSize = 32;
    int ButtonImagePosition = 0;  // 0 Top, 1 Left
    int ButtonStyle = 1;
    TFontSpec ButtonFont;
    TFontSpec HeaderFont;
    QString Theme = QStringLiteral("Windows 10");
    int ColCount = 4;
    QString Groups = QStringLiteral("My Applications");
    int MouseDisplayAction = 1;  // 0 HoverOver, 1 LeftClick
    int DisplayAnimation = 1;    // 0 Aero, 1 DropDown, 2 FadeIn, 3 None
    int EdgePanelWidth = 80;
    int EdgePanelHeight = 5;
    TColor EdgePanelColor = 0x00C8FAFF;
    int EdgePanelOffset = 50;

    // True when the last LoadSettings found no Settings.cfg.
    bool FirstRun = false;

    // Every setting but the two fonts back to its default.
    void SetDefaultSettings();

    // Reads <folder>/Settings.cfg. The fonts start as copies of windowFont the
    // first time only. A missing file is a first start: start at log-on is
    // registered and an empty file written. File-access errors are thrown
    // as TFileError; conversion errors (a length, count or font size below
    // zero among them) show a message and reset to defaults. `bytes` gets
    // the file as it was read or written.
    void LoadSettings(const QString& folder, const TFontSpec& windowFont, IMessages& messages,
                      QByteArray* bytes = nullptr);
    // Takes the settings that a file's content gives, over the defaults, as
    // LoadSettings does; a value that does not convert leaves everything as
    // it was and gives false.
    bool ReadSettingsContent(const TTextFileContent& content);

    // Writes all nineteen keys; a failed write shows a message and keeps the
    // old file whole, and gives false. `check` as WriteTextFile has it (its
    // TFileChanged is thrown on); `written` gets the bytes written.
    bool SaveSettings(const QString& folder, IMessages& messages, const TWriteCheck& check = {},
                      QByteArray* written = nullptr) const;

private:
    bool fontsCreated_ = false;
    // Settings.cfg is written back in the encoding it was read in.
    TTextEncoding encoding_ = TTextEncoding::SystemCodePage;
};

// <folder>/Settings.cfg.
QString SettingsFilePath(const QString& folder);

// Text forms of the values, as they stand in Settings.cfg.
QString ImagePositionToText(int position);
int TextToImagePosition(const QString& text);
QString DisplayActionToText(int action);
int TextToDisplayAction(const QString& text);
QString AnimationToText(int animation);
int TextToAnimation(const QString& text);
QString FontToText(const TFontSpec& font);
// Fills the font; throws TConvertError("Cannot convert string to font.")
// and keeps the changes made so far when the text is malformed.
void TextToFont(const QString& text, TFontSpec& font);
// Why the font text cannot carry this name (the reader ends the name at the
// first comma, and a line break ends the line), or empty when it can.
QString UnstorableFontNameMessage(const QString& field, const QString& name);
QString ColorToText(TColor color);
// Throws TConvertError for digits that are not hexadecimal.
TColor TextToColor(const QString& text);
// A whole-text integer: optional blanks, sign and decimal digits, or
// hexadecimal digits behind "$" or "0x". Throws TConvertError.
int TextToInt(const QString& text);
