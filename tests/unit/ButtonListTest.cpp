/*
 * Tests the text format of the buttons file, one "||"-separated line per button, in both
 * directions. LineToButton and ButtonToLine turn one line into a TButtonOption and back.
 * LoadButtons, SaveButtons and ReloadButtons read, regroup and write whole Buttons.cfg files in a
 * temporary folder. Every call gets the same key function, TestKey, so parameters scrambled by one
 * call unscramble in the next. Later tests cover the text conversions, and FollowButton and
 * SameStoredButton, which match buttons by their stored fields.
 */
#include "config/ButtonList.h"
#include "config/Errors.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A fixed key, so that stored parameter text written in one call reads back in any other call of
// the same run.
const QString kKey = QStringLiteral("q7VnKx2RbTfW0yJ-HcLp9sAeUg5Mk4dQzNi8rGt3hBo1aEvXw6PmSjYDF+l");
// Passed by name wherever the code under test takes the key, rather than passing the string
// itself.
QString TestKey() { return kKey; }

// LoadButtons fills a list in place. Returning it lets a test compare the result in one
// expression. Any TFileError passes straight through to the test.
TButtonList Load(const TempDir& dir, const QString& groups) {
    TButtonList list;
    LoadButtons(list, dir.path(), groups, TestKey);
    return list;
}

QStringList Captions(const TButtonList& list) {
    QStringList captions;
    for (const auto& b : list) captions << b->Caption;
    return captions;
}

// The location is "/tmp/" plus the caption, so buttons with different captions also differ in
// location. Params stays empty and RunAsAdmin keeps its default.
std::unique_ptr<TButtonOption> Button(const QString& caption, const QString& group, TOpenType type = otFolder) {
    auto b = std::make_unique<TButtonOption>();
    b->Caption = caption;
    b->Location = "/tmp/" + caption;
    b->OpenType = type;
    b->Group = group;
    return b;
}

}  // namespace

// The fields in order are caption, type, location, admin flag and group. The caption keeps its
// leading spaces. Type names match case-sensitively, so "app" falls back to otFolder. Fields after
// the group are ignored. A group not closed by "||" is read as empty ("NoEnd"). Missing fields
// stay empty ("Short").
TEST(ButtonList, LinesParseFieldByField) {
    struct Case {
        QString line;
        QString caption;
        TOpenType type;
        QString location;
        bool admin;
        QString group;
    };
    const Case cases[] = {
        {"Docs||Folder||/home/a/Docs||0||Work||", "Docs", otFolder, "/home/a/Docs", false, "Work"},
        {"  Lead||File||/bin/x||TRUE||G||", "  Lead", otFile, "/bin/x", true, "G"},
        {"a||app||b||yes||G||", "a", otFolder, "b", false, "G"},
        {"a||App||b||tRuE||G||extra||more", "a", otApp, "b", true, "G"},
        {"Web||Website||https://x.org/?q=1||1||G||", "Web", otWebsite, "https://x.org/?q=1", true, "G"},
        {"NoEnd||Website||https://x.org||0||G", "NoEnd", otWebsite, "https://x.org", false, ""},
        {"Short||File||/bin/x", "Short", otFile, "", false, ""},
        {"no separators at all", "", otFolder, "", false, ""},
        {"||||||||||", "", otFolder, "", false, ""},
    };
    // Params is empty in every case, even for the Website location with "?q=1": that "?" stays in
    // the location, so only some types split the location at "?".
    for (const Case& c : cases) {
        const auto b = LineToButton(c.line, TestKey);
        EXPECT_EQ(b->Caption, c.caption) << c.line.toStdString();
        EXPECT_EQ(b->OpenType, c.type) << c.line.toStdString();
        EXPECT_EQ(b->Location, c.location) << c.line.toStdString();
        EXPECT_EQ(b->RunAsAdmin, c.admin) << c.line.toStdString();
        EXPECT_EQ(b->Group, c.group) << c.line.toStdString();
        EXPECT_EQ(b->Params, "") << c.line.toStdString();
    }
    // A File location ending in a bare "?" loses the "?" and gets empty Params.
    EXPECT_EQ(LineToButton("F||File||/bin/x?||0||G||", TestKey)->Params, "");
    EXPECT_EQ(LineToButton("F||File||/bin/x?||0||G||", TestKey)->Location, "/bin/x");
    // The text after "?" is unscrambled with the key, not copied: "q!" gives a single U+0001
    // character.
    EXPECT_EQ(LineToButton("F||File||/bin/x?q!||0||G||", TestKey)->Params, QString(QChar(1)));
}

// A line is a button if its caption or its location holds anything besides whitespace and control
// characters. Either field alone is enough. The DOS end-of-file byte, U+0085 and U+00A0 all count
// as blank, so " \x1A " is treated like an empty field.
TEST(ButtonList, ALineWithNeitherCaptionNorLocationIsNoButton) {
    struct Case {
        QString line;
        bool button;
    };
    const Case cases[] = {
        {"Docs||Folder||/home/a/Docs||0||Work||", true},
        {"Docs||Folder||||0||Work||", true},  // no location: still the user's button
        {"||Folder||/home/a/Docs||0||Work||", true},
        {"||Website||https://x.org||0||||", true},
        {"\x1A||Folder||/x||0||G||", true},
        {"", false},
        {"   \t", false},
        {"\x1A", false},  // a DOS end-of-file byte
        {QString::fromLatin1("\x1A\x1A\0\x7F", 4), false},
        {"\u0085\u00A0", false},
        {"||Folder||||0||||", false},  // what such a line was once written back as
        {"||App||||1||Work||", false},
        {" \x1A ||File|| \t ||0||G||", false},
        {"||||||||||", false},
        {"no separators at all", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsButton(*LineToButton(c.line, TestKey)), c.button) << c.line.toStdString();

    // The file ends in an end-of-file byte and holds one blank-field line. Loading drops both, and
    // saving writes back only Mail, with a CRLF ending.
    TempDir dir;
    dir.write("Buttons.cfg", "Mail||Folder||/mail||0||G||\r\n||Folder||||0||||\r\n\x1A");
    const TButtonList list = Load(dir, "\"G\"");
    EXPECT_EQ(Captions(list), QStringList{"Mail"});
    SaveButtons(list, dir.path(), "\"G\"", TestKey);
    EXPECT_EQ(dir.read("Buttons.cfg"), "Mail||Folder||/mail||0||G||\r\n");
}

// The caption mixes Latin-1 and non-Latin-1 characters, and the parameters hold quotes, spaces and
// "=", to show that no field is changed on the way through the file.
TEST(ButtonList, SaveAndLoadKeepEveryFieldAndTheExactFormat) {
    TempDir dir;
    TButtonList list;
    auto file = Button(QStringLiteral("Caf\u00E9 \u2615 & Co"), "Work", otFile);
    file->Location = "/opt/My App/run.sh";
    file->Params = "-x \"a b\" --level=3";
    file->RunAsAdmin = true;
    list.push_back(std::move(file));
    list.push_back(Button("Plain", "Work"));
    SaveButtons(list, dir.path(), "\"Work\"", TestKey);

    const QByteArray bytes = dir.read("Buttons.cfg");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("Caf"));  // UTF-8 fits the code page here
    EXPECT_TRUE(bytes.endsWith("Plain||Folder||/tmp/Plain||0||Work||\r\n"));
    // The location is stored whole, then "?" and the scrambled parameters.
    EXPECT_TRUE(bytes.contains("||File||/opt/My App/run.sh?"));
    EXPECT_FALSE(bytes.contains("--level")) << "parameters are stored scrambled";

    const TButtonList back = Load(dir, "\"Work\"");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Caption, QStringLiteral("Caf\u00E9 \u2615 & Co"));
    EXPECT_EQ(back[0]->Location, "/opt/My App/run.sh");
    EXPECT_EQ(back[0]->Params, "-x \"a b\" --level=3");
    EXPECT_TRUE(back[0]->RunAsAdmin);
    EXPECT_EQ(back[0]->OpenType, otFile);

    // Loaded buttons keep the stored parameter text. If Params is unchanged, a save writes that
    // text back, so the file comes out byte for byte the same.
    SaveButtons(back, dir.path(), "\"Work\"", TestKey);
    EXPECT_EQ(dir.read("Buttons.cfg"), bytes) << "parameters read are written back as stored";
    SaveButtons(list, dir.path(), "\"Work\"", TestKey);
    EXPECT_NE(dir.read("Buttons.cfg"), bytes) << "fresh filler when they are scrambled again";
    EXPECT_EQ(Load(dir, "\"Work\"")[0]->Params, "-x \"a b\" --level=3");
}

// Lines may end in CRLF, LF or a lone CR, and blank lines are dropped. Loading puts the groups
// named in Groups first, in that order, each keeping its file order. Buttons of other groups, and
// those with no group, follow in file order. For "B","A" this gives b1, b2, then a1, a2, then x1,
// n1. An empty Groups keeps the file order.
TEST(ButtonList, LoadRegroupsStablyByTheGroupsSetting) {
    TempDir dir;
    dir.write("Buttons.cfg",
              "a1||Folder||/a1||0||A||\r\n"
              "   \r\n"
              "\r\n"
              "x1||Folder||/x1||0||X||\n"
              "b1||Folder||/b1||0||B||\r"
              "a2||Folder||/a2||0||A||\r\n"
              "n1||Folder||/n1||0||\r\n"
              "b2||Folder||/b2||0||B||\r\n");
    EXPECT_EQ(Captions(Load(dir, "\"B\",\"A\"")), (QStringList{"b1", "b2", "a1", "a2", "x1", "n1"}));
    EXPECT_EQ(Captions(Load(dir, "")), (QStringList{"a1", "x1", "b1", "a2", "n1", "b2"}));

    // Every button is written back: the listed groups in group order, then
    // the others as they stood, so a save keeps what the launcher shows.
    const TButtonList list = Load(dir, "\"B\",\"A\"");
    // After this save the file itself is in display order, so a load that ignores groups shows the
    // same sequence.
    SaveButtons(list, dir.path(), "\"B\",\"A\"", TestKey);
    EXPECT_EQ(Captions(Load(dir, "")), (QStringList{"b1", "b2", "a1", "a2", "x1", "n1"}));
    // A Groups value that names none of them: one quoted name "A,B", or
    // nothing at all after a reset.
    for (const char* groups : {"\"A,B\"", ""}) {
        // The list loaded with "B","A" is saved under a Groups value naming none of its groups.
        // The file must still come out in that list's order.
        SaveButtons(Load(dir, "\"B\",\"A\""), dir.path(), groups, TestKey);
        EXPECT_EQ(Captions(Load(dir, "")), (QStringList{"b1", "b2", "a1", "a2", "x1", "n1"})) << groups;
    }
}

// Stored parameters are kept as text. A save writes back any stored text whose parameters were not
// edited, even if this key could not produce it, so the save does not throw.
TEST(ButtonList, ParametersTheKeyCannotCarryAreWrittenBackAsStored) {
    TempDir dir;
    // Made under another key: read with ours, "lF" gives U+03CA, past the
    // U+03B0 that a 59-character key can scramble.
    const QByteArray line = "Run||File||/bin/run?lF||0||G||\r\n";
    dir.write("Buttons.cfg", line + "Other||Folder||/o||0||G||\r\n");
    TButtonList list = Load(dir, "G");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Params, QString(QChar(0x03CA)));
    list.pop_back();  // deleting the other button saves this one again
    ASSERT_NO_THROW(SaveButtons(list, dir.path(), "G", TestKey));
    EXPECT_EQ(dir.read("Buttons.cfg"), line);

    // So are parameters that do not unscramble at all, and ones that give
    // nothing: without its "?", a location read as "/srv/a|" would lose its
    // "|" to the separator (found by fuzz_buttons_file).
    for (const QByteArray stored : {"Odd||File||/bin/odd?lFq||0||G||\r\n", "Empty||File||/srv/a|?uu||0||G||\r\n",
                                    "Bare||File||/srv/a|?||0||G||\r\n"}) {
        // Each stored line must survive a load and save unchanged, whatever its parameters
        // unscramble to.
        dir.write("Buttons.cfg", stored);
        SaveButtons(Load(dir, "G"), dir.path(), "G", TestKey);
        EXPECT_EQ(dir.read("Buttons.cfg"), stored);
        // The pipe before "?" stays in the location, because the "?" separates it from the "||"
        // that follows.
        EXPECT_EQ(Load(dir, "G")[0]->Location, stored.startsWith("Odd") ? "/bin/odd" : "/srv/a|");
    }

    // Edited parameters are scrambled afresh; ones the key cannot carry fail
    // the save as a file error, and the old file stays.
    list[0]->Params = "-v";
    // A changed Params no longer matches the stored text, so it is scrambled afresh.
    SaveButtons(list, dir.path(), "G", TestKey);
    EXPECT_EQ(Load(dir, "G")[0]->Params, "-v");
    const QByteArray before = dir.read("Buttons.cfg");
    // U+4E2D lies beyond what the key can scramble, so SaveButtons throws TFileError. The file
    // still holds the earlier save's bytes: nothing was written before the failure.
    list[0]->Params = QString(QChar(0x4E2D));
    EXPECT_THROW(SaveButtons(list, dir.path(), "G", TestKey), TFileError);
    EXPECT_EQ(dir.read("Buttons.cfg"), before);
}

// A folder named Buttons.cfg cannot be read as a file. ReloadButtons throws, and the caller's list
// keeps its old contents. Once a readable file exists, the list is replaced by what it holds.
TEST(ButtonList, AFailedReloadLeavesTheListAsItWas) {
    TempDir dir;
    TButtonList list;
    list.push_back(Button("kept", "G"));
    QDir(dir.path()).mkdir("Buttons.cfg");
    EXPECT_THROW(ReloadButtons(list, dir.path(), "G", TestKey), TFileError);
    EXPECT_EQ(Captions(list), QStringList{"kept"});

    QDir(dir.path()).rmdir("Buttons.cfg");
    dir.write("Buttons.cfg", "new||Folder||/n||0||G||\r\n");
    ReloadButtons(list, dir.path(), "G", TestKey);
    EXPECT_EQ(Captions(list), QStringList{"new"});
}

// UnstorableFieldMessage returns an empty string for text a line can carry; otherwise it returns a
// message that names the field. A "?" is refused only for file locations, where it would start the
// parameters. A single "|" inside the text is allowed. Two pipes in a row or a pipe at the end
// would merge with the "||" separator.
TEST(ButtonList, TextsOneLineCannotCarryAreNamed) {
    struct Case {
        QString text;
        bool fileLocation;
        QString message;  // empty: storable
    } cases[] = {
        {"/home/a b/c|d", false, ""},
        {"https://x.org/?q=1", false, ""},
        {"/srv/why?.txt", true, "The location cannot contain a question mark (?)."},
        {"a\nb", false, "The location cannot contain line breaks or other control characters."},
        {"a\rb", false, "The location cannot contain line breaks or other control characters."},
        {"tab\there", false, "The location cannot contain line breaks or other control characters."},
        {QString("x") + QChar(0x85), false, "The location cannot contain line breaks or other control characters."},
        {"https://x.org/a||b", false, "The location cannot contain two pipe characters in a row (||)."},
        {"/srv/end|", false, "The location cannot contain a pipe character (|) at its end."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnstorableFieldMessage("location", c.text, c.fileLocation), c.message) << c.text.toStdString();

    // What the check lets through comes back unchanged.
    for (const Case& c : cases) {
        if (!c.message.isEmpty()) continue;
        auto b = Button("c", "G", c.fileLocation ? otFile : otWebsite);
        b->Location = c.text;
        const auto back = LineToButton(ButtonToLine(*b, TestKey), TestKey);
        EXPECT_EQ(back->Location, c.text);
        EXPECT_EQ(back->Group, "G");
    }
}

// "A" is listed twice in Groups, yet each button is written once and read once.
TEST(ButtonList, AGroupListedTwiceIsWrittenOnce) {
    TempDir dir;
    TButtonList list;
    list.push_back(Button("a", "A"));
    list.push_back(Button("b", "B"));
    SaveButtons(list, dir.path(), "\"A\",\"B\",\"A\"", TestKey);
    EXPECT_EQ(Captions(Load(dir, "\"A\",\"B\",\"A\"")), (QStringList{"a", "b"}));
}

// Each line is decoded on its own. Invalid UTF-8 on one line is read byte by byte, so \xff\xfe
// becomes U+00FF U+00FE, while the next line still decodes as UTF-8. Control bytes and NUL stay in
// the caption.
TEST(ButtonList, MalformedFilesLoadWithoutLosingLines) {
    TempDir dir;
    using namespace std::string_literals;
    // A caption of 1 << 20 = 1,048,576 characters, to show that line length is not limited.
    const QByteArray longCaption(1 << 20, 'L');
    dir.write("Buttons.cfg", longCaption + QByteArray::fromStdString("||File||/x||0||G||\r\n"
                                                                     "bad \xff\xfe utf8||Folder||/y||0||G||\r\n"
                                                                     "bin\x01\x02\x00z||Folder||/z||0||G||\r\n"
                                                                     "one field||\r\n"s));
    const TButtonList list = Load(dir, "\"G\"");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->Caption.size(), 1 << 20);
    EXPECT_EQ(list[1]->Caption, QStringLiteral("bad \u00FF\u00FE utf8"));
    EXPECT_EQ(list[2]->Caption, QString::fromUtf8("bin\x01\x02\x00z", 7));
    EXPECT_EQ(list[3]->Caption, "one field");

    SaveButtons(list, dir.path(), "\"G\"", TestKey);
    const TButtonList back = Load(dir, "\"G\"");
    ASSERT_EQ(back.size(), 4u);  // the empty-group line is written back too
    EXPECT_EQ(back[1]->Caption, list[1]->Caption);
    EXPECT_EQ(back[2]->Caption, list[2]->Caption);
    EXPECT_EQ(back[3]->Group, "");
}

// With no Buttons.cfg, loading creates default buttons. All of them go in the first group named in
// Groups, have empty parameters, do not run as admin and point at paths that exist. The file is
// also written, and reading it back gives the same captions.
TEST(ButtonList, FirstStartWritesTheDefaultButtonsInTheFirstGroup) {
    TempDir dir;
    const QString groups = QStringLiteral("\"My Apps\",\"Other\"");
    const TButtonList list = Load(dir, groups);
    ASSERT_FALSE(list.empty());
    for (const auto& b : list) {
        EXPECT_EQ(b->Group, "My Apps");
        EXPECT_EQ(b->Params, "");
        EXPECT_FALSE(b->RunAsAdmin);
        EXPECT_TRUE(QFileInfo::exists(b->Location)) << b->Location.toStdString();
    }
    EXPECT_TRUE(QFile::exists(dir.file("Buttons.cfg")));
    EXPECT_EQ(Captions(Load(dir, "My Apps")), Captions(list));
}

// LoadButtons and SaveButtons throw TFileError when the file cannot be read or written. A failed
// save leaves the read-only file's contents untouched.
TEST(ButtonList, FileErrorsReachTheCaller) {
    TempDir dir;
    QDir(dir.path()).mkdir("Buttons.cfg");
    TButtonList list;
    EXPECT_THROW(LoadButtons(list, dir.path(), "G", TestKey), TFileError);

    TempDir ro;
    ro.write("Buttons.cfg", "a||Folder||/a||0||G||\r\n");
    QFile::setPermissions(ro.file("Buttons.cfg"), QFile::ReadOwner);
    list.push_back(Button("b", "G"));
    EXPECT_THROW(SaveButtons(list, ro.path(), "G", TestKey), TFileError);
    EXPECT_EQ(ro.read("Buttons.cfg"), "a||Folder||/a||0||G||\r\n");
}

// TextToOpenType needs an exact, case-sensitive name; anything else, empty text included, gives
// otFolder. TextToBool accepts "1" or "true" in any case and trims nothing, so " 1" is false.
TEST(ButtonList, Conversions) {
    EXPECT_EQ(TextToOpenType("App"), otApp);
    EXPECT_EQ(TextToOpenType("File"), otFile);
    EXPECT_EQ(TextToOpenType("Website"), otWebsite);
    for (const char* t : {"Folder", "", "app", "FILE"}) EXPECT_EQ(TextToOpenType(t), otFolder) << t;
    for (TOpenType t : {otApp, otFile, otFolder, otWebsite}) EXPECT_EQ(TextToOpenType(OpenTypeToText(t)), t);
    for (const char* t : {"1", "true", "TRUE", "tRUe"}) EXPECT_TRUE(TextToBool(t)) << t;
    for (const char* t : {"0", "", "yes", " 1", "true "}) EXPECT_FALSE(TextToBool(t)) << t;
    EXPECT_EQ(BoolToText(true), "1");
    EXPECT_EQ(BoolToText(false), "0");

}

// FollowButton finds a button seen at an index in the list as it is now. It compares fields, group
// included. If several buttons match, the one still at the seen index wins, otherwise the first
// match; with no match it returns -1. For "Mail Notes Mail" seen at 1, position 1 holds Notes, so
// the answer is the first Mail, at 0.
TEST(ButtonList, FollowButtonFindsTheSeenButtonWhereItIsNow) {
    // The list a menu or dialog saw: Mail at 1.
    const auto mail = Button("Mail", "Work");
    struct Case {
        const char* list;  // captions, all in Work
        int index;         // where the button was seen
        int now;
    } cases[] = {
        {"Notes Mail Site", 1, 1},      // unchanged
        {"Outside Notes Mail", 1, 2},   // a button added before it
        {"Mail", 1, 0},                 // buttons before it removed
        {"Mail Notes Mail", 2, 2},      // the same fields twice: the one it was
        {"Mail Notes Mail", 1, 0},      // else the first
        {"Notes Site", 1, -1},          // removed elsewhere
        {"", 0, -1},
        {"Notes Mail", -1, 1},          // no index: the first
        {"Notes Mail", 7, 1},
    };
    for (const Case& c : cases) {
        TButtonList list;
        for (const QString& caption : QString(c.list).split(' ', Qt::SkipEmptyParts))
            list.push_back(Button(caption, "Work"));
        EXPECT_EQ(FollowButton(list, c.index, *mail), c.now) << c.list << " at " << c.index;
    }
    TButtonList regrouped;
    regrouped.push_back(Button("Mail", "Home"));
    EXPECT_EQ(FollowButton(regrouped, 0, *mail), -1) << "a button moved to another group elsewhere is another button";
}

// SameStoredButton compares caption, location, parameters, type, admin flag and group, with case
// counting, in both argument orders. It ignores the scrambled text stored for the parameters.
TEST(ButtonList, SameStoredButtonComparesTheStoredFieldsOnly) {
    // Scrambling adds random filler: two saves of the same parameters store
    // different texts, and the button is still the same.
    const auto line = [](const QString& params) {
        TButtonOption b;
        b.Caption = "Run";
        b.Location = "/bin/run";
        b.OpenType = otFile;
        b.Params = params;
        b.Group = "G";
        return ButtonToLine(b, TestKey);
    };
    const auto base = LineToButton(line("-v"), TestKey);
    auto rescrambled = LineToButton(line("-v"), TestKey);
    // Scrambling is random, so two results can repeat by chance. This retries up to 100 times to
    // get two different stored texts for "-v".
    for (int i = 0; i < 100 && rescrambled->StoredParams == base->StoredParams; ++i)
        rescrambled = LineToButton(line("-v"), TestKey);
    ASSERT_NE(base->StoredParams, rescrambled->StoredParams);
    EXPECT_TRUE(SameStoredButton(*base, *rescrambled));

    struct Case {
        const char* change;
        std::function<void(TButtonOption&)> apply;
        bool same;
    };
    const Case cases[] = {
        {"nothing", [](TButtonOption&) {}, true},
        {"caption", [](TButtonOption& b) { b.Caption = "Run "; }, false},
        {"location", [](TButtonOption& b) { b.Location = "/bin/Run"; }, false},
        {"parameters", [](TButtonOption& b) { b.Params = "-V"; }, false},
        {"kind", [](TButtonOption& b) { b.OpenType = otApp; }, false},
        {"elevated", [](TButtonOption& b) { b.RunAsAdmin = true; }, false},
        {"group", [](TButtonOption& b) { b.Group = "g"; }, false},
    };
    for (const Case& c : cases) {
        TButtonOption changed = *base;
        c.apply(changed);
        EXPECT_EQ(SameStoredButton(*base, changed), c.same) << c.change;
        EXPECT_EQ(SameStoredButton(changed, *base), c.same) << c.change;
    }
}
