// Feeds arbitrary bytes as "profiles.xml" and runs the start of the game on it: the
// store loads (or keeps a damaged file aside), the profile data attaches, reads and
// writes its values and saves. Whatever came in, the saved file must load again as a
// profile list with the same current profile.
#include "td/Data/ProfileData.h"
#include "td/Data/TDEpisodeSetup.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include <tinyxml2.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        const char* shm = "/dev/shm";
        std::string pattern = (std::filesystem::is_directory(shm) ? std::filesystem::path(shm)
                                                                   : std::filesystem::temp_directory_path()) /
                              "kv-fuzz-profiles-XXXXXX";
        Check(mkdtemp(pattern.data()) != nullptr);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

struct Observer : ProfileObserver
{
    int mode = 0;
    int levelMode() const override { return mode; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path& folder = Folder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);
    {
        std::ofstream out(folder / "profiles.xml", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    QRIgnore(file::UserDataFileContainer::Instance().SetFolder(base::ToWide(folder.string()))); // made just above
    file::Profiles& profiles = file::Profiles::Instance();
    profiles.Load();
    Check(profiles.GetCurrentElement() != nullptr);

    static const TDEpisodeSetup setup = TDEpisodeSetup::ParseEpisodeSetup("0;3;2;0;1\n1;3;2;2;1\n");
    Observer observer;
    ProfileData profile(profiles, &observer, &setup);
    profile.setUpgradeIds({1, 2});
    (void)profile.totalStars(-1);
    (void)profile.highestUnlockedLevel(0, 0);
    (void)profile.progressPoint();
    (void)profile.upgradeLevel(1);
    (void)profile.tutorialAvailable();
    (void)profile.tutorialStepState(1);
    (void)profile.tutorialParam("p");
    (void)profile.isSpotOwned("s", 0, 0);
    (void)profile.visitedCount(0, 3);
    (void)profile.eventFlag(1);
    observer.mode = 3;
    (void)profile.upgradeLevel(2);
    observer.mode = 0;
    profile.addGems(1);
    profile.saveLevelResult(0, 0, 0, ProfileData::LevelResult{1, 2, 3, 1, 0, 0, 0});
    const std::u16string current = profiles.GetCurrentName();
    profile.refreshNames();
    Check(profiles.Save() == QR_OK);

    profiles.Load();
    Check(profiles.GetCurrentName() == current);
    Check(!std::filesystem::exists(folder / "profiles.xml.tmp"));
    // A second load of what was saved never finds it damaged.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        files += entry.path().filename().string().rfind("profiles.xml.broken-", 0) == 0 ? 0 : 1;
    Check(files == 1);

    // Management paths: delete the current profile, then the rest.
    profile.deleteProfile();
    Check(!profiles.GetProfileNames().empty());
    return 0;
}
