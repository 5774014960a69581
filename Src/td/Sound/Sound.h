// One playback channel on a shared effect sample. Playing restarts the channel
// from the beginning, so one Sound never overlaps itself; two Sounds on the same
// sample play side by side. Made by SoundSystem::CreateSound.
#pragma once

#include "Quorrel/Core/Resource/Handle.h"
#include "td/Sound/ResourceSound.h"

class Sound
{
public:
    Sound(resource::Handle<resource::ResourceSound> resource, int channel);
    // Stops the channel and gives it back; the sample goes with its last handle.
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // 0..1, applied to the channel at once (and kept for the next Play).
    void SetVolume(float volume);
    void Play();
    // Whether the channel is sounding now (paused counts as sounding).
    bool IsPlaying() const;

    const resource::Handle<resource::ResourceSound>& GetResource() const { return mResource; }
    // -1 without an audio output.
    int GetChannel() const { return mChannel; }

private:
    resource::Handle<resource::ResourceSound> mResource;
    int mChannel = -1;
    float mVolume = 1.0f;
};
