// Feeds arbitrary bytes to the sound tag table and checks what the game relies
// on: comment rows and spaces never make it into a tag, the table answers every
// tag with its first row that names a file, and playing never fails. The data
// folder is a temporary one with one good and one broken effect, so rows can
// reach the decoder; the audio output is the dummy driver.
#include "Quorrel/Core/File/FileManager.h"
#include "td/Sound/Sound.h"
#include "td/Sound/SoundSystem.h"
#include "td/Sound/SoundTags.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A tenth of a second of a quiet square wave, mono 16-bit.
std::string SmallWav()
{
    const uint32_t frames = 4410;
    std::string out = "RIFF";
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&out](uint16_t v) { out.push_back(static_cast<char>(v)); out.push_back(static_cast<char>(v >> 8)); };
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>((i / 50) % 2 ? 3000 : -3000));
    return out;
}

bool Setup()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-sound-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    WriteFile(folder / "td/data/sound/a.wav", SmallWav());
    WriteFile(folder / "td/data/sound/b.ogg", "OggS\0\0 not really");
    std::filesystem::current_path(folder);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Setup();
    (void)ready;
    aux::SoundTags& tags = aux::SoundTags::Instance();
    tags.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));

    for (const auto& record : tags.GetRecords())
    {
        Check(!record->mTag.empty() && record->mTag[0] != u'#');
        Check(record->mTag.find(u' ') == std::u16string::npos && record->mFile.find(u' ') == std::u16string::npos);
        Check(record->mFile.empty() == !record->mSound);
        const aux::SoundTags::Record* first = tags.Find(record->mTag);
        if (!record->mFile.empty())
        {
            Check(first != nullptr);
            // The answer is the earliest row of that tag with a file.
            for (const auto& other : tags.GetRecords())
            {
                if (other.get() == first)
                    break;
                Check(other->mTag != record->mTag || other->mFile.empty());
            }
        }
        Check(tags.Play(record->mTag) == (first != nullptr));
    }
    tags.LoadText("");
    return 0;
}
