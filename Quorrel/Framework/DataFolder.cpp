/*
 * Builds the list of candidate data folders from the program's folder and name, and returns the
 * first one that contains the marker file. It logs the folder chosen, or every place searched when
 * none matches. The one-argument overload takes the program's name from the /proc/self/exe link.
 */
#include "Quorrel/Framework/DataFolder.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"

#include <filesystem>
#include <system_error>

namespace framework
{
namespace
{
std::filesystem::path ToPath(const std::u16string& text)
{
    return std::filesystem::path(base::ToUtf8(text));
}

std::u16string ToFolder(const std::filesystem::path& path)
{
    // The path is normalized and given a trailing slash. Example: /opt/g/bin/ with name kv becomes
    // /opt/g/bin/../share/kv, which normalizes to /opt/g/share/kv/.
    std::string text = path.lexically_normal().generic_string();
    if (text.empty() || text.back() != '/')
        text.push_back('/');
    return base::ToWide(text);
}
} // namespace

std::vector<std::u16string> DataFolderCandidates(const std::u16string& programFolder,
                                                 const std::u16string& programName)
{
    const std::filesystem::path program = ToPath(programFolder);
    std::vector<std::u16string> candidates{ToFolder(program)};
    // Without a program name, only the program's own folder is a candidate.
    if (!programName.empty())
        candidates.push_back(ToFolder(program / ".." / "share" / ToPath(programName)));
    return candidates;
}

std::u16string FindDataFolder(const std::u16string& programFolder, const std::u16string& programName,
                              std::u16string_view marker)
{
    const std::vector<std::u16string> candidates = DataFolderCandidates(programFolder, programName);
    const std::filesystem::path markerPath = ToPath(std::u16string(marker));
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        std::error_code error;
        // The error_code overload keeps a missing or unreadable path from throwing; such a
        // candidate simply fails the test.
        if (std::filesystem::is_regular_file(ToPath(candidates[i]) / markerPath, error))
        {
            base::LogClassF("Data folder '%s' (%s)\n", candidates[i],
                            i == 0 ? "the program's folder" : "installed beside the program");
            return candidates[i];
        }
    }
    std::u16string searched;
    for (const std::u16string& candidate : candidates)
        searched += (searched.empty() ? u"'" : u", '") + candidate + u"'";
    base::LogClassF("No data folder found (%s has no %s): using the program's folder; start with --data_path FOLDER\n",
                    searched, std::u16string(marker));
    // The fallback is programFolder exactly as given, not its normalized form.
    return programFolder;
}

std::u16string FindDataFolder(const std::u16string& programFolder)
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the name is empty and only the program's folder is tried.
    const std::u16string name = error ? std::u16string() : base::ToWide(exe.filename().generic_string());
    return FindDataFolder(programFolder, name);
}
} // namespace framework
