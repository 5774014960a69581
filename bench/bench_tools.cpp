// Speed of the headless tools on the shipped data: a whole level played by the
// greedy bot at fixed step (reported as CPU seconds per ten minutes of play;
// the target is under 2 s) and the data checker over data/.
#include "td/Data/TDProtoList.h"
#include "td/Tools/DataChecker.h"
#include "td/Tools/SimulateLevel.h"

#include "Quorrel/Core/File/FileManager.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
const std::filesystem::path kData = std::filesystem::path(KV_SOURCE_DIR) / "data";

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_PlayLevel(benchmark::State& state, const char* level, const char* strategy)
{
    if (file::FileManager::Instance().SetWorkingFolder(kData.u16string()) != QR_OK)
    {
        state.SkipWithError("cannot enter the data folder");
        return;
    }
    tinyxml2::XMLDocument sheets;
    const TDProtoList records = TDProtoList::BuildProtoList(*TDProtoList::LoadSheets(sheets));
    const std::string text = ReadAll(kData / level);
    tdtools::SimSetup setup;
    setup.strategy = strategy;
    double played = 0.0;
    for (auto _ : state)
    {
        std::string error;
        const tdtools::SimResult result = tdtools::SimulateLevelText(records, text, level, setup, error);
        played += result.outcome.worldTime;
        benchmark::DoNotOptimize(result.outcome.end);
    }
    // Seconds of play per second of run time, and run time per ten minutes of play.
    state.counters["play_s_per_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["s_per_10min"] =
        benchmark::Counter(played / 600.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_PlayLevel, greedy_3_6, "td/levels_normal/level_03_06.xml", "greedy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayLevel, none_3_6, "td/levels_normal/level_03_06.xml", "none")->Unit(benchmark::kMillisecond);

void BM_CheckData(benchmark::State& state)
{
    for (auto _ : state)
    {
        tdtools::DataReport report;
        tdtools::DataChecker(kData, report).checkAll();
        benchmark::DoNotOptimize(report.errors());
    }
}
BENCHMARK(BM_CheckData)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
