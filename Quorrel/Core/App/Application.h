// The application object: the root of the task tree, run by the main loop on
// the main thread. One per process, created by the singleton accessor (the
// game supplies the concrete class). The platform class under it
// (ApplicationSDL) finds the folders and pumps the event queue.
#pragma once

#include "Quorrel/Core/App/Thread.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Singletone.h"

#include <string>
#include <vector>

namespace app
{
class Application : public base::Singletone<Application>, public Thread
{
public:
    Application();
    ~Application() override;

    // Finds the executable and user folders; the process ends when it fails.
    virtual QRResultEnum PlatformInit() = 0;
    // Builds everything the program needs.
    virtual QRResultEnum Init() = 0;
    // Init, then the main loop unless Init already stopped the application.
    virtual QRResultEnum Execute() = 0;

    void SetArguments(std::vector<std::u16string> arguments) { mArguments = std::move(arguments); }
    const std::vector<std::u16string>& GetArguments() const { return mArguments; }
    int GetExitCode() const { return mExitCode; }
    void SetExitCode(int code) { mExitCode = code; }
    float GetImageScale() const { return mImageScale; }
    float GetFontScale() const { return mFontScale; }

protected:
    // Extra threads; the game never starts any.
    std::vector<Thread*> mThreads;
    float mImageScale = 1.0f;
    float mFontScale = 1.0f;
    int mExitCode = 0;
    bool mStopWhenNoThreads = false;
    // Command-line arguments without the program name.
    std::vector<std::u16string> mArguments;
};
} // namespace app

namespace base
{
// The program supplies the concrete application (the game defines this).
template <>
app::Application* CreateSingletone<app::Application>();
} // namespace base
