#include "td/Sound/Sound.h"

#include "td/Sound/SoundSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

Sound::Sound(resource::Handle<resource::ResourceSound> resource, int channel)
    : mResource(std::move(resource)), mChannel(channel)
{
}

Sound::~Sound()
{
    if (mChannel >= 0 && SoundSystem::Exists())
    {
        Mix_HaltChannel(mChannel);
        SoundSystem::Instance().ReleaseChannel(mChannel);
    }
    mResource.Reset();
}

void Sound::SetVolume(float volume)
{
    mVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (mChannel >= 0 && SoundSystem::Exists() && SoundSystem::Instance().IsOpen())
        Mix_Volume(mChannel, static_cast<int>(std::lround(mVolume * MIX_MAX_VOLUME)));
}

void Sound::Play()
{
    if (mChannel < 0 || !mResource || !mResource->GetSample() || !SoundSystem::Exists())
        return;
    SoundSystem& system = SoundSystem::Instance();
    if (!system.IsOpen())
        return;
    // Playing on our own channel cuts what it still plays and starts from the top.
    Mix_Volume(mChannel, static_cast<int>(std::lround(mVolume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(mChannel, mResource->GetSample(), 0) < 0)
        return;
    // While the output is paused a new effect waits with everything else.
    if (system.IsPaused())
        Mix_Pause(mChannel);
}

bool Sound::IsPlaying() const
{
    return mChannel >= 0 && SoundSystem::Exists() && SoundSystem::Instance().IsOpen() && Mix_Playing(mChannel) != 0;
}
