#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform {

// Where sounds are heard. The engine clock, not the output, decides when a sound has ended, so that a run
// with a device and a headless run agree; the output only follows. Voices are numbered by the mixer.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // offset: seconds into the clip; volume: 0..1, mute already applied.
    virtual void Start(uint64_t voice, const AudioClip& clip, float offset, bool loop, float volume) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetPaused(uint64_t voice, bool paused) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
};

}  // namespace platform
