/*
 * Keeps one output and one voice counter per engine. Installing an output goes through Instance(),
 * while the readers only look the mixer up and cope with its absence.
 */
#include "platform/audio/AudioMixer.h"

namespace platform {

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
    Instance()->output_ = std::move(output);
}

AudioOutput* AudioMixer::Output() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    auto* mixer = static_cast<AudioMixer*>(engine->SingletonOf(typeid(AudioMixer)));
    return mixer ? mixer->output_.get() : nullptr;
}

// Ids start at 1; 0 means there is no mixer.
uint64_t AudioMixer::NewVoice() {
    Engine* engine = Engine::TryCurrent();
    auto* mixer = engine ? static_cast<AudioMixer*>(engine->SingletonOf(typeid(AudioMixer))) : nullptr;
    return mixer ? ++mixer->lastVoice_ : 0;
}

}  // namespace platform
