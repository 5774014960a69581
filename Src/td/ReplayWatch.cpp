#include "td/ReplayWatch.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "td/Data/LocalStrings.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/HUD.h"
#include "td/Screens/ShopUpgrades.h"
#include "td/Screens/TDMap.h"

#include <tinyxml2.h>

#include <algorithm>
#include <utility>
#include <vector>

ReplayWatch::ReplayWatch(Replay replay) : mReplay(std::move(replay)) {}

ReplayWatch::~ReplayWatch() = default;

void ReplayWatch::start(TDMap& map)
{
    // What the play changes in the profile (result, gems, bought spots) is undone at
    // the end: keep a copy of it as it is now.
    if (tinyxml2::XMLElement* current = file::Profiles::Instance().GetCurrentElement())
    {
        mSavedProfile = std::make_unique<tinyxml2::XMLDocument>();
        mSavedProfile->InsertEndChild(current->DeepClone(mSavedProfile.get()));
    }
    // No unlock message: nobody could answer it.
    map.playLevel(mReplay.episode, mReplay.level, mReplay.mode, false);
    // The upgrades are the profile's: the same as the replay's when the player
    // watches a play of their own, else the play may go otherwise.
    std::vector<std::pair<int32_t, int32_t>> owned;
    if (map.upgrades && map.shopUpgrades && map.profile && map.levelMode != 3)
        for (const int id : map.shopUpgrades->list.ids())
            if (const int step = map.profile->upgradeLevel(id); step >= 0)
                owned.emplace_back(id, step);
    if (owned != mReplay.upgrades)
        base::LogClassF("Replay: the profile's upgrades are not the replay's; the play may end otherwise\n");
    map.setSeed(mReplay.seed);
    map.boughtSpots = mReplay.boughtSpots;
    map.stats.gemsCount = mReplay.gems;
    map.startLevel();
    if (base::ToUtf8(map.levelPath) != mReplay.levelFile || ReplayDataHash(mReplay.levelFile) != mReplay.dataHash)
        base::LogClassF("Replay: the data changed since %s was recorded; the play may end otherwise\n",
                        mReplay.levelFile);
    map.setTickListener(&mPlayer);
    // The gem offer is a window over the map; the player's answer closes it first.
    mPlayer.beforeApply = [&map](const LevelCommand& command) {
        if (!std::holds_alternative<level_cmd::AnswerGems>(command) ||
            map.screenState != ScreenState::ConvertGemsDialog)
            return;
        // Asked and answered in one frame: the window still waits to join the stack.
        if (!map.hud->pending.empty())
            map.hud->pending.pop_back();
        else
            map.hud->closeTop();
    };
    mLabel = LocalStrings::Instance().Get(u"game_replay");
    base::LogClassF("Replay of level %d-%d (mode %d, seed %u, %d commands) recorded as: %s\n", mReplay.episode + 1,
                    mReplay.level + 1, mReplay.mode, mReplay.seed, static_cast<int>(mReplay.commands.size()),
                    mReplay.result);
}

void ReplayWatch::beforeFrame(TDMap& map)
{
    if (!map.levelLoaded)
        return;
    const bool stopped = !mPlayer.applyDue(map) || map.tickCount() >= mReplay.endTick;
    // A fast frame runs several ticks: none beyond the recorded end.
    const int64_t left = stopped ? 0 : mReplay.endTick - map.tickCount();
    map.maxTicksPerFrame = static_cast<int>(std::min<int64_t>(TDLevel::kMaxTicksPerFrame, left));
    if (!stopped || map.resultReady)
        return;
    // The recorded play stops here (left, or a command the level refuses): the world
    // holds still on its last picture.
    map.gameSpeed = 0.0f;
    if (!mReported)
    {
        mReported = true;
        if (mPlayer.failed())
            base::LogClassF("Replay: %s\n", mPlayer.error());
        else
            base::LogClassF("Replay ended at tick %lld: %s\n", static_cast<long long>(map.tickCount()),
                            LevelOutcome::of(map).line());
    }
}

bool ReplayWatch::letsThrough(const widget::InputEvent& event, const TDMap& map) const
{
    if (map.screenState == ScreenState::VictoryResult || map.screenState == ScreenState::DefeatResult)
        return event.kind != widget::InputEvent::Kind::KeyDown && event.kind != widget::InputEvent::Kind::Char;
    if (event.kind != widget::InputEvent::Kind::KeyDown)
        return false;
    return event.key == input::CodeOfVirtualKey('F') || event.key == input::key::Space;
}

void ReplayWatch::drawLabel(render::Graphics& graphics, render::BMFont* font) const
{
    if (!font || mLabel.empty())
        return;
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // In the free stretch of the top bar between the counters and the speed buttons.
    auto text = graphics.DrawText(mLabel).Translated(620.0f, 32.0f);
    text->font = font;
    text->alignX = 2;
    text->alignY = 2;
}

void ReplayWatch::restoreProfile()
{
    tinyxml2::XMLElement* current = file::Profiles::Instance().GetCurrentElement();
    const tinyxml2::XMLElement* saved = mSavedProfile ? mSavedProfile->RootElement() : nullptr;
    if (!current || !saved)
        return;
    std::vector<std::string> names;
    for (const tinyxml2::XMLAttribute* a = current->FirstAttribute(); a; a = a->Next())
        names.emplace_back(a->Name());
    for (const std::string& name : names)
        current->DeleteAttribute(name.c_str());
    for (const tinyxml2::XMLAttribute* a = saved->FirstAttribute(); a; a = a->Next())
        current->SetAttribute(a->Name(), a->Value());
    current->DeleteChildren();
    for (const tinyxml2::XMLNode* child = saved->FirstChild(); child; child = child->NextSibling())
        current->InsertEndChild(child->DeepClone(current->GetDocument()));
    QRIgnore(file::Profiles::Instance().Save());
    mSavedProfile.reset();
}
