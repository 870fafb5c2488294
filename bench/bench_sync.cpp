// The shared settings folder's merge at scale: taking in another machine's
// change, and a hand edit of Buttons.cfg, with 100,000 buttons. Goal: under
// a second each.
#include "config/HandEdits.h"
#include "config/SyncChanges.h"
#include "config/SyncLogFormat.h"
#include "config/SyncPositionKey.h"
#include "config/SyncProjection.h"
#include "config/SyncState.h"
#include "config/TextFile.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

const QString kOther = QStringLiteral("DeviceBBBBBBBBBB");
const QString kHere = QStringLiteral("DeviceAAAAAAAAAA");

// The key is fetched once, as the store would for a whole file.
const QString& CachedKey() {
    static const QString key = ParamsKey();
    return key;
}
QString Key() { return CachedKey(); }

// Another machine's log holding `count` buttons in 10 groups, every tenth a
// file with parameters.
std::vector<TSyncEntry> FolderLog(int count) {
    QRandomGenerator ids(1);
    std::vector<TSyncEntry> entries;
    const TSyncStamp stamp{1'800'000'000'000, 0, kOther};
    std::vector<QString> groups;
    const std::vector<QString> groupKeys = KeysBetween({}, {}, 10);
    for (int g = 0; g < 10; ++g) {
        groups.push_back(NewSyncId(ids));
        entries.push_back(GroupEntry(stamp, groups.back(), QStringLiteral("G%1").arg(g), groupKeys[size_t(g)]));
    }
    const std::vector<QString> keys = KeysBetween({}, {}, size_t(count));
    for (int i = 0; i < count; ++i) {
        TButtonOption b;
        b.Caption = QStringLiteral("Button %1").arg(i);
        b.Location = QStringLiteral("/home/user/Documents/Folder %1").arg(i);
        b.OpenType = i % 10 == 0 ? otFile : otFolder;
        if (b.OpenType == otFile) b.Params = QStringLiteral("--open \"file %1.txt\"").arg(i);
        SettleStoredParams(b, Key);
        entries.push_back(AddButtonEntry(stamp, NewSyncId(ids), b, {groups[size_t(i % 10)], keys[size_t(i)]}));
    }
    return entries;
}

// Reading another machine's whole log, merging it and writing the files'
// new content: the worst case, a log that holds every button.
void BM_SyncTakeInWholeLog(benchmark::State& state) {
    std::vector<TSyncEntry> log = FolderLog(int(state.range(0)));
    TButtonOption added;
    added.Caption = QStringLiteral("New");
    added.Location = QStringLiteral("/new");
    log.push_back(AddButtonEntry({1'800'000'001'000, 0, kOther}, QStringLiteral("NewButtonxxxxxxx"),
                                 added, TextToPlace(*log[10].Field(SyncField::Place)).value()));
    const QByteArray text = FormatSyncLog(log);
    for (auto _ : state) {
        const TSyncLogRead read = ParseSyncLog(text, kOther);
        TSyncState merged;
        for (const TSyncEntry& e : read.Entries) merged.Apply(e);
        const TSyncProjection p = ProjectSyncState(merged, Key);
        benchmark::DoNotOptimize(EncodeTextLines(p.ButtonLines, TTextEncoding::Utf8Bom));
    }
    state.counters["log MiB"] = double(text.size()) / (1024 * 1024);
}

// Another machine's one new entry (an edit) on a state already held: the
// entry applied and the files' new content made.
void BM_SyncApplyOneChange(benchmark::State& state) {
    const std::vector<TSyncEntry> log = FolderLog(int(state.range(0)));
    TSyncState merged;
    for (const TSyncEntry& e : log) merged.Apply(e);
    int round = 0;
    for (auto _ : state) {
        TSyncEntry edit;
        edit.Stamp = {1'800'000'002'000 + round++, 0, kOther};
        edit.Target = TSyncTarget::Button;
        edit.Id = log[500].Id;
        edit.Set(SyncField::Caption, QStringLiteral("Edited %1").arg(round));
        const TSyncLogRead read = ParseSyncLog(FormatSyncLog({edit}), kOther);
        for (const TSyncEntry& e : read.Entries) merged.Apply(e);
        const TSyncProjection p = ProjectSyncState(merged, Key);
        benchmark::DoNotOptimize(EncodeTextLines(p.ButtonLines, TTextEncoding::Utf8Bom));
    }
}

// A hand edit of Buttons.cfg (a caption changed, a line moved, one added):
// matched to the projection it was made from, applied, written again.
void BM_SyncHandEdit(benchmark::State& state) {
    TSyncState merged;
    for (const TSyncEntry& e : FolderLog(int(state.range(0)))) merged.Apply(e);
    const TSyncProjection from = ProjectSyncState(merged, Key);
    QStringList lines = from.ButtonLines;
    lines[100] = QStringLiteral("Renamed") + lines[100].mid(lines[100].indexOf(QStringLiteral("||")));
    lines.move(200, lines.size() - 300);
    lines.insert(5000, QStringLiteral("Added||Folder||/added||0||G3||"));
    const QByteArray edited = EncodeTextLines(lines, TTextEncoding::Utf8Bom);
    for (auto _ : state) {
        // The same entries each time, so applying them again changes nothing.
        const std::vector<TSyncEntry> entries =
            ButtonsHandEdit(from, DecodeTextLines(edited).Lines, {1'800'000'003'000, 0, kHere}, Key);
        for (const TSyncEntry& e : entries) merged.Apply(e);
        const TSyncProjection p = ProjectSyncState(merged, Key);
        benchmark::DoNotOptimize(EncodeTextLines(p.ButtonLines, TTextEncoding::Utf8Bom));
        state.counters["entries"] = double(entries.size());
    }
}

}  // namespace

BENCHMARK(BM_SyncTakeInWholeLog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncApplyOneChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncHandEdit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
