// A unique temporary folder for one test, made the working folder while the test
// runs; the previous working folder comes back and the folder is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testutil
{
class TempFolder
{
public:
    TempFolder()
    {
        mPrevious = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "qrfile-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data());
        std::filesystem::current_path(mPath);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(mPrevious, ec);
        std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

    // Writes bytes to a path relative to the folder, creating parent folders.
    static void Write(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::path p(relative);
        if (p.has_parent_path())
            std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::string& relative)
    {
        std::ifstream in(relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path mPrevious;
    std::filesystem::path mPath;
};
} // namespace testutil
