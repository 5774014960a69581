// The endless map's plate on the level list.
#include "td/Screens/HUDLevelSelect.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/TextFit.h"
#include "td/Data/ProfileData.h"
#include "td/Names/EndlessNames.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/SelectProgress.h"
#include "td/Screens/TDMap.h"

#include <algorithm>
#include <string>

namespace sn = screen_names;

// Counts the normal (mode 0) levels. Builds the plate only outside hardcore, when the episode has
// levels and its endless level file exists in the file system.
void HUDLevelSelect::buildEndlessPlate()
{
    const int episode = map.currentEpisode;
    const SelectProgress progress(map.profile, map.episodeSetup);
    const int count = progress.levelCount(episode, 0);
    // Data without the episode's endless map has no plate for it.
    hasEndlessPlate = !hardcore && count > 0 &&
                      file::FileManager::Instance().Exists(
                          base::ToWide(TDLevel::levelFileName(TDLevel::kEndlessMode, episode, 0)));
    if (!hasEndlessPlate)
        return;
    LevelPlate& plate = endlessPlate;
    // Reset so hover, scale and flags from an earlier mode do not carry over.
    plate = LevelPlate{};
    plate.level = kEndlessIndex;
    plate.available = progress.isEndlessOpen(episode);
    // A stored best run with any waves marks the plate as won; without a profile the best is 0.
    endlessBestWave = map.profile ? map.profile->endlessBest(episode).waves : 0;
    plate.completed = endlessBestWave > 0;
    // The endless plate has no super picture: it is won, open or locked.
    plate.backgroundName = plate.available ? (plate.completed ? sn::kPlateComplete : sn::kPlateIncomplete) : sn::kPlateLocked;
    plate.background = picture(plate.backgroundName);
    const base::ImageInfo* info = layout ? layout->FindInfo(plate.backgroundName) : nullptr;
    plate.width = info ? static_cast<int>(info->mWidth) : 0;
    plate.height = info ? static_cast<int>(info->mHeight) : 0;
    // The grid place after the last level's plate.
    plate.x = kLeft + kStep * (count % kColumns);
    plate.y = kTop + kStep * (count / kColumns);
    // Asks for a save of the endless mode at level 0 of this episode.
    plate.saved = plate.available && map.saves.available &&
                  map.saves.available(episode, 0, TDLevel::kEndlessMode);
}

void HUDLevelSelect::renderEndlessPlate(render::Graphics& graphics)
{
    if (!hasEndlessPlate)
        return;
    const LevelPlate& plate = endlessPlate;
    const float cx = static_cast<float>(plate.x) + static_cast<float>(plate.width) * 0.5f;
    const float cy = static_cast<float>(plate.y) + static_cast<float>(plate.height) * 0.5f;
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (plate.background)
    {
        auto d = graphics.DrawImage(*plate.background).Transformed(plate.scale, plate.scale);
        d.Translate(cx, cy);
        d->alignX = 2;
        d->alignY = 2;
    }
    // A locked plate shows its background only, with no caption.
    if (!plate.available)
        return;
    // The text box is 85% of the plate's scaled width, so the text shrinks along with the hover
    // scale.
    const float width = static_cast<float>(plate.width) * 0.85f * plate.scale;
    HUDWindow::drawCentredText(graphics, captionFont.Get(), localized(sn::kStrEndlessPlate), cx, cy - 8.0f,
                               render::MakeTextBox(width, 0.0f, 0.6f * plate.scale));
    // The best wave line appears only after a run has reached at least one wave.
    if (endlessBestWave > 0)
    {
        const std::string waves = std::to_string(endlessBestWave);
        HUDWindow::drawCentredText(graphics, font.Get(),
                                   localized(sn::kStrEndlessBestWave) + std::u16string(waves.begin(), waves.end()), cx,
                                   cy + 22.0f, render::MakeTextBox(width, 0.0f, plate.scale));
    }
}
