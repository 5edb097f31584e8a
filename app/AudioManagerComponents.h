#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"

// Lets buttons and animation events of a template trigger sounds by name.
class AudioManagerEntry : public platform::Component {
public:
    void PlayOneShotSound(const std::string& name);
    void PlayParallelSound(const std::string& name);
    void PlayParallelSoundLoop(const std::string& name);
    void StopParallelSoundLoop(const std::string& name);  // faded
    void PlayParallelWithRandom(const std::string& name);
    void PlayOneShotWithRandom(const std::string& name);
};

// Registers an audio source of a scene object with the manager when the object starts, so the effects
// switch reaches it: volume 1 with effects on, 0 with them off.
class AudioManagerStandaloneSource : public platform::Component {
public:
    platform::Ref<platform::AudioSource> source;  // none: the source on this object
    std::string sourceKey;                        // empty: this object's name

    template <class V>
    void VisitFields(V& v) {
        v("source", source);
        v("sourceKey", sourceKey);
    }

    void Destroy();  // deregisters the key

protected:
    void Start() override;
    void OnDestroy() override;
};

// Makes AudioManagerEntry and AudioManagerStandaloneSource known to templates under their type names.
void RegisterAudioManagerComponents();
