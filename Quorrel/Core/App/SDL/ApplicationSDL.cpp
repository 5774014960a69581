/*
 * The SDL application's platform layer. PlatformInit finds the executable folder through
 * /proc/self/exe and the per-user data root from the environment. Execute runs Init and then the
 * inherited Thread loop, and each loop update takes one event off SDL's queue and drops finished
 * extra threads.
 */
#include "Quorrel/Core/App/SDL/ApplicationSDL.h"

#include "Quorrel/Core/App/SDL/WindowSDL.h"
#include "Quorrel/Core/Base/LogDebugOutput.h"
#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/MainLog.h"
#include "Quorrel/Core/Base/Utf.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app
{
ApplicationSDL::~ApplicationSDL()
{
    // SDL is shut down only if some part of it was started, so a run that never touched SDL calls
    // nothing here.
    if (SDL_WasInit(0) != 0)
        SDL_Quit();
}

std::u16string ApplicationSDL::NormalizeFolder(std::u16string path)
{
    // Example: u"a\\b\\" becomes "a/b/", the loop strips it to "a/b", and one "/" is appended; a
    // path made only of separators ends up empty and stays empty.
    std::replace(path.begin(), path.end(), u'\\', u'/');
    while (!path.empty() && path.back() == u'/')
        path.pop_back();
    if (path.empty())
        return path;
    return path + u"/";
}

QRResultEnum ApplicationSDL::PlatformInit()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return QR_ERROR;
    mExeFolder = base::ToWide(exe.parent_path().generic_string() + "/");

    base::MainLog::Instance().AddTextOutput(std::make_unique<base::LogDebugOutput>());

    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG_DATA_HOME counts only as an absolute path; otherwise HOME is used, and with neither set
    // the platform init fails.
    if (xdg && xdg[0] == '/')
        mAppDataPath = NormalizeFolder(base::ToWide(xdg));
    else if (home && home[0] != '\0')
        mAppDataPath = NormalizeFolder(base::ToWide(std::string(home) + "/.local/share"));
    else
        return QR_ERROR;
    return QR_OK;
}

void ApplicationSDL::InitLogFile(const std::u16string& folder)
{
    mLogFolder = folder;
    base::InitLogFile(folder);
}

QRResultEnum ApplicationSDL::Execute()
{
    // This object is the singleton; the engine libraries never create it.
    const QRResultEnum result = Init();
    // A failed Init on a duplicate instance is neither logged nor given exit code 1.
    if (result != QR_OK && !mDuplicateInstance)
    {
        base::LogClassF("Initialisation failed (%d)\n", static_cast<int>(result));
        mExitCode = 1;
        Stop();
    }
    if (mStopRequested)
        return result;
    return Run();
}

QRResultEnum ApplicationSDL::OnUpdate(float /*dt*/)
{
    WindowSDL::PumpOne();
    mThreads.erase(std::remove_if(mThreads.begin(), mThreads.end(), [](Thread* t) { return t->IsFinished(); }),
                   mThreads.end());
    // With no extra threads the application has nothing of its own to wait for:
    // the loop ends as soon as its window has gone.
    if (mThreads.empty())
        mFinished = true;
    return QR_OK;
}
} // namespace app
