/*
 * Checks how hand edits of Buttons.cfg and Settings.cfg become sync entries. The state is seeded
 * from migration entries, and ProjectSyncState turns it back into file lines. ButtonsHandEdit and
 * SettingsHandEdit compare a projection with the edited lines and return entries; once those are
 * applied, the next projection must equal the edited file as it reads back after regrouping and
 * rewriting. JoiningEntries merges a second machine's files into an existing state.
 */
#include "config/HandEdits.h"
#include "config/SyncChanges.h"
#include "config/SyncJoining.h"
#include "config/SyncProjection.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QString NoKey() { return QString(); }
const TSyncStamp kFirst{1000, 0, "DeviceAAAAAAAAAA"};
// Same device as kFirst with a later wall time, so a hand edit is stamped after the migration.
const TSyncStamp kEdit{2000, 0, "DeviceAAAAAAAAAA"};

const QStringList kButtons = {
    "Docs||Folder||/data/docs||0||Work||",   "Mail||Website||https://mail||0||Work||",
    "Editor||File||/bin/ed||1||Work||",      "Music||Folder||/data/music||0||Home||",
    "Games||Folder||/data/games||0||Home||",
};
// Kept in sorted key order, the order a projection writes settings lines in.
const QStringList kSettings = {"ColCount=4", "Groups=\"Work\",\"Home\"", "Theme=Windows 10"};

TSyncState Migrated() {
    TSyncState state;
    for (const TSyncEntry& e : MigrationEntries(kButtons, kSettings, kFirst, NoKey)) state.Apply(e);
    return state;
}

// The entries of an edit, by kind: "add Caption", "remove Caption", "edit Caption: caption,location", "place Caption".
QStringList Describe(const TSyncProjection& from, const std::vector<TSyncEntry>& entries) {
    QHash<QString, QString> captionOf;
    for (size_t i = 0; i < from.Buttons.size(); ++i) captionOf.insert(from.Buttons[i].Id, from.ButtonLines[qsizetype(i)].section("||", 0, 0));
    QStringList out;
    for (const TSyncEntry& e : entries) {
        if (e.Target != TSyncTarget::Button) {
            out << (e.Target == TSyncTarget::Group ? "group " : "setting ") +
                       (e.Removed ? QStringLiteral("removed") : e.Fields.front().first + "=" + e.Fields.front().second);
            continue;
        }
        // A known id keeps its old caption, so a renamed button is listed under its old name, e.g.
        // "edit Mail: caption" for Webmail; a new id falls back to its Caption field or "?".
        const QString caption = captionOf.value(e.Id, e.Field(SyncField::Caption) ? *e.Field(SyncField::Caption) : "?");
        if (e.Removed) {
            out << "remove " + caption;
        } else if (!captionOf.contains(e.Id)) {
            out << "add " + caption;
        } else {
            QStringList names;
            for (const auto& [name, value] : e.Fields) names << name;
            out << "edit " + caption + ": " + names.join(',');
        }
    }
    out.sort();
    return out;
}

}  // namespace

TEST(HandEdits, MigrationShowsTheFolderAsItWas) {
    const TSyncProjection p = ProjectSyncState(Migrated(), NoKey);
    EXPECT_EQ(p.ButtonLines, kButtons);
    EXPECT_EQ(p.SettingsLines, kSettings);
    // Two machines migrating the same folder at once record the same buttons.
    TSyncState other;
    for (const TSyncEntry& e : MigrationEntries(kButtons, kSettings, {1500, 0, "DeviceBBBBBBBBBB"}, NoKey)) other.Apply(e);
    TSyncState both = Migrated();
    // Applying a second device's migration on top of the first still projects the five buttons
    // once each.
    for (const TSyncEntry& e : MigrationEntries(kButtons, kSettings, {1500, 0, "DeviceBBBBBBBBBB"}, NoKey)) both.Apply(e);
    EXPECT_EQ(ProjectSyncState(both, NoKey).ButtonLines, kButtons);
}

TEST(HandEdits, EachKindOfEditOfButtonsCfgIsRecordedAsWhatItIs) {
    struct Case {
        const char* what;
        std::function<void(QStringList&)> edit;
        QStringList entries;
    };
    // Moving a line, changing its group or both show up as a "place" field rather than as a remove
    // and an add. A group missing from Groups also gets a group entry. "true" for the admin flag
    // and blank lines produce no entries, and two lines changed in place count as edits of the
    // buttons at those positions.
    const Case cases[] = {
        {"a caption changed in place", [](QStringList& l) { l[1] = "Webmail||Website||https://mail||0||Work||"; },
         {"edit Mail: caption"}},
        {"a line moved", [](QStringList& l) { l.move(0, 2); }, {"edit Docs: place"}},
        {"a line moved and changed", [](QStringList& l) { l.move(0, 2); l[2] = "Documents||Folder||/data/docs||0||Work||"; },
         {"edit Docs: caption,place"}},
        {"a line added", [](QStringList& l) { l.insert(1, "New||Folder||/new||0||Work||"); }, {"add New"}},
        {"a line removed", [](QStringList& l) { l.removeAt(3); }, {"remove Music"}},
        {"a button moved to another group", [](QStringList& l) { l[0] = "Docs||Folder||/data/docs||0||Home||"; },
         {"edit Docs: place"}},
        {"a group written in that Groups does not list",
         [](QStringList& l) { l[0] = "Docs||Folder||/data/docs||0||Archive||"; }, {"edit Docs: place", "group name=Archive"}},
        {"the admin flag written as true", [](QStringList& l) { l[2] = "Editor||File||/bin/ed||true||Work||"; }, {}},
        {"a blank line and a line of blanks", [](QStringList& l) { l << "" << "   "; }, {}},
        {"two lines changed in place", [](QStringList& l) {
             l[3] = "Tunes||Folder||/data/tunes||0||Home||";
             l[4] = "Play||Folder||/data/play||0||Home||";
         },
         {"edit Games: caption,location", "edit Music: caption,location"}},
        {"every line removed", [](QStringList& l) { l.clear(); },
         {"remove Docs", "remove Editor", "remove Games", "remove Mail", "remove Music"}},
    };
    for (const Case& c : cases) {
        TSyncState state = Migrated();
        const TSyncProjection from = ProjectSyncState(state, NoKey);
        QStringList lines = kButtons;
        c.edit(lines);
        const std::vector<TSyncEntry> entries = ButtonsHandEdit(from, lines, kEdit, NoKey);
        EXPECT_EQ(Describe(from, entries), c.entries) << c.what;
        for (const TSyncEntry& e : entries) state.Apply(e);
        // The file now shows what the edit wrote, read and written again.
        const TSyncProjection after = ProjectSyncState(state, NoKey);
        // The expected file is the edit read as buttons, regrouped in the Work, Home order and
        // written again, not the raw edited lines.
        if (!lines.isEmpty()) {
            TButtonList expected = ButtonsFromLines(lines, NoKey);
            RegroupButtons(expected, {"Work", "Home"});
            QStringList expectedLines;
            for (const auto& b : expected) expectedLines << ButtonToLine(*b, NoKey);
            EXPECT_EQ(after.ButtonLines, expectedLines) << c.what;
        } else {
            // Removing every line still leaves one button in the projection.
            EXPECT_EQ(after.ButtonLines.size(), 1) << "the last button stays";
        }
    }
}

TEST(HandEdits, RandomEditsOfButtonsCfgAreShownExactly) {
    // A fixed seed makes every failure reproduce. Each of 300 rounds makes six successive edits of
    // one to four random operations, checking the projection after each edit.
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        TSyncState state = Migrated();
        QStringList lines = ProjectSyncState(state, NoKey).ButtonLines;
        for (int i = 0; i < 6; ++i) {
            const TSyncProjection from = ProjectSyncState(state, NoKey);
            lines = from.ButtonLines;
            for (int k = 0, n = int(random() % 4) + 1; k < n; ++k) {
                const int size = int(lines.size());
                switch (random() % 4) {
                case 0: lines.insert(int(random() % (size + 1)), QStringLiteral("N%1||Folder||/n%1||0||%2||").arg(random() % 50).arg(random() % 2 ? "Work" : "Home")); break;
                // Removing and moving need more than one line, so a round never empties the file
                // and hits the case where one button stays.
                case 1: if (size > 1) lines.removeAt(int(random() % size)); break;
                case 2: if (size > 1) lines.move(int(random() % size), int(random() % size)); break;
                // Prefixing "x" changes a caption without moving the line.
                default: if (size > 0) lines[int(random() % size)].prepend("x"); break;
                }
            }
            // The stamp grows by one per edit within a round (i stays below 10), so each edit is
            // later than the one before.
            for (const TSyncEntry& e : ButtonsHandEdit(from, lines, {3000 + round * 10 + i, 0, "DeviceAAAAAAAAAA"}, NoKey))
                state.Apply(e);
            TButtonList expected = ButtonsFromLines(lines, NoKey);
            RegroupButtons(expected, {"Work", "Home"});
            QStringList expectedLines;
            for (const auto& b : expected) expectedLines << ButtonToLine(*b, NoKey);
            ASSERT_EQ(ProjectSyncState(state, NoKey).ButtonLines, expectedLines) << "round " << round << " edit " << i;
        }
    }
}

TEST(HandEdits, EditsOfSettingsCfgSetRemoveAndReorder) {
    TSyncState state = Migrated();
    const TSyncProjection from = ProjectSyncState(state, NoKey);
    const QStringList edited = {"ColCount=6", "Groups=\"Home\",\"Games\",\"Work\"", "ButtonWidth=120", "not a setting"};
    // The line that is not a setting is dropped, and the rest come out sorted by key.
    const std::vector<TSyncEntry> entries = SettingsHandEdit(from, edited, kEdit);
    for (const TSyncEntry& e : entries) state.Apply(e);
    const TSyncProjection after = ProjectSyncState(state, NoKey);
    EXPECT_EQ(after.SettingsLines, QStringList({"ButtonWidth=120", "ColCount=6", "Groups=\"Home\",\"Games\",\"Work\""}));
    // Work's buttons still in Work; only the moved group and the new one got places.
    int placed = 0;
    for (const TSyncEntry& e : entries)
        if (e.Target == TSyncTarget::Group) ++placed;
    EXPECT_EQ(placed, 2);
    // Home now leads Groups, so its first button, Music, leads the file.
    EXPECT_EQ(after.ButtonLines.first(), "Music||Folder||/data/music||0||Home||");

    // A group taken out of Groups that still has buttons is only unlisted.
    const std::vector<TSyncEntry> unlist = SettingsHandEdit(after, {"Groups=\"Work\",\"Games\""}, {3000, 0, "DeviceAAAAAAAAAA"});
    for (const TSyncEntry& e : unlist) state.Apply(e);
    const TSyncProjection last = ProjectSyncState(state, NoKey);
    EXPECT_TRUE(last.SettingsLines.contains("Groups=\"Work\",\"Games\""));
    EXPECT_EQ(last.ButtonLines.size(), kButtons.size());
    EXPECT_EQ(last.ButtonLines.last(), "Games||Folder||/data/games||0||Home||");
}

TEST(HandEdits, AJoiningMachineAddsItsButtonsAndOverridesNoSetting) {
    TSyncState folder = Migrated();
    // The folder's machine changes a setting later on.
    folder.Apply(SettingEntry({5000, 0, "DeviceAAAAAAAAAA"}, "Theme", "Dark"));
    // The joiner repeats Docs exactly and adds Shell in a new group, Tools, with settings that
    // clash with the folder's.
    const QStringList joinerButtons = {"Docs||Folder||/data/docs||0||Work||", "Shell||File||/bin/sh||0||Tools||"};
    const QStringList joinerSettings = {"ColCount=9", "Groups=\"Work\",\"Tools\"", "Theme=Light", "ButtonWidth=50"};
    for (const TSyncEntry& e : JoiningEntries(folder, joinerButtons, joinerSettings, "DeviceBBBBBBBBBB", NoKey)) {
        // Every joining entry carries wall time 0; the projection below shows the folder's
        // ColCount and Theme kept while the new ButtonWidth is added.
        EXPECT_EQ(e.Stamp.Wall, 0);
        folder.Apply(e);
    }
    const TSyncProjection p = ProjectSyncState(folder, NoKey);
    // Tools is appended to Groups after the folder's own groups.
    EXPECT_EQ(p.SettingsLines, QStringList({"ButtonWidth=50", "ColCount=4", "Groups=\"Work\",\"Home\",\"Tools\"", "Theme=Dark"}));
    QStringList expected = kButtons;
    // Shell goes after all five existing buttons, because Tools is the last group.
    expected.insert(5, "Shell||File||/bin/sh||0||Tools||");
    EXPECT_EQ(p.ButtonLines, expected);  // Docs is not added twice
}
