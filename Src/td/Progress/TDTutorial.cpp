/*
 * Loads tutorial steps from an XML file and drives them with game events: a step whose condition
 * holds for the host's episode and level goes from state 0 (waiting) to 1 (shown) on its activate
 * event and from 1 to 2 (done) on its complete event. Step states are stored in the profile when
 * one is set, otherwise in the steps themselves. Commands run at activation and completion change
 * game speed, the drop chance override, gems, money and the interface locks, and the host is told
 * when the restrictions change. mHost falls back to the member mNoHost, so it is never null.
 * shown, savedShown and mShownStep track what is on screen across suspend, resume and the skip
 * question.
 */
#include "td/Progress/TDTutorial.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/ProfileData.h"
#include "td/Progress/TutorialEvents.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cwctype>

namespace
{
// A missing attribute becomes an empty string, so an absent event name compares equal only to an
// empty event.
std::u16string TextAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return base::ToWide(value ? value : "");
}

// Every cmd is kept, unknown names included; runCommands has no branch for an unknown name, so it
// does nothing. A missing value reads as 0.
std::vector<TutorialCommand> ReadCommands(const tinyxml2::XMLElement& list, int stepId)
{
    std::vector<TutorialCommand> commands;
    for (const tinyxml2::XMLElement* cmd = list.FirstChildElement("cmd"); cmd; cmd = cmd->NextSiblingElement("cmd"))
    {
        TutorialCommand command;
        command.name = TextAttribute(*cmd, "param");
        command.value = cmd->IntAttribute("value");
        if (!TDTutorial::isKnownCommand(command.name))
            base::LogClassF("td/tutorial.xml: step %d: unknown command '%s' is ignored\n", stepId, command.name);
        commands.push_back(std::move(command));
    }
    return commands;
}
} // namespace

// Gives a lowercase, forward-slash prefix ending in one slash: "Tut\Step1\\" becomes
// "Tut/Step1//", then "Tut/Step1", then "tut/step1/". An empty folder gives "/"; only A to Z are
// lowercased.
std::u16string TutorialStep::layerPrefix() const
{
    std::u16string prefix = folder;
    std::replace(prefix.begin(), prefix.end(), u'\\', u'/');
    while (!prefix.empty() && prefix.back() == u'/')
        prefix.pop_back();
    prefix += u'/';
    for (char16_t& c : prefix)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return prefix;
}

// mHost is set before resetLevelState, which calls into the host; with no profile and no steps
// yet, its state writes go nowhere.
TDTutorial::TDTutorial()
{
    mHost = &mNoHost;
    resetLevelState();
}

TDTutorial::~TDTutorial() = default;

void TDTutorial::setProfile(ProfileData* profile)
{
    mProfile = profile;
    reloadFromProfile();
}

// The step is hidden on the old host before switching, except on the fallback host; a null host
// selects the fallback.
void TDTutorial::setHost(TutorialHost* host)
{
    if (mHost && mHost != &mNoHost && mShownStep)
        mHost->hideStep();
    mShownStep = nullptr;
    shown = false;
    mHost = host ? host : &mNoHost;
}

void TDTutorial::setLocalizer(std::function<std::u16string(const std::u16string&)> localize)
{
    mLocalize = std::move(localize);
}

void TDTutorial::load()
{
    const std::u16string path(kFileName);
    const std::string text = file::ReadTextFile(path);
    if (text.empty())
    {
        base::LogClassF("%s: missing or empty, the tutorial has no steps\n", path);
        mSteps.clear();
        return;
    }
    if (!parse(text))
        base::LogClassF("%s: not a tutorial file, the tutorial has no steps\n", path);
}

// Steps and the shown pointer are cleared first, so a failed parse leaves no steps and no pointer
// into freed steps.
bool TDTutorial::parse(std::string_view text)
{
    mSteps.clear();
    mShownStep = nullptr;
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement("tutorial");
    if (!root)
        return false;
    std::set<int> ids;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("step"); element;
         element = element->NextSiblingElement("step"))
    {
        auto step = std::make_unique<TutorialStep>();
        // A missing id reads as 0, so two steps without an id collide and the later one is
        // skipped.
        step->id = element->IntAttribute("id");
        if (!ids.insert(step->id).second)
        {
            // Two steps sharing one stored state would complete each other.
            base::LogClassF("td/tutorial.xml: step id %d appears twice, the later step is skipped\n", step->id);
            continue;
        }
        step->activateEvent = TextAttribute(*element, "activate");
        step->completeEvent = TextAttribute(*element, "complete");
        for (const std::u16string* event : {&step->activateEvent, &step->completeEvent})
            if (!isKnownEvent(*event))
                base::LogClassF("td/tutorial.xml: step %d waits for '%s', which the game never sends\n", step->id,
                                *event);
        const tinyxml2::XMLElement* condition = element->FirstChildElement("condition");
        const tinyxml2::XMLElement* show = element->FirstChildElement("show");
        if (!show)
        {
            // Nothing to show: the step could only run its commands unseen, locks included.
            base::LogClassF("td/tutorial.xml: step %d has no \"show\", it is skipped\n", step->id);
            continue;
        }
        // Without a condition the step's cond fields keep their default values.
        if (condition)
        {
            step->condShop = condition->IntAttribute("shop");
            step->condLevel = condition->IntAttribute("level");
            step->condEpisode = condition->IntAttribute("episode");
        }
        else
            base::LogClassF("td/tutorial.xml: step %d has no \"condition\", it advances anywhere\n", step->id);
        step->folder = TextAttribute(*show, "folder");
        for (const tinyxml2::XMLElement* t = show->FirstChildElement("text"); t; t = t->NextSiblingElement("text"))
        {
            const std::u16string key = TextAttribute(*t, "string");
            const std::u16string place = TextAttribute(*t, "place");
            // The key is kept per place so relocalize can translate it again; a second text for
            // the same place replaces the first.
            step->textKeys[place] = key;
            // Without a localizer the key itself is shown; a localizer set after loading takes
            // effect only through relocalize.
            step->texts[place] = mLocalize ? mLocalize(key) : key;
        }
        if (const tinyxml2::XMLElement* cmds = element->FirstChildElement("cmds"))
            step->commands = ReadCommands(*cmds, step->id);
        if (const tinyxml2::XMLElement* done = element->FirstChildElement("onComplete"))
            step->completeCommands = ReadCommands(*done, step->id);
        // Without a profile this is 0, because the step is not yet in mSteps for findStep to find.
        step->state = storedState(step->id);
        mSteps.push_back(std::move(step));
    }
    return true;
}

void TDTutorial::relocalize()
{
    for (const auto& step : mSteps)
        for (const auto& [place, key] : step->textKeys)
            step->texts[place] = mLocalize ? mLocalize(key) : key;
    // The step on screen shows its texts in the new language at once.
    if (mShownStep)
        mHost->showStep(*mShownStep);
}

TutorialStep* TDTutorial::findStep(int id) const
{
    for (const auto& step : mSteps)
        if (step->id == id)
            return step.get();
    return nullptr;
}

// The profile takes precedence; without one the step's own field is the store, and an id with no
// step reads as 0.
int TDTutorial::storedState(int id) const
{
    if (mProfile)
        return mProfile->tutorialStepState(id);
    const TutorialStep* step = findStep(id);
    return step ? step->state : 0;
}

// Writes both the profile and the step's copy so they agree; an id with no step (completeStep with
// any number) still reaches the profile.
void TDTutorial::storeState(int id, int state)
{
    if (mProfile)
        mProfile->setTutorialStepState(id, state);
    if (TutorialStep* step = findStep(id))
        step->state = state;
}

void TDTutorial::onEvent(const std::string& name)
{
    onEvent(base::ToWide(name));
}

// Each step re-reads its state, since a completeStep command of an earlier step in this loop may
// have changed it. One event can advance several steps, but a step activated here is not completed
// by the same call, because the else-if tests the state read before; when both events share a
// name, only activation happens.
void TDTutorial::onEvent(const std::u16string& name)
{
    if (!enabled)
        return;
    const int episode = mHost->currentEpisode();
    const int level = mHost->currentLevel();
    for (const auto& owned : mSteps)
    {
        TutorialStep& step = *owned;
        step.state = storedState(step.id);
        if (step.state == 2 || !step.conditionHolds(episode, level))
            continue;
        if (step.state == 0 && name == step.activateEvent)
        {
            storeState(step.id, 1);
            runCommands(step.commands);
            showStep(step);
        }
        else if (step.state == 1 && name == step.completeEvent)
        {
            storeState(step.id, 2);
            runCommands(step.completeCommands);
            hideStep();
        }
    }
    // Runs after every event, so locks left by steps that can no longer advance are lifted.
    releaseOrphanLocks();
}

void TDTutorial::runCommands(const std::optional<std::vector<TutorialCommand>>& commands)
{
    if (!commands)
        return;
    for (const TutorialCommand& command : *commands)
    {
        const std::u16string& n = command.name;
        const int v = command.value;
        // 0 resumes at speed 1, 1 stops the game, and any other value sets the current speed
        // again.
        if (n == u"pause")
        {
            if (v == 0)
                mHost->setGameSpeed(1.0f);
            else if (v == 1)
                mHost->setGameSpeed(0.0f);
            else
                mHost->setGameSpeed(mHost->gameSpeed());
        }
        else if (n == u"dropChanceOverride")
        {
            // Also stored in the profile so applyStoredDropOverride can restore it later.
            if (mProfile)
                mProfile->setTutorialParam("dropChanceOverride", v);
            dropChanceOverride = static_cast<float>(v);
            mHost->setDropChanceOverride(dropChanceOverride);
        }
        else if (n == u"blockShop")
        {
            blockShop = v;
            applyRestrictions();
        }
        else if (n == u"blockUI")
        {
            blockUI = v;
            applyRestrictions();
        }
        else if (n == u"addGems")
            mHost->addGems(v);
        else if (n == u"addMoney")
            mHost->addMoney(v);
        else if (n == u"spot")
        {
            tutorialSpot = v;
            applyRestrictions();
        }
        else if (n == u"resetSpell")
            mHost->resetSpells();
        else if (n == u"completeStep")
            storeState(v, 2);
    }
}

void TDTutorial::applyRestrictions()
{
    mHost->restrictionsChanged();
}

// The previous step is hidden first, so one step is on screen at most; a step activated later in
// the same event replaces an earlier one.
void TDTutorial::showStep(const TutorialStep& step)
{
    hideStep();
    shown = true;
    mShownStep = &step;
    mHost->showStep(step);
}

void TDTutorial::hideStep()
{
    mHost->hideStep();
    mShownStep = nullptr;
    shown = false;
    // Nothing is left for a resume to bring back.
    savedShown = false;
}

// Saves whether a step was visible and hides it from drawing; a nested call while already hidden
// keeps the first saved value instead of overwriting it with false.
void TDTutorial::suspend()
{
    // A second window over the first keeps what the first one hid.
    if (!shown && savedShown)
        return;
    savedShown = shown;
    shown = false;
}

void TDTutorial::resume()
{
    // Shows again only if a step is still current; hideStep in between clears savedShown, so a
    // completed step does not come back.
    shown = savedShown && mShownStep;
    savedShown = false;
}

// Steps are reset in pairs (0 and 1, 3 and 4): unless the later step of a pair is done, both go
// back to waiting. SaveTogether groups these writes into one save, as in reloadFromProfile.
void TDTutorial::resetLevelState()
{
    const ProfileData::SaveTogether together(mProfile);
    if (storedState(1) != 2)
    {
        storeState(0, 0);
        storeState(1, 0);
    }
    if (storedState(4) != 2)
    {
        storeState(4, 0);
        storeState(3, 0);
    }
    dropChanceOverride = 0.0f;
    blockShop = 0;
    blockUI = 0;
    tutorialSpot = -1;
    if (mHost)
    {
        mHost->setDropChanceOverride(0.0f);
        applyRestrictions();
    }
}

void TDTutorial::applyStoredDropOverride()
{
    // Only an enabled tutorial with a profile restores the stored override; otherwise it is 0.
    dropChanceOverride = enabled && mProfile ? static_cast<float>(mProfile->tutorialParam("dropChanceOverride")) : 0.0f;
    mHost->setDropChanceOverride(dropChanceOverride);
}

void TDTutorial::reloadFromProfile()
{
    // Without a profile the tutorial is disabled and each step keeps its own state.
    enabled = mProfile ? mProfile->tutorialAvailable() : false;
    // A new profile gets an entry for every step: one save for all of them.
    const ProfileData::SaveTogether entries(mProfile);
    for (const auto& step : mSteps)
        step->state = storedState(step->id);
}

// Lifts every lock and override, in memory and in the profile, and marks the tutorial unavailable,
// so a later reloadFromProfile keeps it disabled.
void TDTutorial::cancelTutorial()
{
    enabled = false;
    hideStep();
    dropChanceOverride = 0.0f;
    mHost->setDropChanceOverride(0.0f);
    if (mProfile)
        mProfile->setTutorialParam("dropChanceOverride", 0);
    blockShop = 0;
    blockUI = 0;
    tutorialSpot = -1;
    applyRestrictions();
    // A step may have paused the game: the player must be able to go on.
    if (mHost->gameSpeed() == 0.0f)
        mHost->setGameSpeed(1.0f);
    if (mProfile)
        mProfile->setTutorialAvailable(false);
}

// Hides the step from drawing while the skip question is asked; skipAnswered then cancels or shows
// it again.
void TDTutorial::skipClicked()
{
    if (!shown || !enabled)
        return;
    shown = false;
}

// Declining sets shown back so the hidden step is drawn again.
void TDTutorial::skipAnswered(bool ok)
{
    if (ok)
    {
        cancelTutorial();
        hideStep();
    }
    else
        shown = true;
}

// Locks stay while any unfinished step waits for an event the game sends: its activate event in
// state 0, its complete event in state 1. For example, with blockShop at 1 and every remaining
// step waiting for an unsent event, all three locks are lifted.
void TDTutorial::releaseOrphanLocks()
{
    if (blockShop == 0 && blockUI == 0 && tutorialSpot == -1)
        return;
    for (const auto& step : mSteps)
        if (step->state != 2 && isKnownEvent(step->state == 0 ? step->activateEvent : step->completeEvent))
            return;
    base::LogClassF("td/tutorial.xml: no step left can lift the interface locks, they are lifted\n");
    blockShop = 0;
    blockUI = 0;
    tutorialSpot = -1;
    applyRestrictions();
}

// These are the names runCommands has a branch for; a name missing here only makes parse log a
// warning.
bool TDTutorial::isKnownCommand(std::u16string_view name)
{
    static constexpr std::array<std::u16string_view, 9> kCommands = {
        u"pause", u"dropChanceOverride", u"blockShop", u"blockUI", u"addGems",
        u"addMoney", u"spot", u"resetSpell", u"completeStep"};
    return std::find(kCommands.begin(), kCommands.end(), name) != kCommands.end();
}

// An event the game never sends can never advance a step, which parse warns about and
// releaseOrphanLocks relies on.
bool TDTutorial::isKnownEvent(std::u16string_view name)
{
    return tutorial_events::IsSent(name);
}
