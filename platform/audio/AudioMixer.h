#pragma once

#include <memory>

#include "platform/Singleton.h"
#include "platform/audio/AudioOutput.h"

namespace platform {

// Holds the engine's audio output, in the persistent scene. Without one (headless) sources still keep
// time; nothing is heard.
class AudioMixer : public Singleton<AudioMixer> {
public:
    static void SetOutput(std::unique_ptr<AudioOutput> output);
    // The installed output, or none; never creates the mixer.
    static AudioOutput* Output();
    static uint64_t NewVoice();

private:
    std::unique_ptr<AudioOutput> output_;
    uint64_t lastVoice_ = 0;
};

}  // namespace platform
