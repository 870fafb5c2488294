// The merged state and what it shows: the semantics of concurrent changes.
#include "config/SyncChanges.h"
#include "config/SyncPositionKey.h"
#include "config/SyncProjection.h"
#include "config/SyncState.h"
#include "config/TextFile.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace {

// Key function handed to ProjectSyncState in the merge tests; it returns a default QString, where
// the format test passes ParamsKey instead.
QString NoKey() { return QString(); }

// One machine's view: its clock, and the entries it has.
struct TMachine {
    // Each machine gets its own clock, built from its device name; the state and history start
    // empty.
    explicit TMachine(const char* device) : Clock(device) {}
    TSyncClock Clock;
    // Every entry this machine made or took, in the order it took them; TakeAll and the merge loop
    // replay this list whole, so another machine may get entries it already holds.
    std::vector<TSyncEntry> Seen;
    TSyncState State;
    // Time handed to the clock; it starts at 1000 on both machines, so a case that wants one
    // side's change to be the later one adds 100 to that side's Now first.
    qint64 Now = 1000;

    // Now grows by 10 before each stamp, so two ticks on one machine never pass the same time: the
    // first Tick passes 1010, the next 1020.
    TSyncStamp Tick() { return Clock.Tick(Now += 10); }
    // Every way a machine gets an entry goes through here, so the history, the merged state and
    // the clock stay in step; the clock receives each taken stamp with the current Now.
    void Take(const TSyncEntry& e) {
        Seen.push_back(e);
        State.Apply(e);
        Clock.Receive(e.Stamp, Now);
    }
    TSyncEntry Do(TSyncEntry e) {
        Take(e);
        return e;
    }
    // Replays all of other's history, entries this machine already has included, so State.Apply
    // must take repeats without changing the result.
    void TakeAll(const TMachine& other) {
        for (const TSyncEntry& e : other.Seen) Take(e);
    }
    // The current merged state as lines and buttons; cases read it to find a key at the end of a
    // group or of the group list.
    TSyncProjection Shown() const { return ProjectSyncState(State, NoKey); }
};

// The location is built from the caption: Folder("Docs") points at /data/Docs. A rename that keeps
// the location must set Location back by hand, as the edit cases do.
TButtonOption Folder(const QString& caption) {
    TButtonOption b;
    b.Caption = caption;
    b.Location = "/data/" + caption;
    return b;
}

// Fixed ids for two groups and three buttons; B3 also serves as a group id in the reorder case.
const QString G1 = "Group1xxxxxxxxxx", G2 = "Group2xxxxxxxxxx";
const QString B1 = "Button1xxxxxxxxx", B2 = "Button2xxxxxxxxx", B3 = "Button3xxxxxxxxx";

// A folder with groups Work and Home and the buttons Docs (Work) and Mail
// (Home), known to both machines.
void Start(TMachine& a, TMachine& b) {
    // One stamp serves all four entries, making them one shared starting state. Work gets key "V"
    // and Home "k"; "V" sorts before "k" byte-wise, which matches the expected order
    // "Work","Home".
    const TSyncStamp s = a.Tick();
    a.Take(GroupEntry(s, G1, "Work", "V"));
    a.Take(GroupEntry(s, G2, "Home", "k"));
    a.Take(AddButtonEntry(s, B1, Folder("Docs"), {G1, "V"}));
    a.Take(AddButtonEntry(s, B2, Folder("Mail"), {G2, "V"}));
    // B takes A's whole history, so both machines start equal before each case sends them apart.
    b.TakeAll(a);
}

// Field 0 of a ||-separated button line is the caption and field 4 the group name:
// "Docs||Folder||/data/Docs||0||Work||" gives "Docs@Work".
QStringList Captions(const TSyncProjection& p) {
    QStringList out;
    for (const QString& line : p.ButtonLines) out << line.section("||", 0, 0) + "@" + line.section("||", 4, 4);
    return out;
}

}  // namespace

TEST(SyncState, ConcurrentChangesMergeAsTheSemanticsTableSays) {
    struct Case {
        const char* what;
        std::function<void(TMachine&, TMachine&)> apart;  // each machine's change while apart
        QStringList buttons;                                // Caption@Group after both meet
        // The expected value of the Groups= setting: quoted names in display order, comma
        // separated.
        QString groups;
    };
    const Case cases[] = {
        {"edit on one, add on the other: no duplicate",
         [](TMachine& a, TMachine& b) {
             TButtonOption docs2 = Folder("Docs2");
             docs2.Location = "/data/Docs";
             a.Do(*EditButtonEntry(a.Tick(), B1, Folder("Docs"), docs2));
             // B adds New at the end of Work in its own view, where Docs still has its old
             // caption; after the merge the edit and the add both stand, with no second Docs.
             b.Do(AddButtonEntry(b.Tick(), B3, Folder("New"), {G1, KeyAtEndOfGroup(b.Shown(), "Work", B3)}));
         },
         {"Docs2@Work", "New@Work", "Mail@Home"}, "\"Work\",\"Home\""},
        {"move on one, add on the other: in one group only",
         [](TMachine& a, TMachine& b) {
             // Docs moves to the end of Home, after Mail's "V"; B files New under Work, so Work
             // shows New alone and Home shows Mail then Docs.
             a.Do(PlaceButtonEntry(a.Tick(), B1, {G2, KeyAtEndOfGroup(a.Shown(), "Home", B1)}));
             b.Do(AddButtonEntry(b.Tick(), B3, Folder("New"), {G1, "k"}));
         },
         {"New@Work", "Mail@Home", "Docs@Home"}, "\"Work\",\"Home\""},
        {"both edit different fields of one button: both stand",
         [](TMachine& a, TMachine& b) {
             TButtonOption renamed = Folder("Papers");
             renamed.Location = "/data/Docs";
             a.Do(*EditButtonEntry(a.Tick(), B1, Folder("Docs"), renamed));
             TButtonOption admin = Folder("Docs");
             admin.RunAsAdmin = true;
             // A changes only the caption and B only the admin flag; the expected captions show
             // A's rename kept alongside B's change.
             b.Do(*EditButtonEntry(b.Tick(), B1, Folder("Docs"), admin));
         },
         {"Papers@Work", "Mail@Home"}, "\"Work\",\"Home\""},
        {"both edit one field: the later one wins",
         [](TMachine& a, TMachine& b) {
             TButtonOption first = Folder("Docs");
             first.Caption = "First";
             a.Do(*EditButtonEntry(a.Tick(), B1, Folder("Docs"), first));
             // Puts B 100 ahead, so its edit is the later one: A ticks at 1020, B at 1110, and the
             // expected caption is Second.
             b.Now += 100;
             TButtonOption second = Folder("Docs");
             second.Caption = "Second";
             b.Do(*EditButtonEntry(b.Tick(), B1, Folder("Docs"), second));
         },
         {"Second@Work", "Mail@Home"}, "\"Work\",\"Home\""},
        {"group renamed on one, button added to it on the other: in the renamed group",
         [](TMachine& a, TMachine& b) {
             // No key is passed, so only the name changes; Work keeps its place before Home and
             // its buttons now show under Office.
             a.Do(GroupEntry(a.Tick(), G1, "Office", std::nullopt));
             b.Do(AddButtonEntry(b.Tick(), B3, Folder("New"), {G1, "k"}));
         },
         {"Docs@Office", "New@Office", "Mail@Home"}, "\"Office\",\"Home\""},
        {"a delete on each side: both deleted, nothing back",
         [](TMachine& a, TMachine& b) {
             a.Do(AddButtonEntry(a.Tick(), B3, Folder("Third"), {G1, "k"}));
             // The third button is shared before the sides part, so each later removes a button
             // the other knows.
             b.TakeAll(a);
             a.Do(RemoveEntry(a.Tick(), TSyncTarget::Button, B1));
             b.Do(RemoveEntry(b.Tick(), TSyncTarget::Button, B3));
         },
         {"Mail@Home"}, "\"Work\",\"Home\""},
        {"removed on one, edited later on the other: the later edit brings it back",
         [](TMachine& a, TMachine& b) {
             a.Do(RemoveEntry(a.Tick(), TSyncTarget::Button, B1));
             // A removes Docs ticking at 1020, B edits it ticking at 1110; the later edit is
             // expected to show Docs3 again.
             b.Now += 100;
             b.Do(*EditButtonEntry(b.Tick(), B1, Folder("Docs"), Folder("Docs3")));
         },
         {"Docs3@Work", "Mail@Home"}, "\"Work\",\"Home\""},
        {"edited on one, removed later on the other: removed",
         [](TMachine& a, TMachine& b) {
             a.Do(*EditButtonEntry(a.Tick(), B1, Folder("Docs"), Folder("Docs3")));
             b.Now += 100;
             b.Do(RemoveEntry(b.Tick(), TSyncTarget::Button, B1));
         },
         {"Mail@Home"}, "\"Work\",\"Home\""},
        {"a group removed on one while the other adds a button to it: the group stays",
         [](TMachine& a, TMachine& b) {
             a.Do(RemoveEntry(a.Tick(), TSyncTarget::Button, B2));  // Home is empty on A
             // Home is emptied on both sides first; A then removes the empty group while B files
             // New under it, and the expected groups keep Home.
             b.TakeAll(a);
             a.Do(RemoveEntry(a.Tick(), TSyncTarget::Group, G2));
             b.Do(AddButtonEntry(b.Tick(), B3, Folder("New"), {G2, "V"}));
         },
         {"Docs@Work", "New@Home"}, "\"Work\",\"Home\""},
        {"a group removed while empty everywhere: gone",
         [](TMachine& a, TMachine& b) {
             // Mail moves to Work and B sees it, so Home is empty on both sides before B removes
             // it.
             a.Do(PlaceButtonEntry(a.Tick(), B2, {G1, "k"}));
             b.TakeAll(a);
             b.Do(RemoveEntry(b.Tick(), TSyncTarget::Group, G2));
         },
         {"Docs@Work", "Mail@Work"}, "\"Work\""},
        {"the last two buttons removed on each side: the one removed last stays",
         [](TMachine& a, TMachine& b) {
             a.Do(RemoveEntry(a.Tick(), TSyncTarget::Button, B1));
             b.Now += 100;
             // Each side alone still holds one button; the expected result keeps Mail, the one B
             // removed later, and both groups stay.
             b.Do(RemoveEntry(b.Tick(), TSyncTarget::Button, B2));
         },
         {"Mail@Home"}, "\"Work\",\"Home\""},
        {"groups reordered on one, a group added on the other",
         [](TMachine& a, TMachine& b) {
             // Home gets key "F", which sorts before Work's "V", so Home moves first; B adds group
             // B3, named Games, at the end of the group list.
             a.Do(GroupEntry(a.Tick(), G2, std::nullopt, "F"));
             b.Do(GroupEntry(b.Tick(), B3, "Games", KeyAtEndOfGroups(b.Shown(), B3)));
         },
         {"Mail@Home", "Docs@Work"}, "\"Home\",\"Work\",\"Games\""},
    };
    for (const Case& c : cases) {
        // Fresh machines for each case, so no case sees another's entries.
        TMachine a("DeviceAAAAAAAAAA"), b("DeviceBBBBBBBBBB");
        Start(a, b);
        c.apart(a, b);
        // Both histories are copied before the swap; each side then takes the other's full
        // history, the shared start included, so the merge also meets repeats.
        const std::vector<TSyncEntry> fromA = a.Seen, fromB = b.Seen;
        for (const TSyncEntry& e : fromB) a.Take(e);
        for (const TSyncEntry& e : fromA) b.Take(e);
        const TSyncProjection pa = a.Shown(), pb = b.Shown();
        // Both sides must show identical lines before the result is held against the table.
        EXPECT_EQ(pa.ButtonLines, pb.ButtonLines) << c.what;
        EXPECT_EQ(pa.SettingsLines, pb.SettingsLines) << c.what;
        EXPECT_EQ(Captions(pa), c.buttons) << c.what;
        // Groups is one of several settings lines, so only its presence is checked.
        EXPECT_TRUE(pa.SettingsLines.contains("Groups=" + c.groups)) << c.what << ": " << pa.SettingsLines.join(' ').toStdString();
    }
}

TEST(SyncState, AnyOrderAndAnyRepetitionGiveTheSameBytes) {
    // Fixed seeds, here and for the ids, make every run draw the same changes.
    std::mt19937 random(99);
    TMachine a("DeviceAAAAAAAAAA"), b("DeviceBBBBBBBBBB");
    Start(a, b);
    QRandomGenerator ids(5);
    for (int i = 0; i < 200; ++i) {
        // Odd rounds act on A, even rounds on B; p is that machine's view before this round's
        // change.
        TMachine& m = i % 2 ? a : b;
        const TSyncProjection p = m.Shown();
        const QString id = NewSyncId(ids);
        switch (random() % 5) {
        case 0: m.Take(AddButtonEntry(m.Tick(), id, Folder(id), {G1, KeyAtEndOfGroup(p, "Work", id)})); break;
        case 1: m.Take(RemoveEntry(m.Tick(), TSyncTarget::Button, p.Buttons[random() % p.Buttons.size()].Id)); break;
        case 2: m.Take(PlaceButtonEntry(m.Tick(), p.Buttons[random() % p.Buttons.size()].Id, {G2, KeyBetween("", "", id)})); break;
        case 3: m.Take(SettingEntry(m.Tick(), "ColCount", QString::number(random() % 9))); break;
        default: m.Take(GroupEntry(m.Tick(), random() % 2 ? G1 : G2, id, std::nullopt)); break;
        }
        // About one round in seven hands the new entry to the other machine at once, so it later
        // appears in both histories.
        if (random() % 7 == 0) (i % 2 ? b : a).Take(m.Seen.back());
    }
    // All entries of both machines, with the ones handed over early counted twice.
    std::vector<TSyncEntry> all = a.Seen;
    all.insert(all.end(), b.Seen.begin(), b.Seen.end());
    TSyncState reference;
    for (const TSyncEntry& e : all) reference.Apply(e);
    const TSyncProjection expected = ProjectSyncState(reference, NoKey);
    const QByteArray expectedBytes = EncodeTextLines(expected.ButtonLines, TTextEncoding::Utf8Bom);
    for (int round = 0; round < 20; ++round) {
        std::vector<TSyncEntry> shuffled = all;
        // Each round appends a random-length prefix of all once more and shuffles, so entries
        // repeat and arrive in any order; the encoded bytes and settings must still match the
        // reference.
        shuffled.insert(shuffled.end(), all.begin(), all.begin() + qsizetype(random() % all.size()));
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        TSyncState state;
        for (const TSyncEntry& e : shuffled) state.Apply(e);
        const TSyncProjection p = ProjectSyncState(state, NoKey);
        EXPECT_EQ(EncodeTextLines(p.ButtonLines, TTextEncoding::Utf8Bom), expectedBytes);
        EXPECT_EQ(p.SettingsLines, expected.SettingsLines);
    }
}

TEST(SyncProjection, FilesAreWrittenInTodaysFormat) {
    TMachine a("DeviceAAAAAAAAAA");
    // One stamp for every entry. G1's key "k" sorts after G2's "V", so Home comes first; G1's name
    // holds quotes, which the Groups line doubles.
    const TSyncStamp s = a.Tick();
    a.Take(GroupEntry(s, G1, "Work \"A\"", "k"));
    a.Take(GroupEntry(s, G2, "Home", "V"));
    TButtonOption file = Folder("Editor");
    file.OpenType = otFile;
    file.Params = "--new";
    file.RunAsAdmin = true;
    // The expected third line carries file.StoredParams after the location and a '?', and reading
    // that line back with ParamsKey gives --new again.
    SettleStoredParams(file, ParamsKey);
    a.Take(AddButtonEntry(s, B1, file, {G1, "V"}));
    a.Take(AddButtonEntry(s, B2, Folder("Mail"), {G2, "k"}));
    // Within Work, Docs's key "F" sorts before Editor's "V", so Docs comes first.
    a.Take(AddButtonEntry(s, B3, Folder("Docs"), {G1, "F"}));
    a.Take(SettingEntry(s, "ColCount", "6"));
    a.Take(SettingEntry(s, "ButtonFont", "\"Sans\", 9, []"));
    const TSyncProjection p = ProjectSyncState(a.State, ParamsKey);
    // The buttons by Groups, then by key; the parameters as their stored text.
    ASSERT_EQ(p.ButtonLines.size(), 3);
    EXPECT_EQ(p.ButtonLines[0], "Mail||Folder||/data/Mail||0||Home||");
    EXPECT_EQ(p.ButtonLines[1], "Docs||Folder||/data/Docs||0||Work \"A\"||");
    EXPECT_EQ(p.ButtonLines[2], "Editor||File||/data/Editor?" + file.StoredParams + "||1||Work \"A\"||");
    // Buttons follows the order of ButtonLines, so index 2 is Editor, id B1.
    EXPECT_EQ(p.Buttons[2].Id, B1);
    EXPECT_EQ(LineToButton(p.ButtonLines[2], ParamsKey)->Params, "--new");
    // Settings sorted as SaveSettings sorts them, Groups made from the groups.
    EXPECT_EQ(p.SettingsLines, QStringList({"ButtonFont=\"Sans\", 9, []", "ColCount=6", "Groups=\"Home\",\"Work \"\"A\"\"\""}));
}
