// The result window of an endless run.
#include "td/Screens/HUDLevelResultWindow.h"

#include "td/Names/EndlessNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/TDMap.h"
#include "td/Sim/EndlessWaves.h"

#include <algorithm>
#include <string>

namespace sn = screen_names;

namespace
{
std::u16string number(int value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}
} // namespace

// Fills the window for an endless run. It reads waves and kills from the map, scores them, saves
// the run unless a replay is being watched, and reuses the level lines for waves, kills and score.
// The constructor sends the window from its zoom straight to the last phase, so the counting
// phases never overwrite these texts.
void HUDLevelResultWindow::fillEndless()
{
    endlessRun.waves = map.waveManager.wavesCompleted;
    endlessRun.kills = map.stats.unitsSlain;
    endlessRun.score = EndlessScore(map.stats.killGold, endlessRun.waves);
    if (map.profile && !map.watchingReplay)
        map.profile->saveEndlessRun(map.currentEpisode, endlessRun);
    // The best is read after the save and still compared with this run, so it covers both. Without
    // a profile it is this run's waves.
    const int bestWaves = map.profile ? std::max(map.profile->endlessBest(map.currentEpisode).waves, endlessRun.waves)
                                      : endlessRun.waves;

    for (const char16_t* name : {sn::kBackWin, sn::kDiffictly, sn::kVictoryLabel, sn::kDefeatLabel})
        setImageVisible(name, false);
    // A run earns no stars: neither the stars nor their empty slots are shown.
    for (int k = 0; k < 3; ++k)
    {
        setImageVisible(sn::kStar + number(k), false);
        setImageVisible(sn::kStarSlot + number(k), false);
    }
    setImageVisible(sn::kDiffictlyLose, true);
    setText(sn::kTextLevelResult, localized(sn::kStrEndlessOver));
    // The episode name key takes the 0-based episode, while the number shown after it is 1-based.
    setText(sn::kTextLevelName, localized(sn::kStrEpisode + number(map.currentEpisode)) + u" " +
                                    number(map.currentEpisode + 1) + u" - " + localized(sn::kStrEndlessTitle));
    setText(sn::kTextGameName, localized(sn::kStrEndlessTitle));
    // The kill-score and gold-bonus lines carry waves and kills here, and the life-bonus line is
    // emptied.
    setText(sn::kTextKillScore, localized(sn::kStrEndlessWaves) + number(endlessRun.waves));
    setText(sn::kTextGoldBonus, localized(sn::kStrGameKillScore) + number(endlessRun.kills));
    setText(sn::kTextLifeBonus, std::u16string());
    setText(sn::kTextTotalScore, localized(sn::kStrEndlessScore) + number(endlessRun.score));
    setText(sn::kTextBestScore, localized(sn::kStrEndlessBestWave) + number(bestWaves));
    setText(sn::kTextGems, localized(sn::kStrGems) + u": " + number(map.stats.gemsCollected));
}
