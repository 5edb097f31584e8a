#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AudioConfiguration.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

// A part of the game that other code reaches through the manager by its id.
class AudioSection {
public:
    virtual ~AudioSection() = default;
    virtual int32_t ID() const = 0;
};

// The single owner of the game's sound: one looping music source, one shared effects source (one sound at a
// time), pooled parallel sources, named loops and random picks, all asked for by logical names that the
// AudioConfiguration resolves. The music ("MSC") and effects ("SFX") switches of the stored settings decide
// what is heard. Every operation is static and acts on the one instance, which survives scene changes.
//
// A name missing from the table an operation reads, an empty path, or the effects switch being off makes
// a play do nothing. A path that loads no clip plays nothing either and takes no source; it is logged once.
class AudioManager : public platform::Singleton<AudioManager> {
public:
    static constexpr int32_t maxExhaustedSources = 4;  // idle parallel sources kept

    // Created on first use: an object "AudioManager" with both sources and the loaded configuration.
    static AudioManager* Instance();

    static void PlayMainMenuMusic();
    static void PlayGamePlayMusic();
    static void StopMainMusic();  // fades the music to silence; it keeps playing at volume 0

    static void PlayOneShootAudio(const std::string& name);      // oneshotSetup, shared source
    static void PlayOneShotWithRandom(const std::string& name);  // randomSetup, shared source
    // oneshotSetup, a pooled source; onEnd runs once the sound has ended, only for a sound that started.
    static void PlayParallel(const std::string& name, std::function<void()> onEnd = {});
    static void PlayCustomParallel(const std::string& name, int32_t index);  // customLogicSetup
    static void PlayParallelWithRandom(const std::string& name);             // randomSetup

    static void PlayLoop(const std::string& name);  // loopingSetup; once per name until stopped
    static void StopLoop(const std::string& key, bool fade);
    static void StopAllLoops();  // each faded
    static bool IsPlayingLoop(const std::string& key);

    static bool MusicOn();
    static void MusicOn(bool on);
    static bool SoundOn();
    static void SoundOn(bool on);
    static bool SwitchMusicState();  // the new value
    static bool SwitchSoundState();
    static void AdjustMusicVolume(float volume);
    static void AdjustSoundVolume(float volume);  // the shared source and the standalone ones
    static bool BackgroundMusicPlay();
    static void BackgroundMusicPlay(bool play);  // false fades the music out as StopMainMusic does
    static bool StopOnFadeOut();
    static void StopOnFadeOut(bool stop);  // a fade-out ending at volume 0 then also stops its source

    static void RegisterStandaloneAudioSource(platform::AudioSource* source, const std::string& key);
    static void DeregisterStandaloneAudioSource(const std::string& key);
    static platform::AudioSource* StandaloneAudioSource(const std::string& key);  // none when unknown
    static bool TryGetStandaloneAudioSource(const std::string& key, platform::AudioSource*& source);

    static void RegisterSection(std::shared_ptr<AudioSection> section);  // replaces one with its ID
    static std::shared_ptr<AudioSection> GetSection(int32_t id);

    static platform::AudioSource* GetFreeAudioSource();
    static std::shared_ptr<const platform::AudioClip> GetClip(const std::string& path);

    // State, for the sound's own tests and an in-game inspector.
    std::map<int32_t, std::shared_ptr<AudioSection>> sections;
    std::shared_ptr<const AudioConfiguration> config;
    platform::Ref<platform::AudioSource> source;
    platform::Ref<platform::AudioSource> mainMusicSource;
    std::vector<platform::Ref<platform::AudioSource>> exhausted;
    std::map<std::string, platform::Ref<platform::AudioSource>> mappedSounds;
    std::optional<std::map<std::string, platform::Ref<platform::AudioSource>>> standaloneSources;
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> loadedClips;
    int32_t fadeGuard = 0;

protected:
    void Awake() override;

private:
    void SetUp();
    void PlayMusic(const std::string& path);
    bool StartParallel(const std::string& path, std::function<void()> onEnd);
    void Recycle(platform::AudioSource& used, bool reset);
    void StopAndRecycle(platform::Ref<platform::AudioSource> loop);
    void FadeMusicOut();
    platform::Routine FadeOut(platform::Ref<platform::AudioSource> target, float factor, float finalVolume,
                              std::function<void()> action);
    platform::Routine PlayAndDispose(platform::Ref<platform::AudioSource> target,
                                     std::function<void()> onEnd);

    bool musicOn_ = true;
    bool soundOn_ = true;
    bool backgroundMusicPlay_ = false;
    bool stopOnFadeOut_ = false;
    std::vector<platform::Coroutine> musicFades_;
};
