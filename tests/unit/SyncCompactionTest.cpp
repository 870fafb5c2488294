/*
 * Checks CompactSyncLog, which shrinks this device's change log while the state and what
 * ProjectSyncState shows stay the same. TLogs holds this device's log and another device's log and
 * folds both into one TSyncState. It then compacts the own log, knowing which ids the other log
 * mentions.
 */
#include "config/SyncChanges.h"
#include "config/SyncCompaction.h"
#include "config/SyncProjection.h"

#include <gtest/gtest.h>

namespace {

// Hands ProjectSyncState an empty key.
QString NoKey() { return QString(); }
constexpr qint64 kDay = 24LL * 3600 * 1000;
const QString kHere = "DeviceAAAAAAAAAA", kThere = "DeviceBBBBBBBBBB";
const QString G1 = "Group1xxxxxxxxxx", B1 = "Button1xxxxxxxxx", B2 = "Button2xxxxxxxxx", B3 = "Button3xxxxxxxxx";

TButtonOption Folder(const QString& caption) {
    TButtonOption b;
    b.Caption = caption;
    b.Location = "/data/" + caption;
    return b;
}

struct TLogs {
    std::vector<TSyncEntry> Own, Other;
    TSyncState State() const {
        TSyncState state;
        for (const auto* log : {&Own, &Other})
            for (const TSyncEntry& e : *log) state.Apply(e);
        return state;
    }
    std::vector<TSyncEntry> Compact(qint64 now) const {
        const TSyncState state = State();
        // Only Own is compacted. The other log is read only for the ids it names.
        return CompactSyncLog(Own, state, ProjectSyncState(state, NoKey), SyncIdsMentioned(Other), now);
    }
};

}  // namespace

// Twenty edits and twenty settings each collapse to their latest entry, but all twenty projection
// entries stay. Replaying the compacted log must show the same button and settings lines as
// before, and compacting a second time must return the same entries.
TEST(SyncCompaction, KeepsTheLatestEntryOfEachRegisterAndChangesNothingShown) {
    TLogs logs;
    const qint64 t = 100 * kDay;
    logs.Own.push_back(GroupEntry({t, 0, kHere}, G1, "Work", "V"));
    logs.Own.push_back(AddButtonEntry({t, 1, kHere}, B1, Folder("Docs"), {G1, "V"}));
    logs.Own.push_back(AddButtonEntry({t, 2, kHere}, B2, Folder("Mail"), {G1, "W"}));
    for (int i = 0; i < 20; ++i) {
        logs.Own.push_back(*EditButtonEntry({t + i + 1, 0, kHere}, B1, Folder("Docs"), Folder(QString("Docs%1").arg(i))));
        logs.Own.push_back(SettingEntry({t + i + 1, 1, kHere}, "ColCount", QString::number(i)));
        logs.Own.push_back(ProjectionEntry({t + i + 1, 2, kHere}, "Buttons.cfg", QByteArray::number(i)));
    }
    logs.Own.push_back(GroupEntry({t + 30, 0, kHere}, G1, "Office", std::nullopt));
    const TSyncProjection before = ProjectSyncState(logs.State(), NoKey);

    const std::vector<TSyncEntry> compacted = logs.Compact(t + 31);
    // Group, two adds (Docs without its old caption), one edit, one setting, 20 projections.
    EXPECT_EQ(compacted.size(), 1u + 2 + 1 + 1 + 20 + 1);
    EXPECT_TRUE(std::is_sorted(compacted.begin(), compacted.end(), [](auto& a, auto& b) { return a.Stamp < b.Stamp; }));
    TLogs after{compacted, logs.Other};
    const TSyncProjection shown = ProjectSyncState(after.State(), NoKey);
    EXPECT_EQ(shown.ButtonLines, before.ButtonLines);
    EXPECT_EQ(shown.SettingsLines, before.SettingsLines);
    // Compacting again changes nothing.
    EXPECT_EQ(after.Compact(t + 31), compacted);
}

// B1 is added and removed by this device alone. B2 is added by the other device and removed here.
// B3 and the group come only from the other log.
TEST(SyncCompaction, ARemovalIsKeptWhileAnotherLogCanBringTheButtonBack) {
    TLogs logs;
    const qint64 t = 100 * kDay;
    logs.Other.push_back(GroupEntry({t, 0, kThere}, G1, "Work", "V"));
    logs.Other.push_back(AddButtonEntry({t, 1, kThere}, B3, Folder("Keep"), {G1, "k"}));
    logs.Own.push_back(AddButtonEntry({t + 1, 0, kHere}, B1, Folder("Mine"), {G1, "V"}));
    logs.Other.push_back(AddButtonEntry({t + 1, 1, kThere}, B2, Folder("Theirs"), {G1, "W"}));
    logs.Own.push_back(RemoveEntry({t + 2, 0, kHere}, TSyncTarget::Button, B1));
    logs.Own.push_back(RemoveEntry({t + 2, 1, kHere}, TSyncTarget::Button, B2));

    // Within the tombstone time everything stays.
    EXPECT_EQ(logs.Compact(t + 10 * kDay).size(), logs.Own.size());

    // Ten days still lies within the tombstone time. TombstoneDays plus one day is past it.
    const std::vector<TSyncEntry> later = logs.Compact(t + (TombstoneDays + 1) * kDay);
    // Mine: no other log names it, so its add and its removal go. Theirs:
    // the other log still adds it, so the removal stays.
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].Id, B2);
    EXPECT_TRUE(later[0].Removed);
    TLogs after{later, logs.Other};
    // Replaying the compacted log with the other one still shows only Keep, because the kept
    // removal hides B2.
    EXPECT_EQ(ProjectSyncState(after.State(), NoKey).ButtonLines, QStringList({"Keep||Folder||/data/Keep||0||Work||"}));
}
