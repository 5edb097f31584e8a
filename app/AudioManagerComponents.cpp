/*
 * Ties scene objects to the sound manager in two ways. The entry component holds no state and
 * turns each call into one static manager call. The standalone component follows its object's
 * lifetime: Start files its source under sourceKey and OnDestroy takes it out again, so the key
 * must not change in between.
 */
#include "app/AudioManagerComponents.h"

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void AudioManagerEntry::PlayOneShotSound(const std::string& name) {
    AudioManager::PlayOneShootAudio(name);
}
void AudioManagerEntry::PlayParallelSound(const std::string& name) {
    AudioManager::PlayParallel(name);
}
void AudioManagerEntry::PlayParallelSoundLoop(const std::string& name) {
    AudioManager::PlayLoop(name);
}
void AudioManagerEntry::StopParallelSoundLoop(const std::string& name) {
    AudioManager::StopLoop(name, true);
}
void AudioManagerEntry::PlayParallelWithRandom(const std::string& name) {
    AudioManager::PlayParallelWithRandom(name);
}
void AudioManagerEntry::PlayOneShotWithRandom(const std::string& name) {
    AudioManager::PlayOneShotWithRandom(name);
}

void AudioManagerStandaloneSource::Start() {
    if (!source) source = GetComponent<platform::AudioSource>();
    // The key is settled before the source check, so a component that finds no source still has a
    // key, with nothing registered by it.
    if (sourceKey.empty()) sourceKey = gameObject().name();
    if (!source) return;
    AudioManager::RegisterStandaloneAudioSource(source.Get(), sourceKey);
    source->volume = DataManager::OptionsPlayerPrefs::SoundEnabled() ? 1.0f : 0.0f;
}

void AudioManagerStandaloneSource::Destroy() {
    if (!sourceKey.empty()) AudioManager::DeregisterStandaloneAudioSource(sourceKey);
}

// Asks for an existing instance first, since the manager is created on first use and teardown
// could otherwise bring up a new one.
void AudioManagerStandaloneSource::OnDestroy() {
    // Leaves a source registered later under the same key alone.
    if (sourceKey.empty() || !AudioManager::HasInstance()) return;
    // An entry found with a null source is removed as well, since no other object's source is lost
    // by it.
    platform::AudioSource* registered = nullptr;
    if (AudioManager::TryGetStandaloneAudioSource(sourceKey, registered) &&
        (!registered || registered == source.Get()))
        Destroy();
}

void RegisterAudioManagerComponents() {
    platform::ComponentRegistry::Register<AudioManagerEntry>("AudioManagerEntry");
    platform::ComponentRegistry::Register<AudioManagerStandaloneSource>("AudioManagerStandaloneSource");
}
