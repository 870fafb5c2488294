// DisplayButtons with and without reading the icons, for 50 to 100,000
// buttons: a fresh layout of every button, with widgets and icons only for
// the part of the grid that shows. The layout arithmetic alone for the same
// counts. Both should grow linearly, the first with a small slope.
#include "config/ConfigStore.h"
#include "launcher/Main.h"
#include "layout/ButtonLayout.h"

#include "config/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class QuietMessages : public IMessages {
public:
    void ShowError(const QString&) override {}
    void ShowWarning(const QString&) override {}
};

// A fresh settings folder with `count` buttons over ten groups, some of
// them files and folders whose icons the theme has to find.
void WriteButtons(int count) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tabrino";
    QDir().mkpath(folder);
    QFile settings(folder + "/Settings.cfg");
    settings.open(QIODevice::WriteOnly);
    settings.write("Groups=\"G0\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\",\"G6\",\"G7\",\"G8\",\"G9\"\r\n");
    QFile buttons(folder + "/Buttons.cfg");
    buttons.open(QIODevice::WriteOnly);
    for (int i = 0; i < count; ++i) {
        const char* target = i % 3 == 0 ? "File||/bin/sh" : i % 3 == 1 ? "Folder||/tmp" : "File||/etc/hostname";
        buttons.write(QStringLiteral("Button %1||%2||0||G%3||\r\n").arg(i).arg(target).arg(i % 10).toUtf8());
    }
}

void BM_DisplayButtons(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool icons = state.range(1) != 0;
    WriteButtons(count);
    QuietMessages messages;
    TConfigStore store(messages);
    TScreenContext screen;
    store.Load();
    TfrmMain main(store, screen, messages);
    main.DisplayButtons(true);  // the icons exist afterwards
    for (auto _ : state) main.DisplayButtons(icons);
    state.SetLabel(icons ? "with icons" : "without icons");
}

void BM_LayoutButtons(benchmark::State& state) {
    QStringList groups;
    for (int i = 0; i < state.range(0); ++i) groups << QStringLiteral("G%1").arg(i * 10 / state.range(0));
    const TScaledMetrics m = ScaleMetrics(TSettings(), 96);
    for (auto _ : state) benchmark::DoNotOptimize(LayoutButtons(m, groups, 20, 1040, 22, 17, 1920));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_DisplayButtons)->ArgsProduct({{50, 500}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayButtons)->ArgsProduct({{10000, 100000}, {0, 1}})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutButtons)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) {
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(name, QFile::encodeName(home.filePath(QString::fromLatin1(name))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
