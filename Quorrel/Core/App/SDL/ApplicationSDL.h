// The application on SDL: finds the executable and per-user folders, opens the
// log file, takes one more event off the queue each iteration (the window takes
// the other), and runs Init and the main loop.
#pragma once

#include "Quorrel/Core/App/Application.h"

#include <string>

namespace app
{
class ApplicationSDL : public Application
{
public:
    ApplicationSDL() = default;
    // Shuts SDL down after the subclasses have released their windows.
    ~ApplicationSDL() override;

    // Executable folder (with a trailing "/") and the user data root
    // ($XDG_DATA_HOME or ~/.local/share, normalised with one trailing "/").
    QRResultEnum PlatformInit() override;
    // Init; unless that stopped the application, the main loop. A failed Init
    // ends the program with exit code 1 instead of leaving a useless window.
    QRResultEnum Execute() override;
    // Opens "log.html" in folder.
    void InitLogFile(const std::u16string& folder);

    // Every frame then advances by this step instead of the measured time (0: measured).
    void SetFixedDelta(float seconds) { mFixedDelta = seconds; }
    const std::u16string& GetExeFolder() const { return mExeFolder; }
    const std::u16string& GetAppDataPath() const { return mAppDataPath; }
    bool IsDuplicateInstance() const { return mDuplicateInstance; }

    // "/" separators, no trailing "/" but one appended; empty stays empty.
    static std::u16string NormalizeFolder(std::u16string path);

protected:
    QRResultEnum OnUpdate(float dt) override;
    bool IsSuspended() const override { return mSuspended; }
    float FrameDelta(float measured) override { return mFixedDelta > 0.0f ? mFixedDelta : measured; }

    bool mSuspended = false;
    std::u16string mAppDataPath;
    std::u16string mExeFolder;
    std::u16string mLogFolder;
    bool mDuplicateInstance = false;
    float mFixedDelta = 0.0f;
};
} // namespace app
