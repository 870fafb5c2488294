// The application search with 5,000 installed applications: the first scan,
// a re-scan that finds nothing new, and one filtering of the list (the
// search box's 300 ms timer firing), which should fit in a frame (16 ms).
#include "editor/AppList.h"
#include "editor/AppListModel.h"
#include "editor/SearchForAppDialog.h"
#include "ui/ScreenContext.h"

#include "../tests/support/AppEntries.h"
#include "../tests/support/SearchForAppControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The count every scan benchmark checks `apps.size()` against; any other size stops that benchmark
// with an error.
constexpr int kApps = 5000;

// The first word comes from `i % 8`, the second from `(i / 8) % 8`, and the number keeps every
// name distinct. For example, i = 9 gives "Paint Paint 9" and i = 0 gives "Note Note 0". "Note"
// appears only where `i % 8 == 0` or `(i / 8) % 8 == 0`.
QString AppName(int i) {
    static const char* const words[] = {"Note", "Paint", "Office", "Terminal", "Mail", "Player", "Viewer", "Editor"};
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(words[i % 8]), QLatin1String(words[(i / 8) % 8])).arg(i);
}

// 5,000 entries, half of them one folder down, all running one program.
class Folders {
public:
    // The program file is written once. Then odd `i` go into applications/sub and even `i` into
    // applications itself, each entry running that one program with " %U" appended.
    Folders() {
        const QString program = dir_.filePath("bin/program");
        WriteProgram(program);
        for (int i = 0; i < kApps; ++i)
            WriteAppEntry(Path() + (i % 2 ? "/sub" : ""), QStringLiteral("app%1.desktop").arg(i), AppName(i), program + " %U");
    }
    // The root passed to `BuildAppList`; the sub folder lies beneath it, so one scan covers both
    // halves.
    QString Path() const { return dir_.filePath("applications"); }

private:
    // Holds bin/program and the applications tree for as long as the `Folders` object lives.
    QTemporaryDir dir_;
};

void BM_FirstScan(benchmark::State& state) {
    Folders folders;
    for (auto _ : state) {
        // A fresh list each pass, so every pass scans all 5,000 entries from nothing.
        TAppList apps;
        BuildAppList(apps, {folders.Path()});
        if (apps.size() != kApps) state.SkipWithError("entries missing");
    }
}

void BM_RescanNothingNew(benchmark::State& state) {
    Folders folders;
    TAppList apps;
    // Filled once before timing, so the timed passes only rescan into a list that already holds
    // every entry; the size check shows no entry was added twice.
    BuildAppList(apps, {folders.Path()});
    for (auto _ : state) {
        BuildAppList(apps, {folders.Path()});
        if (apps.size() != kApps) state.SkipWithError("entries changed");
    }
}

void BM_FilterList(benchmark::State& state) {
    TAppList apps;
    // Entries built in memory with no files, so only the filtering and the model update are timed.
    for (int i = 0; i < kApps; ++i) apps.push_back(TApp{AppName(i), {}, {}, {}, true, 0});
    SortApps(apps);
    TAppListModel model(apps);
    for (auto _ : state) {
        model.ShowEntries(FilterApps(apps, QStringLiteral("note")));
        // The row count goes through `DoNotOptimize` so the filtering and model update cannot be
        // optimised away.
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The dialog's own filtering, the grid's reset and repaint included.
void BM_FilterDialog(benchmark::State& state) {
    TScreenContext screen;
    TfrmSearchForApp dialog(screen, nullptr);
    for (int i = 0; i < kApps; ++i) dialog.Apps.push_back(TApp{AppName(i), {}, {}, {}, true, 0});
    SortApps(dialog.Apps);
    dialog.show();
    // Two texts alternated, so no two consecutive passes filter for the same text.
    const QString searches[] = {QStringLiteral("note"), QStringLiteral("  ")};
    int n = 0;
    for (auto _ : state) {
        dialog.CanSearch = false;
        Controls(dialog).edtSearch->setText(searches[n++ % 2]);
        // Called directly rather than waiting 300 ms for the timer, so each pass times one firing.
        dialog.tmrSearchTimer();
        // Paints the grid's viewport at once, so the drawing is counted in the pass.
        Controls(dialog).asgApps->viewport()->repaint();
    }
    dialog.hide();
}

}  // namespace

// A fixed five passes, since each pass reads every entry file.
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RescanNothingNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterDialog)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Without a display the benchmarks run offscreen; a platform already set in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before any benchmark runs, since the model and the dialog need a `QApplication`.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
