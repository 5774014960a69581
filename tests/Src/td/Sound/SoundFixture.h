// A temporary data folder with small generated WAV files and the sound system
// opened on the dummy audio driver (or the driver the environment names).
#pragma once

#include "Quorrel/Core/File/FileManager.h"
#include "td/Sound/SoundSystem.h"
#include "td/Sound/SoundTags.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <thread>

namespace soundtest
{
// 16-bit PCM WAV of a sine tone (silence when frequency is 0).
inline std::string Wav(double seconds, double frequency = 440.0, int channels = 1, int rate = 44100)
{
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string out;
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&out](uint16_t v) { out.push_back(static_cast<char>(v & 0xff)); out.push_back(static_cast<char>(v >> 8)); };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const double value = frequency > 0 ? 0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / rate) : 0.0;
        const int16_t sample = static_cast<int16_t>(std::lround(value * 32767.0));
        for (int c = 0; c < channels; ++c)
            u16(static_cast<uint16_t>(sample));
    }
    return out;
}

inline void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Pumps the sound system's reports until done() holds or timeout seconds pass;
// returns the seconds it took (timeout when it never held).
inline double PumpUntil(const std::function<bool()>& done, double timeout)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        SoundSystem::Instance().Update();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done() || elapsed >= timeout)
            return elapsed;
        Sleep(0.005);
    }
}

class SoundTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Honour a driver the caller chose; otherwise never touch a real device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override
    {
        SoundSystem& system = SoundSystem::Instance();
        system.OpenDevice();
        ASSERT_TRUE(system.IsOpen()) << "the dummy audio driver must open";
    }
    void TearDown() override
    {
        aux::SoundTags::Instance().LoadText("");
        aux::SoundTags::Instance().SetProfile(nullptr);
        SoundSystem& system = SoundSystem::Instance();
        system.PlayMusic("");
        system.Resume();
        system.SetMusicVolume(1.0f);
        system.SetSoundVolume(1.0f);
        file::FileManager::Instance().ClearMounts();
    }

    testutil::TempFolder mTemp;
};
} // namespace soundtest
