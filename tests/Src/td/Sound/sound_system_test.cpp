/*
 * Exercises the sound system's music and effect paths: switching with a fade, replaying the same
 * piece, looping playlists, playing once, stopping at once, missing or broken files, reading from
 * a pack archive, pausing, running without an output device, and checking the disk driver's real
 * output. MusicTest writes generated WAV files into the temporary folder before each test. The
 * tests start music through SoundTags::PlayMusicLoop or SoundSystem directly, then call Update
 * themselves or through PumpUntil, because the end of a fade or of a piece is handled by the
 * system when Update runs.
 */
#include "SoundFixture.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/PackBuilder.h"
#include "td/Sound/Sound.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using soundtest::PumpUntil;
using soundtest::SoundTest;
using soundtest::Wav;
using testutil::TempFolder;

namespace
{
const std::string kA = "td/data/music/a.wav";
const std::string kB = "td/data/music/b.wav";
const std::string kShort = "td/data/music/short.wav";

class MusicTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // The two 6-second pieces do not end during any test here; the 0.4-second piece ends
        // quickly, which the looping and play-once tests rely on.
        TempFolder::Write(kA, Wav(6.0, 330));
        TempFolder::Write(kB, Wav(6.0, 440));
        TempFolder::Write(kShort, Wav(0.4, 550));
    }
    SoundSystem& System() { return SoundSystem::Instance(); }
    double Position() { return System().GetMusicPosition(); }
    // Waits until the open piece has played for at least seconds.
    void PlayFor(double seconds)
    {
        // The timeout leaves 10 seconds of slack; the assertion follows because PumpUntil also
        // returns when that timeout runs out.
        PumpUntil([&] { return Position() >= seconds; }, seconds + 10.0);
        ASSERT_GE(Position(), seconds);
    }
};
} // namespace

TEST_F(MusicTest, SwitchingFadesTheOldPieceForAboutOneSecondThenStartsTheNewOneFromItsBeginning)
{
    aux::SoundTags::PlayMusicLoop(base::ToWide(kA));
    EXPECT_EQ(System().GetCurrentMusic(), kA);
    PlayFor(0.3);

    // The old piece's position just before the switch, compared later with where its fade stopped.
    const double fadeFrom = Position();
    aux::SoundTags::PlayMusicLoop(base::ToWide(kB));
    EXPECT_EQ(System().GetCurrentMusic(), kA) << "the old piece stays current while it fades";
    EXPECT_TRUE(System().IsMusicFading());
    EXPECT_EQ(System().GetNextMusic(), kB);

    // Measured on the old piece's own clock as well: a busy machine stretches
    // the wall-clock time, never the mixed audio.
    // The faded piece holds its final position until its report is handled.
    double fadeTo = -1.0;
    const auto start = std::chrono::steady_clock::now();
    // A hand-written loop instead of PumpUntil: the old piece's position must be read after it
    // stops being active but before Update makes kB current, after which Position reports the new
    // piece.
    while (System().GetCurrentMusic() == kA &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    {
        if (!System().IsMusicActive())
        {
            fadeTo = Position();
            System().Update();
        }
        soundtest::Sleep(0.005);
    }
    // Wall-clock length of the fade, at least 0.9 s; the mixer-clock length fadeTo - fadeFrom must
    // be 1.0 s give or take 0.15.
    const double fade = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(System().GetCurrentMusic(), kB);
    EXPECT_GE(fade, 0.9);
    EXPECT_NEAR(fadeTo - fadeFrom, 1.0, 0.15);
    EXPECT_TRUE(System().IsMusicActive());
    EXPECT_FALSE(System().IsMusicFading());
    EXPECT_LT(Position(), 0.3) << "the new piece starts from its beginning";
    // A single piece started with PlayMusicLoop leaves a playlist holding only that piece.
    EXPECT_EQ(System().GetPlaylist(), std::vector<std::string>{kB});
}

TEST_F(MusicTest, TheSamePieceGoesOnAndOnlyTakesTheVolume)
{
    aux::SoundTags::PlayMusicLoop(base::ToWide(kA));
    PlayFor(0.3);
    // The volume set here is overridden when the same piece is requested again; MIX_MAX_VOLUME is
    // 128, the mixer's full scale.
    System().SetMusicVolume(0.2f);
    aux::SoundTags::PlayMusicLoop(base::ToWide(kA));
    EXPECT_FALSE(System().IsMusicFading());
    EXPECT_GE(Position(), 0.3) << "not restarted";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "the profile's volume (1 here) is applied again";
}

TEST_F(MusicTest, APlaylistLoopsAndAPieceThatEndsRestartsFromItsBeginning)
{
    aux::SoundTags::PlayMusicLoop(base::ToWide(kShort));
    int restarts = 0;
    double last = 0.0;
    // Counts a restart whenever the position drops more than 0.1 s below the previous sample, e.g.
    // 0.38 followed by 0.02; negative positions are skipped. Two restarts show the loop goes on
    // beyond one repeat.
    PumpUntil([&] {
        const double now = Position();
        if (now >= 0.0 && now + 0.1 < last)
            ++restarts;
        last = now;
        return restarts >= 2;
    }, 10.0);
    EXPECT_GE(restarts, 2);
    EXPECT_EQ(System().GetCurrentMusic(), kShort);
    EXPECT_TRUE(System().IsMusicActive());

    // Two pieces take turns.
    System().PlayPlaylist({kShort, kB});
    EXPECT_EQ(System().GetNextMusic(), kB);
    PumpUntil([&] { return System().GetCurrentMusic() == kB; }, 10.0);
    EXPECT_EQ(System().GetCurrentMusic(), kB);
    EXPECT_EQ(System().GetNextMusic(), kShort);
}

TEST_F(MusicTest, PlayMusicOnceDoesNotLoop)
{
    System().PlayMusic(kShort);
    // Waits for the single play to end, then checks that a later Update starts nothing and that
    // the finished piece's name stays current.
    PumpUntil([&] { return !System().IsMusicActive(); }, 10.0);
    EXPECT_FALSE(System().IsMusicActive());
    soundtest::Sleep(0.2);
    System().Update();
    EXPECT_FALSE(System().IsMusicActive());
    EXPECT_EQ(System().GetCurrentMusic(), kShort);
}

TEST_F(MusicTest, AnEmptyNameStopsAtOnceAlsoDuringAFade)
{
    // Runs the stop once on a playing piece and once in the middle of a switch's fade.
    for (bool fading : {false, true})
    {
        SCOPED_TRACE(fading ? "during a fade" : "while playing");
        aux::SoundTags::PlayMusicLoop(base::ToWide(kA));
        PlayFor(0.1);
        if (fading)
            aux::SoundTags::PlayMusicLoop(base::ToWide(kB));
        const auto start = std::chrono::steady_clock::now();
        System().PlayMusic("");
        // 0.8 s is shorter than the one-second fade, so the stop did not wait for it.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.8)
            << "no waiting for a fade";
        EXPECT_FALSE(System().IsMusicActive());
        EXPECT_EQ(System().GetCurrentMusic(), "");
        EXPECT_TRUE(System().GetPlaylist().empty());
        // Nothing comes back later.
        soundtest::Sleep(fading ? 1.5 : 0.1);
        System().Update();
        EXPECT_FALSE(System().IsMusicActive());
    }
}

TEST_F(MusicTest, MissingOrBrokenMusicPlaysNothing)
{
    // A file that does not exist leaves no current piece.
    System().PlayMusic("td/data/music/none.ogg");
    EXPECT_EQ(System().GetCurrentMusic(), "");
    EXPECT_FALSE(System().IsMusicActive());

    TempFolder::Write("td/data/music/noise.ogg", "OggS but not really a stream");
    System().PlayMusic("td/data/music/noise.ogg");
    EXPECT_FALSE(System().IsMusicActive());
    // Pause, Resume and a volume change are called with nothing loaded; the test only requires
    // that they return.
    System().Pause();
    System().Resume();
    System().SetMusicVolume(0.5f);

    // A missing piece after a fade: the old piece has stopped, nothing new starts.
    aux::SoundTags::PlayMusicLoop(base::ToWide(kA));
    PlayFor(0.1);
    // The fade away from kA runs; with no next piece to load, music ends and the current name
    // becomes empty.
    System().SwitchMusic("td/data/music/none.ogg");
    PumpUntil([&] { return !System().IsMusicActive(); }, 10.0);
    EXPECT_FALSE(System().IsMusicActive());
    EXPECT_EQ(System().GetCurrentMusic(), "");
}

TEST_F(MusicTest, MusicStreamsOutOfAPackArchive)
{
    TempFolder::Write("packsrc/data/music/packed.wav", Wav(3.0, 220));
    // Packs the packsrc folder into td.pack, then deletes the source so the pack is the only copy.
    ASSERT_EQ(file::BuildPack(u"packsrc", u"td.pack"), QR_OK);
    std::filesystem::remove_all("packsrc");
    // Mounts the pack under the "td" prefix, so the "td/data/music/..." path below is looked up in
    // it.
    file::FileManager::Instance().AddMount(u"td", u"td.pack");
    std::filesystem::remove_all("td"); // only the pack can answer now

    aux::SoundTags::PlayMusicLoop(u"td/data/music/packed.wav");
    EXPECT_EQ(System().GetCurrentMusic(), "td/data/music/packed.wav");
    PlayFor(0.3);
    EXPECT_TRUE(System().IsMusicActive());
}

TEST_F(MusicTest, PauseHoldsMusicAndEffectsUntilResume)
{
    TempFolder::Write("td/data/sound/fx.wav", Wav(0.3));
    // One sheet row: tag fx, file fx, volume 1, id 0, one more column.
    aux::SoundTags::Instance().LoadText("fx;fx;1;0;0\n");
    aux::SoundTags::PlayMusicLoop(base::ToWide(kA));
    PlayFor(0.1);
    aux::SoundTags::Instance().Play(u"fx");

    System().Pause();
    // Position captured right after pausing; after half a second of waiting it must be within 0.05
    // s of this value.
    const double held = Position();
    aux::SoundTags::Instance().Play(u"fx"); // an effect started while paused waits as well
    soundtest::Sleep(0.5);
    System().Update();
    EXPECT_NEAR(Position(), held, 0.05);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    const int channel = aux::SoundTags::Instance().Find(u"fx")->mSound->GetChannel();
    EXPECT_EQ(Mix_Paused(channel), 1);
    // A paused channel still counts as playing for Mix_Playing.
    EXPECT_EQ(Mix_Playing(channel), 1);

    System().Resume();
    // Waiting until the music is 0.2 s past where it was held proves playback resumed.
    PlayFor(held + 0.2);
    EXPECT_EQ(Mix_Paused(channel), 0);
    PumpUntil([&] { return Mix_Playing(channel) == 0; }, 10.0);
    EXPECT_EQ(Mix_Playing(channel), 0) << "the effect finished once resumed";
}

TEST_F(MusicTest, WithoutAnAudioOutputEveryCallIsSafeAndSilent)
{
    System().CloseDevice();
    // The 1 overwrites the dummy driver, so OpenDevice fails; every call below then runs with no
    // device open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(System().OpenDevice());
    TempFolder::Write("td/data/sound/fx.wav", Wav(0.3));
    aux::SoundTags::Instance().LoadText("fx;fx;1;0;0\n");
    // Play reports true for a tag the sheet knows, even though nothing can sound.
    EXPECT_TRUE(aux::SoundTags::Instance().Play(u"fx"));
    std::unique_ptr<Sound> sound(System().CreateSound("td/data/sound/fx"));
    sound->SetVolume(0.5f);
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());
    aux::SoundTags::PlayMusicLoop(base::ToWide(kA));
    // The requested piece's name is recorded even though nothing plays.
    EXPECT_EQ(System().GetCurrentMusic(), kA);
    System().Pause();
    System().SwitchMusic(kB);
    System().Resume();
    System().Update();
    System().PlayMusic("");
    EXPECT_FALSE(System().IsMusicActive());
    sound.reset();
    aux::SoundTags::Instance().LoadText("");
    // Puts the dummy driver back and reopens, so TearDown and later tests have an open device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(System().OpenDevice());
}

TEST_F(MusicTest, TheDiskDriverShowsThatEffectsAreReallyMixed)
{
    // The disk driver writes the mixed output to this file in the temporary folder.
    const std::string raw = (mTemp.Path() / "out.raw").string();
    System().CloseDevice();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    ASSERT_TRUE(System().OpenDevice());
    TempFolder::Write("td/data/sound/fx.wav", Wav(0.3));
    TempFolder::Write("td/data/sound/quiet.wav", Wav(0.3, 0));
    aux::SoundTags::Instance().LoadText("fx;fx;1;0;0\nquiet;quiet;1;0;0\n");
    auto loudest = [&](const char16_t* tag) {
        // The driver appends in real time: take the 0.4 s of stereo 16-bit output
        // written after the effect started.
        const uintmax_t from = std::filesystem::file_size(raw);
        // 17640 frames are 0.4 s at 44100 Hz, and a stereo 16-bit frame is 4 bytes: 70560 bytes.
        const uintmax_t bytes = 4u * 17640u;
        aux::SoundTags::Instance().Play(tag);
        PumpUntil([&] { return std::filesystem::file_size(raw) >= from + bytes; }, 10.0);
        std::ifstream in(raw, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::string data(bytes, '\0');
        in.read(data.data(), static_cast<std::streamsize>(bytes));
        // gcount may be short of bytes when PumpUntil gave up before the file grew enough.
        const std::vector<char> written(data.begin(), data.begin() + in.gcount());
        int peak = 0;
        for (size_t i = 0; i + 1 < written.size(); i += 2)
        {
            // Rebuilds each little-endian 16-bit sample from its two bytes, low byte first.
            const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(written[i]) | (static_cast<uint8_t>(written[i + 1]) << 8));
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return std::make_pair(written.size(), peak);
    };
    // The silent effect goes first: a peak of 0 shows nothing else is mixed into the output.
    auto [quietBytes, quietPeak] = loudest(u"quiet");
    auto [loudBytes, loudPeak] = loudest(u"fx");
    // The sheet and the normal driver are restored before the checks, so a failing check does not
    // leave the disk driver open.
    aux::SoundTags::Instance().LoadText("");
    System().CloseDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(System().OpenDevice());

    EXPECT_GT(quietBytes, 0u);
    EXPECT_EQ(quietPeak, 0);
    EXPECT_GT(loudBytes, 0u);
    // The generated tone peaks at 0.5 × 32767 ≈ 16384, so more than 8000 means the effect reached
    // the output at a real level.
    EXPECT_GT(loudPeak, 8000) << "a half-scale tone reaches the output";
}
