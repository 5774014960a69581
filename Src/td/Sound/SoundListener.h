// Notifications about a Sound. Nothing raises them yet; listeners override what
// they need, every operation is empty by default.
#pragma once

class Sound;

class SoundListener
{
public:
    virtual ~SoundListener() = default;
    virtual void OnSoundStarted(Sound* /*sound*/) {}
    virtual void OnSoundFinished(Sound* /*sound*/) {}
};
