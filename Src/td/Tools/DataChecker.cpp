/*
 * Holds the checker's shared plumbing and the order the checks run in. read gives every check a
 * file's text under a size limit with the byte-order mark stripped, and counts it in the report;
 * checkAll runs the checks and, once the particle files are read, reports the effect names
 * recorded earlier; CheckData resolves the folder, moves into it and turns the report into an exit
 * code.
 */
#include "td/Tools/DataChecker.h"
#include "td/Tools/RequiredNames.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "td/Tools/GameTools.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace tdtools
{
namespace
{
// No data file of the game is anywhere near this; a bigger one is not read.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;
} // namespace

// Starts with the built-in RequiredNames table; useRequiredNames can swap it before
// checkRequiredNames runs.
DataChecker::DataChecker(fs::path folder, DataReport& report)
    : mFolder(std::move(folder)), mReport(report), mRequiredNames(kRequiredNames),
      mRequiredCount(std::size(kRequiredNames)), mRequiredSource("td/Tools/RequiredNames.h")
{
}

bool DataChecker::exists(const std::string& name) const
{
    std::error_code error;
    // The error_code overload does not throw; a failure counts as a missing file.
    return fs::is_regular_file(mFolder / name, error);
}

bool DataChecker::pictureExists(const std::string& name) const
{
    // The extensions the texture loader tries.
    for (const std::u16string& extension : file::kPictureExtensions)
        if (exists(name + base::ToUtf8(extension)))
            return true;
    return false;
}

bool DataChecker::read(const std::string& name, std::string& text, bool required)
{
    text.clear();
    std::error_code error;
    const fs::path path = mFolder / name;
    // An optional file that is absent returns false without a report line.
    if (!fs::is_regular_file(path, error))
    {
        if (required)
            mReport.error(name, 0, "missing file");
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    // A failed size query and an oversized file each give one error line and stop before opening
    // the file.
    if (error || size > kMaxFileSize)
    {
        mReport.error(name, 0, error ? "cannot be read" : "file too big to be data");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // The string is sized first and filled in one read; an empty file skips the read and still
    // counts as read.
    text.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(text.data(), static_cast<std::streamsize>(size)))
    {
        mReport.error(name, 0, "cannot be read");
        text.clear();
        return false;
    }
    // Files are UTF-8; the byte-order mark is not part of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    // Only files that were fully read are counted.
    mReport.fileChecked();
    return true;
}

void DataChecker::checkEffectName(const std::string& file, int line, const std::string& name, const char* column)
{
    // Names are only recorded here and checked in checkAll after checkParticles, since the sheets
    // are read before the effect list exists.
    if (!name.empty())
        mEffectUses.push_back(EffectUse{file, line, name, column});
}

void DataChecker::checkAll()
{
    checkSheets();
    checkUpgrades();
    checkSpellsAndUnlocks();
    checkLevels();
    checkParticles();
    // Skipped when no particle file loaded, so a missing effect list does not turn every use into
    // a warning.
    for (const EffectUse& use : mEffectUses)
        if (mEffectsLoaded && !mEffects.count(use.name))
            mReport.warning(use.file, use.line, "unknown effect '" + use.name + "' in column '" + use.column +
                                                     "' (not an effect of td/fx; the game plays on without it)");
    checkFonts();
    checkStrings();
    checkKindTexts();
    checkLanguages();
    checkLayouts();
    checkTextFit();
    checkTutorial();
    checkSounds();
    checkAnimations();
    checkLogo();
    checkGameXml();
    checkRequiredNames();
}

int CheckData(const ToolRequest& request)
{
    if (request.mArguments.size() > 1)
    {
        std::fprintf(stderr, "kv: --check-data takes at most one data folder\n");
        return 2;
    }
    // An explicit argument wins over the data folder; both empty means the working folder.
    const std::u16string folder = request.mArguments.empty() ? request.mDataFolder : request.mArguments[0];
    const fs::path path = fs::path(base::ToUtf8(folder.empty() ? u"." : folder));
    std::error_code error;
    if (!fs::is_directory(path, error))
    {
        std::fprintf(stderr, "kv: '%s' is not a data folder\n", path.string().c_str());
        return 2;
    }
    // Records are built through the file manager, which reads from the working
    // folder: the checker works inside the folder it checks.
    if (!EnterDataFolder(path.u16string()))
        return 2;
    const auto start = std::chrono::steady_clock::now();
    DataReport report;
    // "." because the process now runs inside the folder being checked.
    DataChecker checker(".", report);
    checker.checkAll();
    report.print(stdout);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "check-data: %.2f s\n", seconds);
    // Exit code 2 for a usage or folder problem, 1 when any error was reported, 0 otherwise even
    // with warnings.
    return report.errors() > 0 ? 1 : 0;
}
} // namespace tdtools
