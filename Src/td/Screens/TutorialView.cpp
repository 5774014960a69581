/*
 * Carries out the tutorial's commands for the level controller and shows its steps on screen. The
 * tutorial calls showStep and hideStep, which build and drop picture and text layers from the
 * tutorial layout under imageRoot and textRoot and hang those, with the skip button, under root.
 * update toggles their visibility and keeps a gem step's arrow on the lying gem. Gifts of gold,
 * gems, spells and drop chance go through give as level commands while a level is played, else
 * straight into the map's balance. The skip button opens a confirmation whose answer goes back to
 * the tutorial.
 */
#include "td/Screens/TutorialView.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/TextFit.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/TextLayoutSettings.h"
#include "td/Progress/TDTutorial.h"
#include "td/Progress/TutorialEvents.h"
#include "td/Screens/HUDConfirmTutorialCancelDialog.h"
#include "td/Screens/HUDWindow.h"
#include "td/Names/MenuNames.h"
#include "td/Screens/TDMap.h"
#include "td/Sim/TDCrystallSpecial.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace
{
// Where an arrow of the tutorial layout points: away from its step's panel, drawn in a
// square picture of side 2 L + 16 whose tip lies L - 2 from its centre. The direction is
// taken from the panel's point nearest to the picture's centre (within a few pixels of the
// drawn tip). The tip is relative to the picture's top left.
std::pair<float, float> ArrowTip(const base::ImageInfo& arrow, const base::ImageInfo* panel)
{
    // Example: a 64-wide arrow at (100, 200) gives half 32, reach 22 and centre (132, 232); a
    // panel spanning x 0 to 120 and y 220 to 260 clamps that to (120, 232), so the direction is
    // (1, 0) and the tip is (54, 32).
    const float half = static_cast<float>(arrow.mWidth) * 0.5f;
    const float reach = half - 10.0f;
    const float cx = static_cast<float>(arrow.mX) + half;
    const float cy = static_cast<float>(arrow.mY) + half;
    float ux = 0.0f;
    float uy = -1.0f;
    if (panel)
    {
        ux = cx - std::clamp(cx, static_cast<float>(panel->mX), static_cast<float>(panel->mX + panel->mWidth));
        uy = cy - std::clamp(cy, static_cast<float>(panel->mY), static_cast<float>(panel->mY + panel->mHeight));
    }
    const float length = std::hypot(ux, uy);
    // A centre inside the panel, or no panel, leaves the direction straight up, giving a tip of
    // (32, 10) for a 64-wide arrow.
    if (length > 0.0f)
    {
        ux /= length;
        uy /= length;
    }
    else
    {
        ux = 0.0f;
        uy = -1.0f;
    }
    return {half + reach * ux, half + reach * uy};
}
} // namespace

TutorialView::TutorialView(TDMap& map, TDTutorial& tutorial) : mMap(map), mTutorial(tutorial)
{
    const std::u16string path(TDTutorial::kLayoutPath);
    mLayout = file::OpenImageContainer(file::FileManager::Instance(), path);
    // With no layout, showStep still attaches the roots and the skip button but places no layers.
    if (!mLayout)
        base::LogClassF(u"Layout %s cannot be opened: the tutorial shows no hints\n", path);
    else if (mLayout->LayerCount() == 0)
        base::LogClassF(u"Layout %s lists no layers (it must be a folder with layers.xml)\n", path);
    mFont = HUDWindow::loadFont(kFont);
    buildSkipButton();
}

TutorialView::~TutorialView()
{
    // Unhooks itself only if the tutorial still points here, then takes its layers off root.
    if (mTutorial.host() == this)
        mTutorial.setHost(nullptr);
    hideStep();
}

void TutorialView::buildSkipButton()
{
    const std::u16string path(menu_names::kTutorialSkipLayout);
    std::unique_ptr<file::ImageContainer> skip = file::OpenImageContainer(file::FileManager::Instance(), path);
    // Without the skip layout or its over picture the button sits at (512, 720); otherwise it sits
    // at the over picture's centre.
    float x = 512.0f;
    float y = 720.0f;
    if (!skip)
        base::LogClassF(u"Layout %s cannot be opened: the skip button has no pictures\n", path);
    else
    {
        if (const base::ImageInfo* over = skip->FindInfo(menu_names::kTutorialSkipOver))
        {
            x = static_cast<float>(over->mX) + static_cast<float>(over->mWidth) * 0.5f;
            y = static_cast<float>(over->mY) + static_cast<float>(over->mHeight) * 0.5f;
        }
        if (render::Render* renderer = HUDWindow::getRender())
        {
            // A picture that fails to load is reset to null and the button is built without it.
            if (renderer->LoadImage(menu_names::kTutorialSkipNormal, skip.get(), mSkipNormal) != QR_OK)
                mSkipNormal.reset();
            if (renderer->LoadImage(menu_names::kTutorialSkipOver, skip.get(), mSkipOver) != QR_OK)
                mSkipOver.reset();
        }
    }
    skipButton = std::make_unique<TutorialButton>(mSkipNormal.get(), mSkipOver.get(),
                                                  HUDWindow::localized(menu_names::kTutorialSkipLabel));
    skipButton->SetPosition(x, y);
    skipButton->onClick = [this] { askSkip(); };
}

void TutorialView::askSkip()
{
    // The tutorial hears of the click first; mAskingSkip keeps the hints visible under the dialog
    // until its callback clears it and passes the answer on.
    mTutorial.skipClicked();
    mAskingSkip = true;
    mMap.hud->pushWindow(std::make_unique<HUDConfirmTutorialCancelDialog>(
        mMap, HUDWindow::localized(menu_names::kTutorialSkipCaption), HUDWindow::localized(menu_names::kTutorialSkipMessage),
        [this](bool ok) {
            mAskingSkip = false;
            mTutorial.skipAnswered(ok);
        }));
    // The current state is saved as the return state before ModalMessage overwrites it.
    mMap.messageReturnState = mMap.screenState;
    mMap.screenState = ScreenState::ModalMessage;
}

void TutorialView::suspend()
{
    mTutorial.suspend();
}

void TutorialView::resume()
{
    mTutorial.resume();
}

void TutorialView::leaveLevel()
{
    mTutorial.hideStep();
}

void TutorialView::relocalize()
{
    if (skipButton)
        skipButton->setLabel(HUDWindow::localized(menu_names::kTutorialSkipLabel));
    mTutorial.relocalize();
}

void TutorialView::draw(render::Graphics& graphics)
{
    QRIgnore(root.DrawTree(graphics));
}

void TutorialView::pointerHook(float x, float y)
{
    // Hover, clicks, the d-pad target and the button's own update all act only while the tutorial
    // shows a step and is enabled.
    if (mTutorial.shown && mTutorial.enabled && skipButton)
        skipButton->setHover(skipButton->contains(x, y));
}

void TutorialView::addPointerTargets(PointerTargets& out) const
{
    // mAttached further limits the target to while a step's layers hang under root.
    if (mTutorial.shown && mTutorial.enabled && skipButton && mAttached)
        out.push_back({skipButton->GetX(), skipButton->GetY()});
}

void TutorialView::clickHook(float x, float y)
{
    if (mTutorial.shown && mTutorial.enabled && skipButton)
        skipButton->click(x, y);
}

void TutorialView::update(float dt)
{
    if (mTutorial.shown && mTutorial.enabled && skipButton)
        skipButton->update(dt);
    // The in-game menu hides the hints while it is open (suspend / resume); the skip
    // question leaves them under it.
    const bool visible = mTutorial.shown || mAskingSkip;
    imageRoot.SetVisible(visible);
    textRoot.SetVisible(visible);
    if (skipButton)
        skipButton->SetVisible(visible);
    followGem();
}

void TutorialView::followGem()
{
    if (!mGemArrow)
        return;
    for (const auto& gem : mMap.gems)
        if (gem && gem->isLying())
        {
            // The layer's top left is the gem minus the tip: a tip of (54, 32) and a gem at (400,
            // 300) put the layer at (346, 268). With no lying gem the arrow stays where it was.
            mGemArrow->SetPosition(gem->x - mArrowTipX, gem->y - mArrowTipY);
            return;
        }
}

void TutorialView::resetLevel()
{
    mTutorial.resetLevelState();
    mTutorial.applyStoredDropOverride();
}

bool TutorialView::spotAllowed(const TDSpot& spot) const
{
    // A tutorialSpot of -1 allows every spot; a tutorialSpot of 4 allows only the spot whose frame
    // name is "#4".
    return mTutorial.tutorialSpot == -1 || spot.frameName == "#" + std::to_string(mTutorial.tutorialSpot);
}

int TutorialView::currentEpisode() const
{
    return mMap.currentEpisode;
}

int TutorialView::currentLevel() const
{
    return mMap.currentLevel;
}

void TutorialView::setGameSpeed(float speed)
{
    mMap.setGameSpeed(speed);
}

float TutorialView::gameSpeed() const
{
    return mMap.gameSpeed;
}

void TutorialView::restrictionsChanged()
{
    // interfaceLock is what callNextWave checks before calling a wave early by key.
    mMap.interfaceLock = mTutorial.blockUI;
    // Spells and the speed button need a free interface.
    mMap.hud->blockSpells = mTutorial.blockUI != 0;
}

// Each gift is a command of the level played; with no level in play (the shop's
// step) it goes to the balance alone, as nothing is played that could replay it.
void TutorialView::setDropChanceOverride(float v)
{
    if (!give(level_cmd::SetDropOverride{v}))
        mMap.dropChanceOverride = v;
}

void TutorialView::addGems(int n)
{
    if (give(level_cmd::GiveGems{n}))
        return;
    // The fallback changes the balance, then tells the map the new gem count and redraws the gem
    // display.
    mMap.stats.addGems(n);
    mMap.gemsChanged(mMap.stats.gemsCount);
    mMap.refreshHud(HudItem::Gems);
}

void TutorialView::addMoney(int n)
{
    if (give(level_cmd::GiveGold{n}))
        return;
    mMap.stats.addGold(n);
    mMap.refreshHud(HudItem::Gold);
}

void TutorialView::resetSpells()
{
    if (give(level_cmd::ReadySpells{}))
        return;
    // The fallback readies every spell by zeroing all cooldowns, then refreshes the spell buttons.
    std::fill(mMap.spellCooldowns.begin(), mMap.spellCooldowns.end(), 0.0f);
    mMap.hud->updateSpellButtons();
}

bool TutorialView::give(const LevelCommand& command)
{
    // A watched replay carries the gifts of its play among its own commands.
    if (mMap.tickListener())
        return true;
    // false makes the caller change the balance itself; the map must both have a level loaded and
    // be drawing it.
    if (!mMap.levelLoaded || !mMap.drawsMap())
        return false;
    mMap.apply(command);
    return true;
}

void TutorialView::showStep(const TutorialStep& step)
{
    // Clearing first drops the previous step's layers and detaches the roots, so they are added
    // back under root only once.
    hideStep();
    if (mParent)
    {
        mParent->AddChild(&imageRoot);
        mParent->AddChild(&textRoot);
        if (skipButton)
            mParent->AddChild(skipButton.get());
    }
    mAttached = true;
    imageRoot.SetVisible(true);
    textRoot.SetVisible(true);
    if (skipButton)
        skipButton->SetVisible(true);
    if (!mLayout)
        return;
    const std::u16string prefix = step.layerPrefix();
    std::set<std::u16string> placed;
    render::Render* renderer = HUDWindow::getRender();
    for (size_t k = 0; k < mLayout->LayerCount(); ++k)
    {
        const base::ImageInfo* info = mLayout->LayerAt(k);
        // Only layers whose names begin with the step's prefix belong to the step.
        if (!info || info->mName.rfind(prefix, 0) != 0)
            continue;
        const float x = static_cast<float>(info->mX);
        const float y = static_cast<float>(info->mY);
        const float w = static_cast<float>(info->mWidth);
        const float h = static_cast<float>(info->mHeight);
        std::unique_ptr<render::Image> picture;
        // A layer whose picture loads becomes an image layer; any other matching layer, including
        // one whose picture fails to load, becomes a text place.
        if (info->mHasPicture && renderer && renderer->LoadImage(info->mName, mLayout.get(), picture) == QR_OK &&
            picture)
        {
            auto layer = std::make_unique<layer::ImageLayer>(picture.release(), true);
            layer->SetPosition(x, y);
            // The gem step names the gem that just dropped: its arrow goes where the gem lies.
            if (step.activateEvent == base::ToWide(tutorial_events::kGemDropped) && info->mName == prefix + u"arrow")
            {
                // The tip is kept for followGem, which moves this layer every frame.
                std::tie(mArrowTipX, mArrowTipY) = ArrowTip(*info, mLayout->FindInfo(prefix + u"panel"));
                mGemArrow = layer.get();
            }
            imageRoot.AddChild(layer.get());
            // imageRoot holds only a pointer; mPictures keeps the layer alive until hideStep takes
            // it off imageRoot.
            mPictures.push_back(std::move(layer));
            continue;
        }
        auto found = step.texts.find(info->mName);
        // A place the step gives no text for gets an empty text layer.
        const std::u16string value = found == step.texts.end() ? std::u16string() : found->second;
        auto text = std::make_unique<layer::TextLayer>(mFont.Get(), value);
        // Every text place is recorded so the check after the loop can find step texts that match
        // no layer.
        placed.insert(info->mName);
        // The hint fits its place as every text does: shrunk, then wrapped at spaces.
        if (render::BMFont* font = mFont.Get())
        {
            const render::TextFit fit = render::FitText(*font, value, render::MakeTextBox(w, h));
            text->SetLayout(render::FittedLayout(fit));
            text->SetScale(fit.scale, fit.scale);
        }
        text->SetAnchor(2, 2);
        text->SetPosition(x + w * 0.5f, y + h * 0.5f);
        textRoot.AddChild(text.get());
        mTexts.push_back(std::move(text));
    }
    for (const auto& [place, text] : step.texts)
        if (!placed.count(place) && mReportedPlaces.insert(place).second)
            base::LogClassF(u"td/tutorial.xml: step %d: place %s names no text layer of %s\n", step.id, place,
                            std::u16string(TDTutorial::kLayoutPath));
}

void TutorialView::hideStep()
{
    // Layers are taken off their roots before the vectors destroy them, so the roots keep no
    // pointer to a freed layer.
    for (auto& text : mTexts)
        textRoot.RemoveChild(text.get());
    mTexts.clear();
    for (auto& picture : mPictures)
        imageRoot.RemoveChild(picture.get());
    mPictures.clear();
    // mGemArrow pointed into mPictures, which is now empty.
    mGemArrow = nullptr;
    // Detaching only when attached keeps a second call, such as the destructor's after an earlier
    // hideStep, from removing what is not there.
    if (mAttached && mParent)
    {
        mParent->RemoveChild(&imageRoot);
        mParent->RemoveChild(&textRoot);
        if (skipButton)
            mParent->RemoveChild(skipButton.get());
    }
    mAttached = false;
}
