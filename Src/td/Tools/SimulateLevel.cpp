/*
 * Runs one level headlessly with a bot and reports how it ended. SimulateLevel reads the command
 * line, reads any script and turns output paths absolute, enters the data folder, reads the level
 * text, builds the records with their sprite frames and gives the player the towers the unlocks
 * allow. It then plays through SimulateLevelText, or through ResumeSave and ResumeLevelText for a
 * save. Every run shares the PlayOn loop: a TickListener lets the bot act before each tick, adds a
 * trace row whenever the wave index changes and copies the level into a save at the asked tick.
 * The result is printed as one line, with an optional CSV trace, save file and replay record.
 */
#include "td/Tools/SimulateLevel.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/TDEpisodeSetup.h"
#include "td/Data/TDProtoList.h"
#include "td/Data/TDUnlocks.h"
#include "td/Sim/TDLevel.h"
#include "td/Names/ScreenNames.h"
#include "td/Sprites/TDResources.h"
#include "td/Tools/LevelBot.h"
#include "td/Tools/ReplayLevel.h"
#include "td/Tools/ReplayUpgrades.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

namespace tdtools
{
// The caller owns `sheets`, and both callers keep it on the stack next to the returned records.
// The sprite sets of kPreloadedSets load into the TDResources singleton only while it holds no
// sets, so a second call reuses them.
TDProtoList LoadRecordsWithFrames(tinyxml2::XMLDocument& sheets)
{
    TDResources& resources = TDResources::Instance();
    if (resources.GetSets().empty())
    {
        // Null, since the tool draws nothing.
        resources.SetRender(nullptr);
        for (const char16_t* folder : screen_names::kPreloadedSets)
            resources.LoadFolderSets(folder);
    }
    return TDProtoList::BuildProtoList(*TDProtoList::LoadSheets(sheets), TDResources::Resolver());
}

// Maps a mode index to its command-line word, for example 3 to "hardcore". Any index outside
// 0..kEndlessMode gives "?". The --mode parser runs this map in reverse.
const char* ModeName(int mode)
{
    static const char* const kModes[] = {"easy", "normal", "hard", "hardcore", "endless"};
    return mode >= 0 && mode <= TDLevel::kEndlessMode ? kModes[mode] : "?";
}

namespace
{
// Processor time, not wall time, so the search budget counts the work done.
double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Plays a level set up and loaded on with the bot, to its end or the time limit.
void PlayOn(TDLevel& level, LevelBot& bot, const SimSetup& setup, SimResult& result)
{
    // Any other screen state ends the loop, for example a won or lost level.
    auto running = [&] {
        return level.screenState == ScreenState::Playing || level.screenState == ScreenState::ConvertGemsDialog;
    };
    // Simulated time is ticks times kTick. Neither the frame step nor the game speed changes it.
    auto worldSeconds = [&] { return static_cast<double>(level.tickCount()) * static_cast<double>(TDLevel::kTick); };
    auto traceRow = [&] {
        result.trace.push_back(SimTraceRow{level.waveManager.nextWaveIndex, worldSeconds(), level.lives,
                                           level.stats.gold, static_cast<int>(level.waveManager.units.size()),
                                           static_cast<int>(level.towers.size())});
    };
    // The bot looks and acts before every tick, so the frame step and the speed only
    // change how many ticks a frame runs, never what happens in them.
    struct Driver : TickListener
    {
        LevelBot* bot = nullptr;
        std::function<void()> onWave;
        std::function<void(TDLevel&)> onSave;
        int64_t saveTick = -1;
        int lastWave = -1;
        std::function<double()> seconds;
        // The save check runs first, so the saved state is the one just before the bot's action at
        // that tick. lastWave starts at -1, so the first tick always adds a row for the opening
        // wave.
        void beforeTick(TDLevel& played) override
        {
            // Before the bot acts: a resumed bot takes over at this very point.
            if (played.tickCount() == saveTick)
                onSave(played);
            bot->act(seconds());
            if (played.waveManager.nextWaveIndex != lastWave)
            {
                lastWave = played.waveManager.nextWaveIndex;
                onWave();
            }
        }
    } driver;
    driver.bot = &bot;
    driver.onWave = traceRow;
    driver.seconds = worldSeconds;
    driver.saveTick = setup.saveTick;
    // The save is built from an empty Replay. SimulateLevel fills in its play details before
    // writing it.
    driver.onSave = [&result](TDLevel& played) { result.save = SaveOf(Replay{}, played); };
    // The listener is a local, so it is removed again once the loop ends.
    level.setTickListener(&driver);
    bool timedOut = false;
    while (running())
    {
        // Checked before each frame. A level that runs past maxWorldSeconds of world time stops
        // and is reported as a timeout.
        if (worldSeconds() > setup.maxWorldSeconds)
        {
            timedOut = true;
            break;
        }
        // Compared after the update to spot a frame that ran no tick.
        const int64_t before = level.tickCount();
        level.update(setup.frame);
        // Nobody listens here: the frame's events go.
        level.events().clear();
        // A question nobody answers would hold the world for ever.
        if (level.tickCount() == before && level.screenState == ScreenState::ConvertGemsDialog)
            level.apply(level_cmd::AnswerGems{false});
    }
    level.setTickListener(nullptr);
    // One last row records the end state, even when the wave did not change.
    traceRow();
    result.outcome = LevelOutcome::of(level);
    // Timeout replaces whatever end LevelOutcome::of reported.
    if (timedOut)
        result.outcome.end = LevelOutcome::End::Timeout;
    result.commands = level.commandLog();
    result.endTick = level.tickCount();
    result.worldHash = level.worldHash();
}

SimResult PlayOnce(const TDProtoList& records, std::string_view text, const std::string& name, const SimSetup& setup,
                   LevelBot::Kind kind, uint32_t variant, const std::vector<LevelBot::Action>& script)
{
    // A fresh level is built for each run, so the search variants share no world state. Seed,
    // mode, episode and level are set before the text loads. The spells and the speed are set
    // after it.
    TDLevel level(records);
    level.setSeed(setup.seed);
    // No frame is late here: every tick a frame owes runs.
    level.maxTicksPerFrame = 1 << 20;
    level.levelMode = setup.mode;
    level.currentEpisode = setup.episode;
    level.currentLevel = setup.level;
    level.usePathCacheFile = false;
    level.loadLevelText(text, name);
    level.setSpells(setup.spells);
    level.gameSpeed = setup.speed;

    SimResult result;
    result.loaded = level.levelLoaded;
    result.variant = variant;
    // A level that fails to load returns with loaded false and no play.
    if (!level.levelLoaded)
        return result;
    LevelBot bot(level, kind, setup.towers, variant);
    bot.setScript(script);
    PlayOn(level, bot, setup, result);
    return result;
}

// The bot a strategy names; false with the reason for "best" or an unreadable script.
bool BotKind(const SimSetup& setup, LevelBot::Kind& kind, std::vector<LevelBot::Action>& script, std::string& error)
{
    if (setup.strategy == "none" || setup.strategy == "greedy")
    {
        kind = setup.strategy == "none" ? LevelBot::Kind::None : LevelBot::Kind::Greedy;
        return true;
    }
    if (setup.strategy == "script")
    {
        kind = LevelBot::Kind::Script;
        // When the script cannot be parsed, the reason is left in `error`.
        return LevelBot::ParseScript(setup.script, script, error);
    }
    error = "unknown strategy '" + setup.strategy + "' (none, greedy, best, script)";
    return false;
}

// The towers the player has when the level opens: what the unlocks opened up to
// this level, everything in hardcore (and when the sheet does not list the level).
// Spells have no per-level gate.
void GivePlayerChoices(const TDProtoList& records, SimSetup& setup)
{
    // The unlocks are read from the current folder, so the caller must already be inside the data
    // folder.
    const TDUnlocks unlocks = TDUnlocks::LoadUnlocks();
    // An endless map comes after the episode's last level: what that level had.
    const int level = setup.mode == TDLevel::kEndlessMode
                          ? std::max(TDEpisodeSetup::LoadEpisodeSetup().levelCount(setup.episode, 0) - 1, 0)
                          : setup.level;
    // Mode 3 is "hardcore". In that mode, or when the unlock list has no entry for the level,
    // every qualifying record is given.
    const bool listed = setup.mode != 3 && TDUnlocks::Find(unlocks.unlockedBy, setup.episode, level) != nullptr;
    // Only records of type 1 whose parent is 0 or below are considered.
    for (const auto& record : records)
        if (record->type == 1 && record->parent <= 0 &&
            (!listed || TDUnlocks::Contains(unlocks.unlockedBy, setup.episode, level, record->id)))
            setup.towers.push_back(record->id);
    setup.spells = TDSpellEntry::LoadSpells();
}

// Is a better than b for the search?
bool Better(const SimResult& first, const SimResult& second)
{
    using End = LevelOutcome::End;
    // Keys are compared in order, and the first one that differs decides. In endless, more waves
    // survived wins, then more kills. Otherwise a win beats any non-win, a run that ended beats a
    // timeout, then more stars, then more lives. Among runs where the first did not win, more
    // waves called wins. Last, less gold spent wins. Equal results return false, so the search
    // keeps the earlier run. Only the first outcome's endless flag is checked.
    const LevelOutcome& a = first.outcome;
    const LevelOutcome& b = second.outcome;
    // An endless run is lost in the end: the further, the better.
    if (a.endless && a.wavesSurvived != b.wavesSurvived)
        return a.wavesSurvived > b.wavesSurvived;
    if (a.endless && a.kills != b.kills)
        return a.kills > b.kills;
    if ((a.end == End::Won) != (b.end == End::Won))
        return a.end == End::Won;
    // A level that never ended says nothing good of the build order.
    if ((a.end == End::Timeout) != (b.end == End::Timeout))
        return b.end == End::Timeout;
    if (a.stars != b.stars)
        return a.stars > b.stars;
    if (a.lives != b.lives)
        return a.lives > b.lives;
    if (a.end != End::Won && a.wavesCalled != b.wavesCalled)
        return a.wavesCalled > b.wavesCalled;
    return a.goldSpent < b.goldSpent;
}

bool ParseNumber(const std::u16string& text, double& out)
{
    const std::string s = base::ToUtf8(text);
    // The whole text must parse: "12x" fails because ptr stops short of the end. An empty text
    // fails in from_chars. "inf" fails the finiteness test.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// "td/levels_normal/level_02_03.xml" -> episode 1, level 2.
void EpisodeAndLevel(const std::string& path, int& episode, int& level)
{
    // The last "level_" is used, so "levels_normal" in the folder part does not match. Numbers in
    // the file name start at 1 and are stored starting at 0. A name that does not parse, or has a
    // zero, leaves both outputs as they were.
    const size_t at = path.rfind("level_");
    int e = 0, l = 0;
    if (at != std::string::npos && std::sscanf(path.c_str() + at, "level_%d_%d", &e, &l) == 2 && e > 0 && l > 0)
    {
        episode = e - 1;
        level = l - 1;
    }
}
} // namespace

// "none" always plays variant 0, while "greedy" plays setup.variant. An unknown strategy or a bad
// script returns an empty result with the reason in `error`.
SimResult SimulateLevelText(const TDProtoList& records, std::string_view levelText, const std::string& name,
                            const SimSetup& setup, std::string& error)
{
    std::vector<LevelBot::Action> script;
    if (setup.strategy == "none")
        return PlayOnce(records, levelText, name, setup, LevelBot::Kind::None, 0, script);
    if (setup.strategy == "greedy")
        return PlayOnce(records, levelText, name, setup, LevelBot::Kind::Greedy, setup.variant, script);
    if (setup.strategy == "script")
    {
        if (!LevelBot::ParseScript(setup.script, script, error))
            return SimResult{};
        return PlayOnce(records, levelText, name, setup, LevelBot::Kind::Script, 0, script);
    }
    if (setup.strategy == "best")
    {
        // Plain greedy first, then seeded variants until the budget is spent; a
        // variant that wins with three stars and every life cannot be beaten.
        const double start = CpuSeconds();
        // The plain greedy run is the first candidate and counts as one try.
        SimResult best = PlayOnce(records, levelText, name, setup, LevelBot::Kind::Greedy, 0, script);
        int tried = 1;
        // searchVariants counts every run, the first included. A value of 1 plays only the plain
        // greedy run.
        for (uint32_t variant = 1; static_cast<int>(variant) < setup.searchVariants; ++variant)
        {
            // The search stops when the budget is spent. It also stops when the level did not
            // load, because every later run would fail the same way.
            if (CpuSeconds() - start > setup.searchSeconds || !best.loaded)
                break;
            const LevelOutcome& top = best.outcome;
            if (top.end == LevelOutcome::End::Won && top.stars >= 3 && top.lives >= top.maxLives)
                break;
            // The seed mixes the setup seed with the variant in 32-bit unsigned arithmetic, which
            // wraps. For example, seed 5 and variant 2 give 5*7919+2 = 39597.
            SimResult next = PlayOnce(records, levelText, name, setup, LevelBot::Kind::Greedy,
                                      setup.seed * 7919u + variant, script);
            tried += 1;
            // Only a strictly better run replaces the best, so ties keep the earliest variant.
            if (Better(next, best))
                best = std::move(next);
        }
        best.variantsTried = tried;
        return best;
    }
    error = "unknown strategy '" + setup.strategy + "' (none, greedy, best, script)";
    return SimResult{};
}

SimResult ResumeLevelText(const TDProtoList& records, std::string_view levelText, const LevelSave& save,
                          const UpgradeSet* upgrades, const SimSetup& setup, std::string& error)
{
    LevelBot::Kind kind = LevelBot::Kind::None;
    std::vector<LevelBot::Action> script;
    // A save continues one exact run, so the search and seeded variants are refused. ResumeSave
    // and --save-at share this rule.
    if (setup.strategy == "best" || setup.variant != 0)
    {
        error = "a save goes on exactly only with none, plain greedy or script";
        return SimResult{};
    }
    if (!BotKind(setup, kind, script, error))
        return SimResult{};
    TDLevel level(records);
    level.maxTicksPerFrame = 1 << 20;
    // As the runner played it.
    level.usePathCacheFile = false;
    // May be null. The pointer must stay valid while the level plays.
    level.upgrades = upgrades;
    level.setSpells(setup.spells);
    SimResult result;
    if (!ResumeLevel(level, save, levelText, error))
        return result;
    // Nothing listens to the events raised while the save loads.
    level.events().clear();
    level.gameSpeed = setup.speed;
    result.loaded = true;
    LevelBot bot(level, kind, setup.towers);
    bot.setScript(script);
    // Tells the bot the tick at which it takes over.
    bot.resumeAt(save.tick);
    PlayOn(level, bot, setup, result);
    return result;
}

std::string FormatSimResult(const SimResult& result)
{
    return result.loaded ? result.outcome.line() : "not loaded";
}

namespace
{
// "--simulate --resume FILE": the save's level goes on with the setup's bot; prints
// the result line as the play that was saved would have.
int ResumeSave(const std::string& path, const std::u16string& dataFolder, SimSetup setup, bool speedGiven)
{
    // Steps run in order: read the save, enter the data folder, read the level the save names,
    // copy the save's mode, place and seed into the setup, then load the records, the tower
    // choices and the upgrades before resuming.
    LevelSave save;
    std::string error;
    // Read before entering the data folder, so that the path is the caller's.
    if (!LoadLevelFile(path, save, error))
    {
        std::fprintf(stderr, "kv: %s\n", error.c_str());
        return 1;
    }
    if (!EnterDataFolder(dataFolder))
        return 1;
    const std::string text = file::ReadTextFile(base::ToWide(save.play.levelFile));
    if (text.empty())
    {
        std::fprintf(stderr, "kv: cannot read the level %s the save names\n", save.play.levelFile.c_str());
        return 1;
    }
    setup.mode = save.play.mode;
    setup.episode = save.play.episode;
    setup.level = save.play.level;
    setup.seed = save.play.seed;
    // A paused save goes on at the normal speed.
    if (!speedGiven)
        setup.speed = save.speed > 0.0f ? save.speed : 1.0f;
    tinyxml2::XMLDocument sheets;
    const TDProtoList records = LoadRecordsWithFrames(sheets);
    GivePlayerChoices(records, setup);
    // Must outlive ResumeLevelText, since the level keeps the pointer that set() returns.
    ReplayUpgrades upgrades;
    if (!upgrades.load(save.play, error))
    {
        std::fprintf(stderr, "kv: %s\n", error.c_str());
        return 1;
    }
    const SimResult result = ResumeLevelText(records, text, save, upgrades.set(), setup, error);
    if (!result.loaded)
    {
        std::fprintf(stderr, "kv: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s %s %s: %s\n", save.play.levelFile.c_str(), ModeName(setup.mode), setup.strategy.c_str(),
                FormatSimResult(result).c_str());
    return 0;
}
} // namespace

// Returns 2 for a bad command line or a failed simulation setup, 1 for a file or load failure, and
// 0 when the level loaded and everything was written.
int SimulateLevel(const ToolRequest& request)
{
    const auto& args = request.mArguments;
    auto usage = [] {
        std::fprintf(stderr, "kv: --simulate LEVEL|endless-E [--mode easy|normal|hard|hardcore] [--strategy none|greedy|best|script]"
                             " [--seed N] [--speed X] [--trace FILE] [--script FILE] [--budget SECONDS] [--variants N]"
                             " [--variant N] [--record FILE] [--save-at SECONDS FILE]\n"
                             "    or --simulate --replay FILE\n"
                             "    or --simulate --resume FILE [--strategy S] [--script FILE] [--speed X]\n");
        return 2;
    };
    // The level comes first unless the line replays a file.
    const bool levelGiven = !args.empty() && args[0].rfind(u"--", 0) != 0;
    SimSetup setup;
    std::string levelName = levelGiven ? base::ToUtf8(args[0]) : std::string();
    std::string tracePath, scriptPath, recordPath, replayPath, savePath, resumePath;
    double saveSeconds = -1.0;
    bool speedGiven = false;
    // Options come in name and value pairs. --save-at takes two values and moves one step further.
    for (size_t i = levelGiven ? 1 : 0; i < args.size(); i += 2)
    {
        // An option with no value is a usage error.
        if (i + 1 >= args.size())
            return usage();
        const std::u16string& option = args[i];
        const std::string value = base::ToUtf8(args[i + 1]);
        double number = 0.0;
        if (option == u"--save-at")
        {
            // Two values: the world time and the file.
            if (i + 2 >= args.size() || !ParseNumber(args[i + 1], saveSeconds) || saveSeconds < 0.0 ||
                saveSeconds > setup.maxWorldSeconds)
                return usage();
            savePath = base::ToUtf8(args[i + 2]);
            ++i;
        }
        else if (option == u"--resume")
            resumePath = value;
        else if (option == u"--mode")
        {
            // -1 marks "not found" during the reverse lookup through ModeName, which also accepts
            // "endless".
            setup.mode = -1;
            for (int m = 0; m <= TDLevel::kEndlessMode; ++m)
                if (value == ModeName(m))
                    setup.mode = m;
            if (setup.mode < 0)
                return usage();
        }
        else if (option == u"--strategy")
            setup.strategy = value;
        else if (option == u"--seed" && ParseNumber(args[i + 1], number) && number >= 0 && number < 4294967296.0)
            setup.seed = static_cast<uint32_t>(number);
        else if (option == u"--speed" && ParseNumber(args[i + 1], number) && number > 0 && number <= 64)
        {
            setup.speed = static_cast<float>(number);
            speedGiven = true;
        }
        else if (option == u"--budget" && ParseNumber(args[i + 1], number) && number >= 0 && number <= 3600)
            setup.searchSeconds = number;
        else if (option == u"--variants" && ParseNumber(args[i + 1], number) && number >= 1 && number <= 100000)
            setup.searchVariants = static_cast<int>(number);
        else if (option == u"--variant" && ParseNumber(args[i + 1], number) && number >= 0 && number < 4294967296.0)
            setup.variant = static_cast<uint32_t>(number);
        else if (option == u"--trace")
            tracePath = value;
        else if (option == u"--record")
            recordPath = value;
        else if (option == u"--replay")
            replayPath = value;
        else if (option == u"--script")
        {
            // --script overrides an earlier --strategy, and a later --strategy overrides it.
            scriptPath = value;
            setup.strategy = "script";
        }
        else
            return usage();
    }
    // A replay names its level and start itself; nothing else may be asked for.
    if (!replayPath.empty())
        return levelGiven || args.size() != 2 ? usage() : ReplayLevel(replayPath, request.mDataFolder);
    // Exactly one of a level or --resume is needed, and a resumed save cannot be saved again.
    if (levelGiven == !resumePath.empty() || (!resumePath.empty() && !savePath.empty()))
        return usage();
    // Read before entering the data folder, so that paths are the caller's.
    if (!scriptPath.empty())
    {
        std::ifstream in(scriptPath, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "kv: cannot read the script %s\n", scriptPath.c_str());
            return 1;
        }
        setup.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!tracePath.empty())
        tracePath = std::filesystem::absolute(tracePath).string();
    if (!recordPath.empty())
        recordPath = std::filesystem::absolute(recordPath).string();
    if (!savePath.empty())
    {
        savePath = std::filesystem::absolute(savePath).string();
        // The save time is rounded to the nearest whole tick.
        setup.saveTick = std::llround(saveSeconds / static_cast<double>(TDLevel::kTick));
        // The saved run must be playable again exactly, which the resume path allows only for
        // these strategies.
        if (setup.strategy == "best" || setup.variant != 0)
        {
            std::fprintf(stderr, "kv: --save-at plays on exactly only with none, plain greedy or script\n");
            return 2;
        }
    }
    if (!resumePath.empty())
        return ResumeSave(resumePath, request.mDataFolder, setup, speedGiven);
    if (!EnterDataFolder(request.mDataFolder))
        return 1;
    // "2-3" names episode 2, level 3 of the mode's folder; "endless-2" episode 2's
    // endless map.
    int e = 0, l = 0;
    char tail = 0;
    // "2-3" reads two values and passes. "2-3x" reads three and is rejected. Both numbers must be
    // in 1..99, so "2-3" becomes levelFileName(mode, 1, 2).
    if (std::sscanf(levelName.c_str(), "%d-%d%c", &e, &l, &tail) == 2 && e > 0 && l > 0 && e < 100 && l < 100)
        levelName = TDLevel::levelFileName(setup.mode, e - 1, l - 1);
    else if (std::sscanf(levelName.c_str(), "endless-%d%c", &e, &tail) == 1 && e > 0 && e < 100)
    {
        setup.mode = TDLevel::kEndlessMode;
        levelName = TDLevel::levelFileName(setup.mode, e - 1, 0);
    }
    // A file path given directly also sets the place, when its name follows the level_E_L form.
    EpisodeAndLevel(levelName, setup.episode, setup.level);
    // A path into levels_endless forces endless mode even without the short form.
    if (levelName.find("/levels_endless/") != std::string::npos)
        setup.mode = TDLevel::kEndlessMode;
    // A strong build holds an endless map for hours.
    if (setup.mode == TDLevel::kEndlessMode)
        setup.maxWorldSeconds = 6.0 * 3600.0;
    const std::string text = file::ReadTextFile(base::ToWide(levelName));
    if (text.empty())
    {
        std::fprintf(stderr, "kv: cannot read the level %s\n", levelName.c_str());
        return 1;
    }

    tinyxml2::XMLDocument sheets;
    const TDProtoList records = LoadRecordsWithFrames(sheets);
    GivePlayerChoices(records, setup);

    std::string error;
    // The timing covers only the simulation, not the loading.
    const double start = CpuSeconds();
    const SimResult result = SimulateLevelText(records, text, levelName, setup, error);
    const double cpu = CpuSeconds() - start;
    // A non-empty error means an unknown strategy or a bad script, so the exit code is 2.
    if (!error.empty())
    {
        std::fprintf(stderr, "kv: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s %s %s: %s\n", levelName.c_str(), ModeName(setup.mode), setup.strategy.c_str(),
                FormatSimResult(result).c_str());
    // Strategies other than "best" leave variantsTried at 0, which is printed as 1.
    std::fprintf(stderr, "cpu %.3fs variants %d chosen %u\n", cpu, result.variantsTried > 0 ? result.variantsTried : 1,
                 result.variant);
    if (!tracePath.empty())
    {
        std::ofstream out(tracePath, std::ios::trunc);
        out << "wave,time,lives,gold,units,towers\n";
        for (const SimTraceRow& row : result.trace)
            out << row.wave << ',' << row.time << ',' << row.lives << ',' << row.gold << ',' << row.units << ','
                << row.towers << '\n';
        if (!out.good())
        {
            std::fprintf(stderr, "kv: cannot write the trace %s\n", tracePath.c_str());
            return 1;
        }
    }
    if (!savePath.empty() && result.loaded)
    {
        // No save means the level stopped before it reached saveTick.
        if (!result.save)
        {
            std::fprintf(stderr, "kv: the level ended before %g s: nothing saved\n", saveSeconds);
            return 1;
        }
        LevelSave save = *result.save;
        // The play is rebuilt from the setup with an empty result, keeping the commands logged up
        // to the save. Its end tick becomes the save tick, so the file describes the run only as
        // far as the save.
        const std::vector<TDLevel::LoggedCommand> commands = std::move(save.play.commands);
        save.play = RecordedPlay(setup, levelName, SimResult{});
        save.play.commands = commands;
        save.play.endTick = save.tick;
        save.play.result.clear();
        std::string failure;
        if (!SaveLevelFile(savePath, save, failure))
        {
            std::fprintf(stderr, "kv: %s\n", failure.c_str());
            return 1;
        }
    }
    if (!recordPath.empty() && result.loaded)
    {
        std::string failure;
        // The replay records the setup, the level name and the full result of this run.
        if (!SaveReplayFile(recordPath, RecordedPlay(setup, levelName, result), failure))
        {
            std::fprintf(stderr, "kv: %s\n", failure.c_str());
            return 1;
        }
    }
    // A level that did not load exits with 1 even after a trace was written.
    return result.loaded ? 0 : 1;
}
} // namespace tdtools
