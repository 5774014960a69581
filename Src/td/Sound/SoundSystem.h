// The audio output: effects on mixer channels, and one piece of music at a time,
// streamed through the file manager while it plays. Switching pieces fades the
// old one out over about a second and then starts the new one from its
// beginning; a playlist loops; an empty name stops the music at once.
//
// The mixer reports the end of a piece or of a fade on its own thread. That
// thread only records the report under a lock; Update (called once a frame, and
// at the start of every music call) acts on it on the main thread.
//
// Without an audio output (no device, a server) everything still works as a
// state machine and nothing is heard; the missing output is logged once.
#pragma once

#include "Quorrel/Core/Base/Singletone.h"
#include "td/Sound/SoundListener.h"

#include <cstdint>
#include <string>
#include <vector>

namespace base
{
class Stream;
}
class Sound;

class SoundSystem : public base::Singletone<SoundSystem>, public SoundListener
{
public:
    static constexpr int kFrequency = 44100;
    // The fade from one piece to the next, in milliseconds.
    static constexpr int kFadeMs = 1000;

    // Opens the output device.
    SoundSystem();
    // Stops the music and closes the output.
    ~SoundSystem() override;

    std::vector<base::SingletoneBase*> GetDependencies() override;

    // A new channel on the effect name (a full data name, UTF-8), owned by the caller.
    Sound* CreateSound(const std::string& name);

    void SwitchMusic(const std::string& name);
    void PlayPlaylist(const std::vector<std::string>& names);
    // Plays name once (the playlist is emptied); the empty name stops the music.
    void PlayMusic(const std::string& name);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    float GetMusicVolume() const { return mMusicVolume; }
    float GetSoundVolume() const { return mSoundVolume; }

    // The whole output: effects and music hold where they are.
    void Pause();
    void Resume();
    bool IsPaused() const { return mPaused; }

    // Acts on what the mixer reported since the last call (end of a piece, end of a fade).
    void Update();

    // Whether an output device is open. Closing and opening again is for tests
    // that switch the audio driver; effects made before stay silent.
    bool IsOpen() const { return mOpen; }
    void CloseDevice();
    bool OpenDevice();

    const std::string& GetCurrentMusic() const { return mCurrentMusic; }
    const std::string& GetNextMusic() const { return mNextMusic; }
    const std::vector<std::string>& GetPlaylist() const { return mPlaylist; }
    // A piece is open and sounding (or paused), and whether it is fading out.
    bool IsMusicActive() const;
    bool IsMusicFading() const;
    // Seconds into the open piece; -1 without one.
    double GetMusicPosition() const;

    // Channels of the mixer, one per Sound; freed channels are reused.
    int AcquireChannel();
    void ReleaseChannel(int channel);

private:
    struct MusicStream;

    void DoSwitchMusic(const std::string& name);
    void StopMusicNow();
    void PlayFromStart();
    void OnMusicSync();
    // The entry after name, or the first one after the last entry or for a name not listed.
    std::string NextInPlaylist(const std::string& name) const;
    static void OnMusicFinished();

    std::vector<std::string> mPlaylist;
    std::string mCurrentMusic;
    std::string mNextMusic;
    MusicStream* mMusicStream = nullptr;
    base::Stream* mMusicFile = nullptr;
    float mMusicVolume = 1.0f;
    float mSoundVolume = 1.0f;

    bool mOpen = false;
    bool mPaused = false;
    bool mFading = false;
    // Each start of a piece gets a new token; a report of the mixer names the
    // token that was playing, so reports about a piece already replaced are dropped.
    uint64_t mMusicToken = 0;
    uint64_t mLastToken = 0;
    int mChannelCount = 0;
    int mUsedChannels = 0;
    std::vector<int> mFreeChannels;
};
