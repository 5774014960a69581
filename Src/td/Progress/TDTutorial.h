// The scripted tutorial: steps read from "td/tutorial.xml", advanced by the named
// events the game sends, each showing a layer group of "td/data/tutorial" and running
// commands that pause the game, lock parts of the interface, give gold or gems or allow
// one build spot. Every step's state lives in the current profile, so a finished step
// never comes back. The drawing belongs to the screens (TutorialHost::showStep); this
// class is the logic and holds the restrictions the HUD, the shop and the spots read.
#pragma once

#include "Quorrel/Core/Base/Singletone.h"
#include "td/Progress/TutorialHost.h"
#include "td/Progress/TutorialStep.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class ProfileData;

class TDTutorial : public base::Singletone<TDTutorial>
{
public:
    static constexpr std::u16string_view kFileName = u"td/tutorial.xml";
    static constexpr std::u16string_view kLayoutPath = u"td/data/tutorial";

    TDTutorial();
    ~TDTutorial() override;

    // The profile the steps are stored in (null: nothing stored, tutorial off).
    void setProfile(ProfileData* profile);
    void setHost(TutorialHost* host);
    TutorialHost* host() const { return mHost; }
    // The localizer of "string" keys (the key itself when unset).
    void setLocalizer(std::function<std::u16string(const std::u16string&)> localize);

    // The language changed: every step's texts are looked up again, and the shown
    // step is drawn again with them.
    void relocalize();
    // Reads the steps from the data folder's "td/tutorial.xml"; a missing or broken
    // file gives no steps.
    void load();
    // Reads the steps of an XML text; false (no steps) when it is not a tutorial.
    bool parse(std::string_view text);

    void onEvent(const std::u16string& name);
    void onEvent(const std::string& name);
    void resetLevelState();
    // After a level load: the gem drop override a step stored in the profile lasts from
    // load to load (a restart after the gem step still drops the gem); 0 while off.
    void applyStoredDropOverride();
    void reloadFromProfile();
    void cancelTutorial();
    void hideStep();
    void suspend();
    void resume();

    // Skip button flow: the click on the skip button, then the dialog's answer.
    void skipClicked();
    void skipAnswered(bool ok);

    const std::vector<std::unique_ptr<TutorialStep>>& steps() const { return mSteps; }
    const TutorialStep* shownStep() const { return mShownStep; }
    TutorialStep* findStep(int id) const;

    bool savedShown = false;
    bool enabled = false;
    bool shown = false;
    // Restrictions read by the HUD, the shop and the build spots.
    int blockShop = 0;
    int blockUI = 0;
    int tutorialSpot = -1;
    float dropChanceOverride = 0.0f;

    // Every event name the game sends (patterns "level_E_L_start" and "wave_vanish_n"
    // are matched by shape); used to report script events nobody sends.
    static bool isKnownEvent(std::u16string_view name);
    static bool isKnownCommand(std::u16string_view name);

private:
    int storedState(int id) const;
    void storeState(int id, int state);
    void runCommands(const std::optional<std::vector<TutorialCommand>>& commands);
    void showStep(const TutorialStep& step);
    // A lock with no step left that could lift it is lifted (a broken script must
    // never lock the game for good).
    void releaseOrphanLocks();
    void applyRestrictions();

    std::vector<std::unique_ptr<TutorialStep>> mSteps;
    const TutorialStep* mShownStep = nullptr;
    ProfileData* mProfile = nullptr;
    TutorialHost* mHost = nullptr;
    TutorialHost mNoHost;
    std::function<std::u16string(const std::u16string&)> mLocalize;
};
