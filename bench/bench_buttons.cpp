// LoadButtons and SaveButtons against the number of buttons: both should
// grow linearly, the regrouping included.
#include "config/ButtonList.h"
#include "config/TextFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kGroups = QStringLiteral("\"G0\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\",\"G6\",\"G7\",\"G8\",\"G9\"");

TButtonList MakeButtons(int count) {
    TButtonList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto b = std::make_unique<TButtonOption>();
        b->Caption = QStringLiteral("Button %1").arg(i);
        // Groups interleaved, so that loading has to regroup every line.
        b->Group = QStringLiteral("G%1").arg(9 - i % 10);
        b->OpenType = i % 10 == 0 ? otFile : otFolder;
        b->Location = QStringLiteral("/home/user/Documents/Folder %1").arg(i);
        if (b->OpenType == otFile) b->Params = QStringLiteral("--open \"file %1.txt\"").arg(i);
        list.push_back(std::move(b));
    }
    return list;
}

void BM_SaveButtons(benchmark::State& state) {
    QTemporaryDir dir;
    const TButtonList list = MakeButtons(int(state.range(0)));
    for (auto _ : state) SaveButtons(list, dir.path(), kGroups);
    state.SetComplexityN(state.range(0));
}

void BM_LoadButtons(benchmark::State& state) {
    QTemporaryDir dir;
    // The file holds the groups interleaved, so loading has to regroup.
    QStringList lines;
    for (const auto& button : MakeButtons(int(state.range(0)))) lines << ButtonToLine(*button, ParamsKey);
    WriteTextFile(dir.filePath(QStringLiteral("Buttons.cfg")), lines, TTextEncoding::SystemCodePage);
    TButtonList list;
    for (auto _ : state) {
        LoadButtons(list, dir.path(), kGroups);
        benchmark::DoNotOptimize(list.size());
    }
    state.SetComplexityN(state.range(0));
}

// Ten buttons whose captions hold state.range(0) MiB between them, as a
// pasted or hand-edited file may: saving must stay linear in the bytes.
void BM_SaveLongCaptions(benchmark::State& state) {
    QTemporaryDir dir;
    TButtonList list = MakeButtons(10);
    const qsizetype each = state.range(0) * 1024 * 1024 / 10;
    for (auto& b : list) b->Caption = QString(each, QLatin1Char('c'));
    for (auto _ : state) SaveButtons(list, dir.path(), kGroups);
    state.SetBytesProcessed(state.iterations() * each * 10);
}

}  // namespace

BENCHMARK(BM_SaveLongCaptions)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveButtons)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadButtons)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
