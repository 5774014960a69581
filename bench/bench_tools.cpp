// Speed of the headless tools on the shipped data: a whole level played by the
// greedy bot at fixed step (reported as CPU seconds per ten minutes of play;
// the target is under 2 s), the data checker over data/, and the world step of
// an endless run at wave 20, 30 and 40.
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"
#include "td/Tools/DataChecker.h"
#include "td/Tools/LevelBot.h"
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

// The world step of episode 1's endless map when wave N has been out for 32 s:
// the greedy bot builds with every tower (or, second argument 1, nothing is
// built and the whole crowd walks), and the lives never run out so that the run
// gets there. Reports the units and projectiles of the measured steps.
void BM_EndlessStep(benchmark::State& state)
{
    if (file::FileManager::Instance().SetWorkingFolder(kData.u16string()) != QR_OK)
    {
        state.SkipWithError("cannot enter the data folder");
        return;
    }
    tinyxml2::XMLDocument sheets;
    const TDProtoList records = tdtools::LoadRecordsWithFrames(sheets);
    std::vector<int> towers;
    for (const auto& record : records)
        if (record->type == 1 && record->parent <= 0)
            towers.push_back(record->id);
    TDLevel level(records);
    level.setSeed(1);
    level.maxTicksPerFrame = 1 << 20;
    level.levelMode = TDLevel::kEndlessMode;
    level.loadLevelText(ReadAll(kData / "td/levels_endless/level_01_01.xml"), "endless");
    level.maxLives = level.lives = 1.0e9f;
    tdtools::LevelBot bot(level, state.range(1) ? tdtools::LevelBot::Kind::None : tdtools::LevelBot::Kind::Greedy,
                          towers);
    struct Driver : TickListener
    {
        tdtools::LevelBot* bot = nullptr;
        void beforeTick(TDLevel& played) override { bot->act(static_cast<double>(played.tickCount()) / 60.0); }
    } driver;
    driver.bot = &bot;
    level.setTickListener(&driver);
    const auto wave = static_cast<int32_t>(state.range(0));
    while (level.waveManager.nextWaveIndex < wave - 1 && level.screenState == ScreenState::Playing)
    {
        level.runTicks(60);
        level.events().clear();
    }
    level.runTicks(32 * 60);
    level.events().clear();
    size_t units = 0, bullets = 0;
    for (auto _ : state)
    {
        level.update(1.0f / 60.0f);
        level.events().clear();
        units += level.waveManager.units.size();
        bullets += level.bullets.size();
    }
    level.setTickListener(nullptr);
    const double steps = static_cast<double>(state.iterations());
    state.counters["wave"] = level.waveManager.displayedWave();
    state.counters["units"] = static_cast<double>(units) / steps;
    state.counters["projectiles"] = static_cast<double>(bullets) / steps;
    state.counters["towers"] = static_cast<double>(level.towers.size());
}
BENCHMARK(BM_EndlessStep)
    ->ArgsProduct({{20, 30, 40}, {0, 1}})
    ->ArgNames({"wave", "undefended"})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
