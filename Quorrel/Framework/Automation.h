// The unattended side of a run: plays the --script actions as real input
// events, takes the screenshots the script and --screenshot ask for, and ends
// the run after --frames frames. GameApplication calls it at fixed points of
// its frame and asks it nothing else.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Framework/Script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace input
{
class CoordConverter;
class EventInjectorSDL;
}
namespace render
{
class Render;
}

namespace framework
{
struct LaunchOptions;

class Automation
{
public:
    // quit is called when a script's quit action or the frame limit ends the run.
    explicit Automation(std::function<void()> quit);
    ~Automation();

    // Takes the script, frame limit and screenshot path; reads and checks the
    // script (QR_ERROR with a log line naming the file and line when it is bad).
    QRResultEnum Init(const LaunchOptions& options);
    // Scripts and frame limits run without anyone watching: no message boxes.
    bool IsUnattended() const { return mUnattended; }
    // Script events go to this window from now on.
    void Start(uint32_t windowId);

    // Before the frame's input is read: the script actions due by now (dt later).
    void PlayDue(float dt, const input::CoordConverter& coords);
    // After the frame was played and before it is presented: the screenshots.
    void FramePlayed(render::Render& render);
    // After the frame was presented: the frame limit.
    void FrameDone(uint64_t frameCount);
    // At exit: the --screenshot picture of the last frame.
    void Finish();

    // The frame kept for --screenshot (empty until one was captured).
    const std::vector<uint8_t>& GetLastFramePixels(uint32_t& width, uint32_t& height) const
    {
        width = mLastWidth;
        height = mLastHeight;
        return mLastPixels;
    }

private:
    QRResultEnum LoadScript(const std::u16string& file);
    std::string FromStartFolder(const std::string& path) const;
    // Reads the back buffer of the frame just played.
    bool CaptureFrame(render::Render& render);
    static void WriteScreenshot(const std::string& path, const std::vector<uint8_t>& pixels, uint32_t width,
                                uint32_t height);

    std::function<void()> mQuit;
    Script mScript;
    double mScriptTime = 0.0;
    std::unique_ptr<input::EventInjectorSDL> mInjector;
    std::vector<ScriptAction> mDueActions;
    std::vector<std::string> mPendingScreenshots;
    std::vector<std::string> mPadReleases; // pad buttons pressed last frame
    std::string mExitScreenshot;
    std::string mStartFolder; // relative screenshot paths of the script are taken from here
    std::optional<uint64_t> mFrameLimit;
    bool mUnattended = false;
    std::vector<uint8_t> mLastPixels;
    uint32_t mLastWidth = 0;
    uint32_t mLastHeight = 0;
    bool mReadPixelsFailed = false;
};
} // namespace framework
