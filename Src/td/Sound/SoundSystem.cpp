#include "td/Sound/SoundSystem.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "td/Sound/ResourceSound.h"
#include "td/Sound/Sound.h"
#include "td/Sound/StreamRWops.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace
{
// Shared with the mixer's thread, which knows nothing but the hook below.
std::mutex gReportLock;
uint64_t gPlayingToken = 0;        // the piece the mixer is playing; 0 = none we care about
std::vector<uint64_t> gReports;    // tokens of pieces that ended or faded out
bool gLoggedNoOutput = false;

constexpr int kFirstChannelCount = 16;
constexpr int kChunkSize = 1024;

void SetPlayingToken(uint64_t token)
{
    std::lock_guard<std::mutex> lock(gReportLock);
    gPlayingToken = token;
}

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

float ClampVolume(float volume)
{
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
} // namespace

struct SoundSystem::MusicStream
{
    Mix_Music* mMusic = nullptr;
    // Reads mMusicFile for the mixer; closed by us after the music is freed.
    SDL_RWops* mReader = nullptr;
};

SoundSystem::SoundSystem()
{
    OpenDevice();
}

SoundSystem::~SoundSystem()
{
    CloseDevice();
    StopMusicNow();
    mPlaylist.clear();
}

std::vector<base::SingletoneBase*> SoundSystem::GetDependencies()
{
    return {&resource::ResourceManager::Instance()};
}

bool SoundSystem::OpenDevice()
{
    if (mOpen)
        return true;
    const char* why = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        why = SDL_GetError();
    else if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0)
    {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (why)
    {
        if (!gLoggedNoOutput)
            base::LogClassF("No audio output (%s): the game runs without sound.\n", why);
        gLoggedNoOutput = true;
        return false;
    }
    // Ogg support is loaded on first use otherwise; asking now keeps the first
    // piece of music from stalling the frame that starts it.
    Mix_Init(MIX_INIT_OGG);
    mOpen = true;
    mPaused = false;
    mChannelCount = Mix_AllocateChannels(std::max(kFirstChannelCount, mChannelCount));
    Mix_HookMusicFinished(&SoundSystem::OnMusicFinished);
    return true;
}

void SoundSystem::CloseDevice()
{
    if (!mOpen)
        return;
    StopMusicNow();
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mOpen = false;
    mPaused = false;
    std::lock_guard<std::mutex> lock(gReportLock);
    gReports.clear();
}

void SoundSystem::OnMusicFinished()
{
    // The mixer's thread (or Mix_HaltMusic on ours): record, never act.
    std::lock_guard<std::mutex> lock(gReportLock);
    if (gPlayingToken != 0)
        gReports.push_back(gPlayingToken);
    gPlayingToken = 0;
}

void SoundSystem::Update()
{
    std::vector<uint64_t> reports;
    {
        std::lock_guard<std::mutex> lock(gReportLock);
        reports.swap(gReports);
    }
    for (uint64_t token : reports)
    {
        if (token == 0 || token != mMusicToken)
            continue; // a piece that was replaced since
        mMusicToken = 0;
        // Only a fade or a playlist asks for what comes next; a piece played once just ends.
        if (mFading || !mPlaylist.empty())
            OnMusicSync();
    }
}

void SoundSystem::OnMusicSync()
{
    DoSwitchMusic(std::string());
    DoSwitchMusic(std::string(mNextMusic));
}

Sound* SoundSystem::CreateSound(const std::string& name)
{
    resource::Handle<resource::ResourceSound> handle =
        resource::ResourceManager::Instance().Get<resource::ResourceSound>(base::ToWide(name));
    if (handle && !handle->IsLoaded())
        handle->Load(); // a missing file stays silent; the next request tries again
    return new Sound(std::move(handle), AcquireChannel());
}

int SoundSystem::AcquireChannel()
{
    if (!mOpen)
        return -1;
    if (!mFreeChannels.empty())
    {
        const int channel = mFreeChannels.back();
        mFreeChannels.pop_back();
        return channel;
    }
    // Channels in use are 0 .. mUsed-1 minus the free ones; mChannelCount is
    // only the mixer's capacity, which grows by doubling.
    const int channel = mUsedChannels++;
    if (mUsedChannels > mChannelCount)
        mChannelCount = Mix_AllocateChannels(std::max(mChannelCount * 2, mUsedChannels));
    return channel;
}

void SoundSystem::ReleaseChannel(int channel)
{
    if (channel >= 0 && channel < mUsedChannels)
        mFreeChannels.push_back(channel);
}

void SoundSystem::SwitchMusic(const std::string& name)
{
    Update();
    DoSwitchMusic(name);
}

void SoundSystem::PlayPlaylist(const std::vector<std::string>& names)
{
    Update();
    mPlaylist = names;
    if (mPlaylist.empty())
        return;
    DoSwitchMusic(std::string(mPlaylist.front()));
    // A piece that was already playing goes on; from its end the new list applies.
    if (!mFading && !mCurrentMusic.empty())
        mNextMusic = NextInPlaylist(mCurrentMusic);
}

std::string SoundSystem::NextInPlaylist(const std::string& name) const
{
    auto at = std::find(mPlaylist.begin(), mPlaylist.end(), name);
    return (at == mPlaylist.end() || at + 1 == mPlaylist.end()) ? mPlaylist.front() : *(at + 1);
}

void SoundSystem::PlayMusic(const std::string& name)
{
    Update();
    mPlaylist.clear();
    DoSwitchMusic(name);
}

void SoundSystem::DoSwitchMusic(const std::string& name)
{
    if (name == mCurrentMusic)
    {
        if (IsMusicActive())
            return;
        if (!name.empty())
            PlayFromStart();
        return;
    }
    if (mMusicStream)
    {
        if (IsMusicActive() && !name.empty())
        {
            if (!mFading)
                Mix_FadeOutMusic(kFadeMs);
            mFading = true;
            mNextMusic = name;
            return; // the old name stays current until the fade has ended
        }
        StopMusicNow();
    }
    if (!name.empty())
    {
        std::unique_ptr<file::FileInfo> found = file::FileManager::Instance().FindFile(base::ToWide(name));
        std::unique_ptr<base::Stream> file = found ? found->Open() : nullptr;
        if (!file)
        {
            base::LogClassF("Music '%s' not found.\n", name);
            return;
        }
        mMusicFile = file.release();
        mMusicStream = new MusicStream();
        if (mOpen)
        {
            // The mixer reads the file through the RWops while it plays; both
            // stay ours and are closed after the music is freed.
            mMusicStream->mReader = sound::CreateStreamRWops(mMusicFile);
            if (mMusicStream->mReader)
                mMusicStream->mMusic = Mix_LoadMUS_RW(mMusicStream->mReader, 0);
            if (!mMusicStream->mMusic)
                base::LogClassF("Music '%s' cannot be played: %s.\n", name, Mix_GetError());
        }
        PlayFromStart();
        if (!mPlaylist.empty())
            mNextMusic = NextInPlaylist(name);
    }
    mCurrentMusic = name;
}

void SoundSystem::PlayFromStart()
{
    if (!mOpen || !mMusicStream || !mMusicStream->mMusic)
        return;
    mFading = false;
    mMusicToken = ++mLastToken;
    SetPlayingToken(mMusicToken);
    Mix_VolumeMusic(MixerVolume(mMusicVolume));
    if (Mix_PlayMusic(mMusicStream->mMusic, 0) != 0)
    {
        SetPlayingToken(0);
        mMusicToken = 0;
        return;
    }
    if (mPaused)
        Mix_PauseMusic();
}

void SoundSystem::StopMusicNow()
{
    // Halting reports to the hook as well: forget the token first so that the
    // report is dropped.
    SetPlayingToken(0);
    mMusicToken = 0;
    mFading = false;
    if (mMusicStream)
    {
        if (mMusicStream->mMusic)
        {
            Mix_HaltMusic();
            Mix_FreeMusic(mMusicStream->mMusic);
        }
        if (mMusicStream->mReader)
            SDL_RWclose(mMusicStream->mReader);
        delete mMusicStream;
        mMusicStream = nullptr;
    }
    delete mMusicFile;
    mMusicFile = nullptr;
}

bool SoundSystem::IsMusicActive() const
{
    return mOpen && mMusicStream && mMusicStream->mMusic && mMusicToken != 0 && Mix_PlayingMusic() != 0;
}

bool SoundSystem::IsMusicFading() const
{
    return mFading && IsMusicActive();
}

double SoundSystem::GetMusicPosition() const
{
    if (!mOpen || !mMusicStream || !mMusicStream->mMusic)
        return -1.0;
    return Mix_GetMusicPosition(mMusicStream->mMusic);
}

void SoundSystem::SetMusicVolume(float volume)
{
    mMusicVolume = ClampVolume(volume);
    if (mOpen && mMusicStream)
        Mix_VolumeMusic(MixerVolume(mMusicVolume));
}

void SoundSystem::SetSoundVolume(float volume)
{
    mSoundVolume = ClampVolume(volume);
}

void SoundSystem::Pause()
{
    if (mPaused)
        return;
    mPaused = true;
    if (!mOpen)
        return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SoundSystem::Resume()
{
    if (!mPaused)
        return;
    mPaused = false;
    if (!mOpen)
        return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}
