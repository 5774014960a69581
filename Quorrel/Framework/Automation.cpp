/*
 * Drives a run without a user. Init stores the options and loads the script, and Start creates the
 * SDL event injector for the window. Each frame, PlayDue turns due script actions into injected
 * input, FramePlayed reads the frame back for screenshots, and FrameDone checks the frame limit.
 * Finish writes the exit screenshot from the last captured pixels. PlayDue does nothing before
 * Start, and the pixels kept by CaptureFrame serve the script's screenshots, the exit screenshot
 * and GetLastFramePixels.
 */
#include "Quorrel/Framework/Automation.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/SDL/EventInjectorSDL.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Framework/LaunchOptions.h"
#include "Quorrel/Framework/PngWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace framework
{
namespace
{
int Round(float value)
{
    // Rounds half away from zero, so a converted 99.5 becomes pixel 100 instead of being truncated
    // to 99.
    return static_cast<int>(std::lround(value));
}
} // namespace

Automation::Automation(std::function<void()> quit) : mQuit(std::move(quit)) {}

Automation::~Automation() = default;

QRResultEnum Automation::Init(const LaunchOptions& options)
{
    // A script or a frame limit makes the run unattended; a screenshot path alone does not.
    mUnattended = !options.mScript.empty() || options.mFrames.has_value();
    if (options.mFrames)
        mFrameLimit = *options.mFrames;
    mExitScreenshot = base::ToUtf8(options.mScreenshot);
    mStartFolder = base::ToUtf8(options.mStartFolder);
    // Without a script, only the options are stored and Init returns QR_OK.
    return options.mScript.empty() ? QR_OK : LoadScript(options.mScript);
}

void Automation::Start(uint32_t windowId)
{
    mInjector = std::make_unique<input::EventInjectorSDL>();
    mInjector->SetWindowId(windowId);
}

QRResultEnum Automation::LoadScript(const std::u16string& file)
{
    const std::string path = base::ToUtf8(file);
    std::string text;
    // The whole file is read in 4096-byte blocks; the loop ends when fread returns 0, at end of
    // file or on a read error.
    if (FILE* stream = std::fopen(path.c_str(), "rb"))
    {
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof(buffer), stream)) > 0)
            text.append(buffer, read);
        std::fclose(stream);
    }
    else
    {
        base::LogClassF("Script '%s' cannot be read\n", path);
        return QR_ERROR;
    }
    std::string why;
    // When Parse fails it fills why with the reason, which is logged together with the path.
    if (!mScript.Parse(text, why))
    {
        base::LogClassF("Script '%s', %s\n", path, why);
        return QR_ERROR;
    }
    // Every key name of every action is checked here, so an unknown key fails the load instead of
    // failing when its action comes due.
    for (const ScriptAction& action : mScript.GetActions())
        for (const std::string& key : action.keys)
            if (!input::EventInjectorSDL::IsKnownKey(key))
            {
                base::LogClassF("Script '%s', line %d: unknown key '%s'\n", path, action.line, key);
                return QR_ERROR;
            }
    return QR_OK;
}

void Automation::PlayDue(float dt, const input::CoordConverter& coords)
{
    // Nothing plays until Start has created the injector.
    if (!mInjector)
        return;
    // A pad button pressed by the last frame's actions is let go now: the game
    // reads the controller once a frame and must see it held for one.
    for (const std::string& button : mPadReleases)
        mInjector->PadButton(button, false);
    mPadReleases.clear();
    if (mScript.IsFinished())
        return;
    // Frame deltas accumulate in a double. mDueActions is cleared first so that last frame's
    // actions are not played again.
    mScriptTime += dt;
    mDueActions.clear();
    mScript.TakeDue(mScriptTime, mDueActions);
    input::EventInjectorSDL& inject = *mInjector;
    using K = ScriptAction::Kind;
    for (const ScriptAction& action : mDueActions)
    {
        // Script coordinates are converted to window pixels and rounded for every action, although
        // only the mouse actions use x and y.
        const math::Point2 pixel = coords.ToPixel({action.x, action.y});
        const int x = Round(pixel.x);
        const int y = Round(pixel.y);
        switch (action.kind)
        {
        case K::Move: inject.MouseMove(x, y); break;
        case K::Down: inject.MouseButton(x, y, action.button, true); break;
        case K::Up: inject.MouseButton(x, y, action.button, false); break;
        case K::Click:
            inject.MouseButton(x, y, action.button, true);
            inject.MouseButton(x, y, action.button, false);
            break;
        case K::DoubleClick:
            // Two press-release pairs make the double click: the first pair is tagged 1 and the
            // second 2.
            inject.MouseButton(x, y, action.button, true, 1);
            inject.MouseButton(x, y, action.button, false, 1);
            inject.MouseButton(x, y, action.button, true, 2);
            inject.MouseButton(x, y, action.button, false, 2);
            break;
        case K::Wheel:
            // The pointer is moved first so the wheel event arrives at the scripted position.
            inject.MouseMove(x, y);
            inject.MouseWheel(action.notches);
            break;
        case K::Key:
            // Keys go down in the listed order and come up in reverse order, so the first key
            // listed is released last.
            for (const std::string& key : action.keys)
                inject.Key(key, true);
            for (auto it = action.keys.rbegin(); it != action.keys.rend(); ++it)
                inject.Key(*it, false);
            break;
        case K::KeyDown:
            for (const std::string& key : action.keys)
                inject.Key(key, true);
            break;
        case K::KeyUp:
            for (const std::string& key : action.keys)
                inject.Key(key, false);
            break;
        case K::Text: inject.Text(action.text); break;
        // Screenshots are only queued here; FramePlayed writes them after the frame has been
        // drawn.
        case K::Screenshot: mPendingScreenshots.push_back(FromStartFolder(action.text)); break;
        case K::Quit: mQuit(); break;
        case K::Pad:
            // Only a press that succeeded is queued, and it is released at the start of the next
            // PlayDue.
            if (inject.PadButton(action.text, true))
                mPadReleases.push_back(action.text);
            else
                base::LogClassF("Script line %d: the virtual game controller is unavailable\n", action.line);
            break;
        case K::Stick:
            if (!inject.Stick(action.x, action.y))
                base::LogClassF("Script line %d: the virtual game controller is unavailable\n", action.line);
            break;
        }
    }
}

// Example: start folder /tmp/run with path shots/a.png gives /tmp/run/shots/a.png. An absolute
// path, or an empty start folder, returns the path unchanged.
std::string Automation::FromStartFolder(const std::string& path) const
{
    // The game works inside its data folder; the user meant the folder they started it in.
    const std::filesystem::path given(path);
    if (mStartFolder.empty() || !given.is_relative())
        return path;
    return (std::filesystem::path(mStartFolder) / given).lexically_normal().generic_string();
}

void Automation::FramePlayed(render::Render& render)
{
    // The frame is read back only when something needs it. While an exit screenshot is set, every
    // frame is captured so that Finish has the latest one.
    if (!mPendingScreenshots.empty() || !mExitScreenshot.empty())
    {
        if (CaptureFrame(render))
            for (const std::string& path : mPendingScreenshots)
                WriteScreenshot(path, mLastPixels, mLastWidth, mLastHeight);
        // The queue is cleared even when the capture failed, so those screenshots are not tried
        // again on later frames.
        mPendingScreenshots.clear();
    }
}

void Automation::FrameDone(uint64_t frameCount)
{
    // Example: a limit of 300 calls quit once frameCount reaches 300.
    if (mFrameLimit && frameCount >= *mFrameLimit)
        mQuit();
}

void Automation::Finish()
{
    if (mExitScreenshot.empty())
        return;
    // Empty pixels mean that no capture ever succeeded.
    if (mLastPixels.empty())
        base::LogClassF("Screenshot: no frame was captured\n");
    else
        WriteScreenshot(mExitScreenshot, mLastPixels, mLastWidth, mLastHeight);
}

bool Automation::CaptureFrame(render::Render& render)
{
    if (render.ReadPixels(mLastWidth, mLastHeight, mLastPixels) == QR_OK)
        return true;
    // Only the first failure is logged; later ones stay silent.
    if (!mReadPixelsFailed)
        base::LogClassF("Screenshot: the renderer cannot read the frame back\n");
    mReadPixelsFailed = true;
    return false;
}

void Automation::WriteScreenshot(const std::string& path, const std::vector<uint8_t>& pixels, uint32_t width,
                                 uint32_t height)
{
    if (WritePng(path, width, height, pixels) == QR_OK)
        base::LogClassF("Screenshot %dx%d written to '%s'\n", width, height, path);
    else
        base::LogClassF("Screenshot: '%s' cannot be written\n", path);
}
} // namespace framework
