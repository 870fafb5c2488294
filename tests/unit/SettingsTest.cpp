/*
 * Tests how TSettings loads and saves the Settings.cfg key=value file, and the text conversions it
 * uses for fonts, colours and integers. LoadFrom writes the given content into a temporary folder
 * and loads it into a fresh TSettings, with a RecordingMessages sink that collects the errors the
 * user would see. A value that cannot be converted is reported through that sink and reverts the
 * settings to their defaults. A file that cannot be opened at all throws TFileError to the caller.
 */
#include "config/Errors.h"
#include "config/Settings.h"
#include "platform/platform.h"

#include "RecordingMessages.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The one message the loader records when any value fails to convert.
const QString kLoadError = QStringLiteral(
    "An error occurred loading the Tabrino settings file.\r\n\r\nThe settings will be reverted to the defaults.");

// Passed to LoadSettings as the window font, which both font defaults take, as the two font lines
// of kDefaultFile show.
const TFontSpec kWindowFont;  // Open Sans, 10 pt

// The exact bytes SaveSettings writes for the defaults: keys in alphabetical order, each line
// ending in CR LF, and no byte order mark because none was read.
const QByteArray kDefaultFile =
    "ButtonFont=\"Open Sans\", 10, []\r\n"
    "ButtonHeight=80\r\n"
    "ButtonImagePosition=Top\r\n"
    "ButtonImageSize=32\r\n"
    "ButtonLeftIndent=8\r\n"
    "ButtonMargin=10\r\n"
    "ButtonSpacing=5\r\n"
    "ButtonStyle=1\r\n"
    "ButtonWidth=100\r\n"
    "ColCount=4\r\n"
    "DisplayAnimation=DropDown\r\n"
    "EdgePanelColor=#FFFAC8\r\n"
    "EdgePanelHeight=5\r\n"
    "EdgePanelOffset=50\r\n"
    "EdgePanelWidth=80\r\n"
    "Groups=My Applications\r\n"
    "HeaderFont=\"Open Sans\", 10, []\r\n"
    "MouseDisplayAction=LeftClick\r\n"
    "Theme=Windows 10\r\n";

// Keeps the settings and their message sink together, so a test can check both after a single
// load.
struct Loaded {
    TSettings settings;
    RecordingMessages messages;
};

std::unique_ptr<Loaded> LoadFrom(const TempDir& dir, const QByteArray& content) {
    dir.write("Settings.cfg", content);
    auto loaded = std::make_unique<Loaded>();
    loaded->settings.LoadSettings(dir.path(), kWindowFont, loaded->messages);
    return loaded;
}

}  // namespace

// Start-at-log-on is switched off first, so that the check below shows the first load turned it
// on. With no file present, the first load marks FirstRun and creates an empty file.
TEST(Settings, FirstStartWritesAnEmptyFileAndRegistersStartAtLogOn) {
    TempDir dir;
    platform::SetStartAtLogOn(false);
    TSettings s;
    RecordingMessages messages;
    s.LoadSettings(dir.path(), kWindowFont, messages);
    EXPECT_TRUE(s.FirstRun);
    EXPECT_EQ(dir.read("Settings.cfg"), QByteArray());
    EXPECT_TRUE(platform::IsStartAtLogOn());
    EXPECT_TRUE(messages.errors.isEmpty());

    // The file now exists, so FirstRun is cleared, and with no keys every value keeps its default.
    s.LoadSettings(dir.path(), kWindowFont, messages);  // the empty file: defaults, no first run
    EXPECT_FALSE(s.FirstRun);
    EXPECT_EQ(s.ColCount, 4);
    EXPECT_EQ(s.ButtonFont, kWindowFont);
}

TEST(Settings, DefaultsAreWrittenInKeyOrderWithCrLf) {
    TempDir dir;
    auto loaded = LoadFrom(dir, "");
    loaded->settings.SaveSettings(dir.path(), loaded->messages);
    EXPECT_EQ(dir.read("Settings.cfg"), kDefaultFile);
}

// Every field is given a value other than its default, saved, and loaded into a second TSettings.
TEST(Settings, EveryValueRoundTrips) {
    TempDir dir;
    TSettings s;
    RecordingMessages messages;
    s.LoadSettings(dir.path(), kWindowFont, messages);
    s.ButtonMargin = 20; s.ButtonWidth = 150; s.ButtonHeight = 60; s.ButtonSpacing = 1;
    s.ButtonLeftIndent = 0; s.ButtonImageSize = 16; s.ButtonImagePosition = 1; s.ButtonStyle = 3;
    s.ButtonFont = {"DejaVu Sans", 12, true, false, true, false};
    s.HeaderFont = {"Open Sans", 8, true, true, true, true};
    s.Theme = QStringLiteral("Caf\u00E9 \u2615"); s.ColCount = 7;
    s.Groups = QStringLiteral("\"Work\",\"Play, and more\""); s.MouseDisplayAction = 0;
    s.DisplayAnimation = 2; s.EdgePanelWidth = 300; s.EdgePanelHeight = 50;
    s.EdgePanelColor = 0x00123456; s.EdgePanelOffset = 0;
    s.SaveSettings(dir.path(), messages);

    TSettings back;
    back.LoadSettings(dir.path(), kWindowFont, messages);
    EXPECT_TRUE(messages.errors.isEmpty());
    back.FirstRun = s.FirstRun;
    EXPECT_EQ(FontToText(back.ButtonFont), FontToText(s.ButtonFont));
    EXPECT_EQ(FontToText(back.HeaderFont), FontToText(s.HeaderFont));
    EXPECT_EQ(back.Theme, s.Theme);
    EXPECT_EQ(back.Groups, s.Groups);
    EXPECT_EQ(back.EdgePanelColor, 0x00123456u);
    // The colour text puts the low byte first: 0x00123456 has the bytes 56, 34, 12 from low to
    // high, so it is written as #563412.
    EXPECT_EQ(ColorToText(back.EdgePanelColor), "#563412");
    // Member pointers let one loop compare each integer field.
    for (auto field : {&TSettings::ButtonMargin, &TSettings::ButtonWidth, &TSettings::ButtonHeight,
                       &TSettings::ButtonSpacing, &TSettings::ButtonLeftIndent, &TSettings::ButtonImageSize,
                       &TSettings::ButtonImagePosition, &TSettings::ButtonStyle, &TSettings::ColCount,
                       &TSettings::MouseDisplayAction, &TSettings::DisplayAnimation, &TSettings::EdgePanelWidth,
                       &TSettings::EdgePanelHeight, &TSettings::EdgePanelOffset})
        EXPECT_EQ(back.*field, s.*field);
}

// Keys match only with the same case and no space before '=', so "colcount=9" and "ColCount =9"
// are skipped, like unknown keys and lines without '='. A lone LF or CR also ends a line, and the
// later ColCount=50 overrides ColCount=1.
TEST(Settings, LinesAreMatchedExactlyAndTheLaterKeyWins) {
    TempDir dir;
    auto loaded = LoadFrom(dir,
                           "colcount=9\r\nColCount =9\r\nUnknown=1\r\nno equals sign\r\n"
                           "ColCount=1\r\nColCount=50\nButtonWidth= +7\rEdgePanelOffset=$10\r\n"
                           "EdgePanelWidth=0x1F\r\nEdgePanelColor=#FFFFF\r\nTheme=\r\n"
                           "ButtonStyle=-2\r\nButtonSpacing=0\r\nButtonFont=\"Y\", 0, []\r\n");
    const TSettings& s = loaded->settings;
    EXPECT_TRUE(loaded->messages.errors.isEmpty());
    EXPECT_EQ(s.ColCount, 50);
    // " +7" reads as 7, because leading spaces and a plus sign are allowed.
    EXPECT_EQ(s.ButtonWidth, 7);
    // "$10" is hexadecimal, so it reads as 16, and "0x1F" reads as 31.
    EXPECT_EQ(s.EdgePanelOffset, 16);
    EXPECT_EQ(s.EdgePanelWidth, 31);
    // A colour of the wrong length takes FallbackColor with no error, unlike a colour with a bad
    // digit such as #GGFFFF.
    EXPECT_EQ(s.EdgePanelColor, FallbackColor);  // six characters
    EXPECT_EQ(s.Theme, "");
    // Not lengths, or not below zero: taken as they stand.
    EXPECT_EQ(s.ButtonStyle, -2);
    EXPECT_EQ(s.ButtonSpacing, 0);
    EXPECT_EQ(s.ButtonFont.Size, 0);
}

// Each bad line sits between ButtonWidth=150 and ColCount=8. The load must record exactly one
// error, reset ButtonWidth and ColCount to their defaults, keep the fonts that were already read,
// and leave the file unwritten. "$FFFFFFFF" reads as -1, so it fails as a negative width.
TEST(Settings, AValueThatCannotBeConvertedRevertsToDefaultsButTheFonts) {
    for (const char* bad : {"ColCount=4 ", "ColCount=four", "ColCount=", "ColCount=99999999999",
                            "EdgePanelColor=#GGFFFF", "ButtonFont=Open Sans", "ButtonFont=\"X\", big, []",
                            "HeaderFont=\"X\", 9, ",
                            // Lengths and counts below zero
                            "ButtonWidth=-1", "ButtonHeight=-80", "ButtonMargin=-1", "ButtonSpacing=-5",
                            "ButtonLeftIndent=-8", "ButtonImageSize=-32", "ColCount=-4", "EdgePanelWidth=-80",
                            "EdgePanelHeight=-5", "ButtonWidth=$FFFFFFFF", "HeaderFont=\"X\", -9, []"}) {
        TempDir dir;
        auto loaded =
            LoadFrom(dir, QByteArray("HeaderFont=\"Serif\", 14, [Bold]\r\nButtonWidth=150\r\n") + bad +
                              "\r\nColCount=8\r\n");
        const TSettings& s = loaded->settings;
        EXPECT_EQ(loaded->messages.errors, QStringList{kLoadError}) << bad;
        EXPECT_EQ(s.ButtonWidth, 100) << bad;
        EXPECT_EQ(s.ColCount, 4) << bad;  // reading stopped at the bad line
        // When the bad line is itself a HeaderFont line, the name "X" is already set before the
        // size fails, so "X" stays.
        EXPECT_EQ(s.HeaderFont.Name, QByteArray(bad).startsWith("HeaderFont") ? "X" : "Serif") << bad;
        EXPECT_EQ(dir.read("Settings.cfg").count("ButtonWidth=150"), 1) << "the file is left alone";
    }
}

// A font text is a quoted name, a size, and a bracketed list of styles joined by '|'. Empty
// brackets clear all four styles.
TEST(Settings, FontText) {
    TFontSpec f;
    TextToFont("\"Liberation Serif\", 14, [Bold|Italic|Underline|Strikeout]", f);
    EXPECT_EQ(f, (TFontSpec{"Liberation Serif", 14, true, true, true, true}));
    EXPECT_EQ(FontToText(f), "\"Liberation Serif\", 14, [Bold|Italic|Underline|Strikeout]");
    TextToFont("\"A\", 6, []", f);
    EXPECT_EQ(f, (TFontSpec{"A", 6}));
    // A failure keeps what was already set.
    EXPECT_THROW(TextToFont("\"Mono\", x, [Bold]", f), TConvertError);
    // The name "Mono" is set before the size "x" fails, and the size keeps the 6 from the text
    // before.
    EXPECT_EQ(f.Name, "Mono");
    EXPECT_EQ(f.Size, 6);
    // No size between the commas: the size is not taken from what follows.
    for (const char* text : {"\"A\",,12", "\"A\",,12, [Bold]", "\"A\",, 12, []"}) {
        TFontSpec g{"Sans", 9};
        EXPECT_THROW(TextToFont(text, g), TConvertError) << text;
        // The name is taken, but the size 9 from before stays.
        EXPECT_EQ(g, (TFontSpec{"A", 9})) << text;
    }
}

// FontToText puts the name between quotes with no escaping, so '%' and inner quotes go out as they
// are. The reader keeps the inner quotes, as the Say "Hi" case shows.
TEST(Settings, FontNamesAreWrittenAsTheyAre) {
    struct Case {
        QString name;
        QString text;
        bool readsBack;  // the reader takes the name up to the first comma
    } cases[] = {
        {"Foo%1Bar", "\"Foo%1Bar\", 12, [Bold]", true},
        {"Arial %2", "\"Arial %2\", 12, [Bold]", true},
        {"100% Sans %", "\"100% Sans %\", 12, [Bold]", true},
        {"Say \"Hi\"", "\"Say \"Hi\"\", 12, [Bold]", true},
        {"A, B", "\"A, B\", 12, [Bold]", false},
    };
    for (const Case& c : cases) {
        const TFontSpec font{c.name, 12, true};
        EXPECT_EQ(FontToText(font), c.text);
        if (!c.readsBack) continue;
        TFontSpec back;
        TextToFont(FontToText(font), back);
        EXPECT_EQ(back, font) << c.name.toStdString();
    }
}

TEST(Settings, FontNamesTheTextCannotCarryAreNamedAndTheRestReadBack) {
    const struct {
        QString name;
        QString problem;
    } cases[] = {
        {"Open Sans", ""},
        {"100% Sans %", ""},
        {"Say \"Hi\"", ""},
        {"A, B", "The button font cannot contain a comma."},
        {"A,", "The button font cannot contain a comma."},
        {"Line\nBreak", "The button font cannot contain line breaks or other control characters."},
        {"Tab\tbed", "The button font cannot contain line breaks or other control characters."},
    };
    for (const auto& c : cases) {
        // The empty text means the name can be stored. Otherwise the message names the font with
        // the label the caller gives, for a comma or a control character.
        EXPECT_EQ(UnstorableFontNameMessage("button font", c.name), c.problem) << c.name.toStdString();
        if (!c.problem.isEmpty()) continue;
        const TFontSpec font{c.name, 9, false, true};
        TFontSpec back;
        TextToFont(FontToText(font), back);
        EXPECT_EQ(back, font) << c.name.toStdString();
    }
}

// A read-only file makes the save record the message, leave the old content in place, and keep the
// new ColCount in memory.
TEST(Settings, SaveFailureShowsTheMessageAndKeepsTheOldFile) {
    TempDir dir;
    auto loaded = LoadFrom(dir, "ColCount=6\r\n");
    loaded->settings.ColCount = 9;
    QFile::setPermissions(dir.file("Settings.cfg"), QFile::ReadOwner);
    loaded->settings.SaveSettings(dir.path(), loaded->messages);
    EXPECT_EQ(loaded->messages.errors, QStringList{"Settings file cannot be saved."});
    EXPECT_EQ(dir.read("Settings.cfg"), "ColCount=6\r\n");
    EXPECT_EQ(loaded->settings.ColCount, 9);

    loaded->messages.errors.clear();
    // A folder that does not exist gives the same message, with no exception.
    loaded->settings.SaveSettings(dir.file("missing-folder"), loaded->messages);
    EXPECT_EQ(loaded->messages.errors, QStringList{"Settings file cannot be saved."});
}

// A folder where the file should be cannot be read, so LoadSettings throws instead of recording a
// message, unlike a value that fails to convert.
TEST(Settings, AnUnreadableFileReachesTheCaller) {
    TempDir dir;
    QDir(dir.path()).mkdir("Settings.cfg");
    TSettings s;
    RecordingMessages messages;
    EXPECT_THROW(s.LoadSettings(dir.path(), kWindowFont, messages), TFileError);
}

// A UTF-8 byte order mark is recognised on reading, so the text decodes as UTF-8, and the save
// writes the mark back at the start.
TEST(Settings, TheEncodingReadIsTheEncodingWritten) {
    TempDir dir;
    auto loaded = LoadFrom(dir, "\xEF\xBB\xBFTheme=Caf\xC3\xA9\r\n");
    EXPECT_EQ(loaded->settings.Theme, QStringLiteral("Caf\u00E9"));
    loaded->settings.SaveSettings(dir.path(), loaded->messages);
    EXPECT_TRUE(dir.read("Settings.cfg").startsWith("\xEF\xBB\xBF" "ButtonFont="));
}

// Accepted: leading spaces, a sign, hexadecimal with '$' or "0x"/"0X", and the full 32-bit range.
// A hexadecimal value over the int maximum wraps, so $FFFFFFFF gives -1.
TEST(Settings, IntegerTexts) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"0", 0}, Case{"-12", -12}, Case{"+5", 5}, Case{"  42", 42}, Case{"$ff", 255},
                          Case{"0X10", 16}, Case{"-$10", -16}, Case{"2147483647", 2147483647},
                          Case{"-2147483648", int(-2147483647 - 1)}, Case{"$FFFFFFFF", -1}})
        EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
    // Rejected: tabs or line breaks before the digits, trailing characters, decimal values beyond
    // int, and hexadecimal values longer than 32 bits.
    for (const char* bad : {"", " ", "-", "$", "0x", "1 ", "1.0", "2147483648", "$100000000", "12a", "\t", "\t1", " \t1", "\t-1", "\n1", "\r1"})
        EXPECT_THROW(TextToInt(bad), TConvertError) << bad;
}
