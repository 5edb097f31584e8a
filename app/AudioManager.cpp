/*
 * Plays music and sounds by logical name: the name is looked up in the configuration, its path
 * becomes a cached clip, and the clip goes to a source. Music and one-shots each have one fixed
 * source, where a new clip replaces the old, while parallel sounds and loops borrow sources from a
 * pool and return them when they end. Instance() also makes sure that the two fixed sources are
 * there and the configuration has been asked for. Fades run as coroutines that share one counter,
 * so starting a fade on one source affects fades on others.
 */
#include "app/AudioManager.h"

#include <algorithm>

#include "app/DataManager.h"
#include "platform/Debug.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

using platform::AudioSource;
using platform::Ref;
using Options = DataManager::OptionsPlayerPrefs;

namespace {

// From full volume, music takes one second to fade and a loop two thirds of a second.
constexpr float kMusicFadeFactor = 1.0f;  // volume per second
constexpr float kLoopFadeFactor = 1.5f;

const AudioConfiguration& Config(const AudioManager& manager) {
    // Used when the asset did not load: lookups then find no entry and play nothing, without a
    // null check in each caller.
    static const AudioConfiguration empty;
    return manager.config ? *manager.config : empty;
}

template <class Table>
const typename Table::mapped_type* Entry(const Table& table, const std::string& name) {
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

AudioManager* AudioManager::Instance() {
    AudioManager* manager = Singleton<AudioManager>::Instance();
    // Runs on each access but works only while the shared source is missing, so both sources are
    // made again if that one was destroyed.
    manager->SetUp();
    return manager;
}

void AudioManager::Awake() {
    if (!ClaimInstance()) return;
    musicOn_ = Options::MusicEnabled();
    soundOn_ = Options::SoundEnabled();
    sections.clear();
    exhausted.clear();
    mappedSounds.clear();
    loadedClips.clear();
    stopOnFadeOut_ = false;
}

void AudioManager::SetUp() {
    if (source) return;
    AudioSource* shared = gameObject().AddComponent<AudioSource>();
    shared->volume = Options::SoundVolume();
    source = shared;
    AudioSource* music = gameObject().AddComponent<AudioSource>();
    music->loop = true;
    music->volume = Options::MusicVolume();
    mainMusicSource = music;
    config = platform::Resources::Load<AudioConfiguration>(AudioConfiguration::kPath);
    if (!config)
        platform::Debug::LogError("AudioManager: no configuration at '" +
                                  std::string(AudioConfiguration::kPath) + "'");
}

std::shared_ptr<const platform::AudioClip> AudioManager::GetClip(const std::string& path) {
    if (path.empty()) return nullptr;
    AudioManager* self = Instance();
    if (auto it = self->loadedClips.find(path); it != self->loadedClips.end()) return it->second;
    auto clip = platform::AudioClip::Load(path);
    if (!clip) platform::Debug::LogWarning("AudioManager: no clip at '" + path + "'; it plays nothing");
    // A failed load is cached as null too, so a missing clip warns once and is not tried again
    // until Awake clears the cache.
    self->loadedClips.emplace(path, clip);
    return clip;
}

// Music.

void AudioManager::PlayMusic(const std::string& path) {
    AudioSource* music = mainMusicSource.Get();
    if (!music) return;
    auto clip = GetClip(path);
    if (music->clip != clip) music->clip = clip;
    // With music off the clip is swapped but nothing starts; MusicOn(true) later picks the track
    // by scene.
    if (!musicOn_) return;
    // Only the music's own fades: parallel sounds and fading loops go on to their ends.
    for (const platform::Coroutine& fade : musicFades_) StopCoroutine(fade);
    musicFades_.clear();
    // A stopped fade leaves the volume wherever it had got to, so it is set back before playing.
    music->volume = Options::MusicVolume();
    music->loop = true;
    music->Play();
}

void AudioManager::PlayMainMenuMusic() {
    AudioManager* self = Instance();
    self->PlayMusic(Config(*self).menuMusicClipAsString);
}

void AudioManager::PlayGamePlayMusic() {
    AudioManager* self = Instance();
    self->PlayMusic(Config(*self).gameplayMusicClipAsString);
}

void AudioManager::FadeMusicOut() {
    std::erase_if(musicFades_, [](const platform::Coroutine& fade) {
        return !platform::Engine::Current().scheduler().IsRunning(fade);
    });
    if (mainMusicSource)
        musicFades_.push_back(StartCoroutine(FadeOut(mainMusicSource, kMusicFadeFactor, 0, {})));
}

// The music is faded, not stopped: unless StopOnFadeOut is set, its source plays on at volume 0.
void AudioManager::StopMainMusic() {
    if (HasInstance()) Instance()->FadeMusicOut();
}

bool AudioManager::BackgroundMusicPlay() {
    return HasInstance() && Instance()->backgroundMusicPlay_;
}

void AudioManager::BackgroundMusicPlay(bool play) {
    if (!HasInstance()) return;
    AudioManager* self = Instance();
    self->backgroundMusicPlay_ = play;
    if (!play) self->FadeMusicOut();
}

// Switches.

bool AudioManager::MusicOn() {
    return Instance()->musicOn_;
}

void AudioManager::MusicOn(bool on) {
    AudioManager* self = Instance();
    // Set before the track is chosen, because PlayMusic starts nothing while this is false.
    self->musicOn_ = on;
    Options::MusicEnabled(on);
    AudioSource* music = self->mainMusicSource.Get();
    if (!music) return;
    if (!on) {
        if (music->isPlaying()) music->Stop();
        return;
    }
    if (music->isPlaying()) return;
    music->volume = Options::MusicVolume();
    const int scene = platform::SceneManager::GetActiveScene().buildIndex();
    if (scene == 0 || scene == 1) {
        PlayMainMenuMusic();
    } else {
        PlayGamePlayMusic();
    }
}

bool AudioManager::SoundOn() {
    return Instance()->soundOn_;
}

void AudioManager::SoundOn(bool on) {
    AudioManager* self = Instance();
    // The flag keeps new sounds from starting; those already playing on the shared source or in
    // parallel run to their ends.
    self->soundOn_ = on;
    for (auto& [key, loop] : self->mappedSounds) {
        if (loop) loop->volume = Options::SoundVolume();
    }
    if (self->standaloneSources) {
        for (auto& [key, standalone] : *self->standaloneSources) {
            // Standalone sources are silenced by volume and not stopped, so they are heard again
            // from wherever they have got to.
            if (standalone) standalone->volume = on ? 1.0f : 0.0f;
        }
    }
    Options::SoundEnabled(on);
}

bool AudioManager::SwitchMusicState() {
    MusicOn(!MusicOn());
    return MusicOn();
}

bool AudioManager::SwitchSoundState() {
    SoundOn(!SoundOn());
    return SoundOn();
}

void AudioManager::AdjustMusicVolume(float volume) {
    AudioManager* self = Instance();
    if (self->mainMusicSource) self->mainMusicSource->volume = volume;
}

void AudioManager::AdjustSoundVolume(float volume) {
    AudioManager* self = Instance();
    // Loops and parallel sounds keep their volume, and the next one-shot sets the shared source
    // back to the option's volume.
    if (self->source) self->source->volume = volume;
    if (self->standaloneSources) {
        for (auto& [key, standalone] : *self->standaloneSources) {
            if (standalone) standalone->volume = volume;
        }
    }
}

bool AudioManager::StopOnFadeOut() {
    return Instance()->stopOnFadeOut_;
}

void AudioManager::StopOnFadeOut(bool stop) {
    Instance()->stopOnFadeOut_ = stop;
}

// One-shots on the shared source.

void AudioManager::PlayOneShootAudio(const std::string& name) {
    AudioManager* self = Instance();
    const SingleAudioConfiguration* entry = Entry(Config(*self).oneshotSetup, name);
    if (!self->soundOn_ || !entry || entry->audioClipAsString.empty()) return;
    AudioSource* shared = self->source.Get();
    auto clip = GetClip(entry->audioClipAsString);
    if (!shared || !clip) return;
    shared->volume = Options::SoundVolume();
    shared->clip = clip;
    shared->Play();
}

void AudioManager::PlayOneShotWithRandom(const std::string& name) {
    AudioManager* self = Instance();
    const RandomAudioConfiguration* entry = Entry(Config(*self).randomSetup, name);
    // Only the first path is tested: an empty one there silences the whole entry, while an empty
    // path further on can be picked like the others and then plays nothing.
    if (!self->soundOn_ || !entry || entry->audioClipAsString.empty() || entry->audioClipAsString[0].empty())
        return;
    const auto& paths = entry->audioClipAsString;
    // With three paths the index has to be 0, 1 or 2, so this relies on Range leaving out its
    // upper bound.
    auto clip =
        GetClip(paths[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(paths.size())))]);
    AudioSource* shared = self->source.Get();
    if (!shared || !clip) return;
    shared->volume = Options::SoundVolume();
    shared->clip = clip;
    shared->Play();
}

// Parallel sounds.

AudioSource* AudioManager::GetFreeAudioSource() {
    AudioManager* self = Instance();
    // Takes the source returned last and drops those destroyed while idle. When none is left a new
    // one is added, so nothing here limits how many play at once. A pooled source may still carry
    // settings from its last use, so callers set loop, volume and clip themselves.
    while (!self->exhausted.empty()) {
        Ref<AudioSource> idle = self->exhausted.back();
        self->exhausted.pop_back();
        if (idle) return idle.Get();
    }
    AudioSource* added = self->gameObject().AddComponent<AudioSource>();
    if (const AudioSource* shared = self->source.Get()) {
        added->rolloffMode = shared->rolloffMode;
        added->minDistance = shared->minDistance;
    }
    return added;
}

void AudioManager::Recycle(AudioSource& used, bool reset) {
    // This caps idle sources only: with a limit of 5, a sixth one returned while five are idle is
    // destroyed.
    if (static_cast<int32_t>(exhausted.size()) >= maxExhaustedSources) {
        platform::Object::Destroy(&used);
        return;
    }
    if (reset) {
        used.loop = false;
        used.volume = 1;
    }
    exhausted.emplace_back(&used);
}

platform::Routine AudioManager::PlayAndDispose(Ref<AudioSource> target, std::function<void()> onEnd) {
    // Read before the waits, since the source may be destroyed during them. The parameters are
    // taken by value because the coroutine outlives the call that started it.
    const float length = target->clip->length;
    target->Play();
    co_await platform::WaitForSecondsRealtime(length);
    co_await platform::WaitForEndOfFrame{};
    // The source goes back before the callback runs, so a sound started from onEnd can reuse it.
    // The callback runs even when the source is gone.
    if (AudioSource* used = target.Get()) Recycle(*used, false);
    if (onEnd) onEnd();
}

bool AudioManager::StartParallel(const std::string& path, std::function<void()> onEnd) {
    auto clip = GetClip(path);
    if (!clip) return false;
    AudioSource* pooled = GetFreeAudioSource();
    pooled->loop = false;
    pooled->volume = Options::SoundVolume();
    pooled->clip = std::move(clip);
    StartCoroutine(PlayAndDispose(pooled, std::move(onEnd)));
    return true;
}

void AudioManager::PlayParallel(const std::string& name, std::function<void()> onEnd) {
    AudioManager* self = Instance();
    const SingleAudioConfiguration* entry = Entry(Config(*self).oneshotSetup, name);
    // When sound is off or the name is not configured, onEnd is never called, so callers cannot
    // count on it to continue.
    if (!self->soundOn_ || !entry || entry->audioClipAsString.empty()) return;
    self->StartParallel(entry->audioClipAsString, std::move(onEnd));
}

void AudioManager::PlayCustomParallel(const std::string& name, int32_t index) {
    AudioManager* self = Instance();
    const RandomAudioConfiguration* entry = Entry(Config(*self).customLogicSetup, name);
    if (!self->soundOn_ || !entry || index < 0 ||
        static_cast<size_t>(index) >= entry->audioClipAsString.size())
        return;
    const std::string& path = entry->audioClipAsString[static_cast<size_t>(index)];
    if (path.empty() || !GetClip(path)) return;
    platform::Debug::Log("Playing Custom sound " + name + " with index " + std::to_string(index));
    self->StartParallel(path, {});
}

void AudioManager::PlayParallelWithRandom(const std::string& name) {
    AudioManager* self = Instance();
    const RandomAudioConfiguration* entry = Entry(Config(*self).randomSetup, name);
    if (!self->soundOn_ || !entry || entry->audioClipAsString.empty() || entry->audioClipAsString[0].empty())
        return;
    const auto& paths = entry->audioClipAsString;
    self->StartParallel(
        paths[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(paths.size())))], {});
}

// Loops.

void AudioManager::PlayLoop(const std::string& name) {
    AudioManager* self = Instance();
    const SingleAudioConfiguration* entry = Entry(Config(*self).loopingSetup, name);
    if (!self->soundOn_ || !entry) return;
    if (auto it = self->mappedSounds.find(name); it != self->mappedSounds.end()) {
        // A name has at most one loop, so asking again while its source exists does nothing.
        if (it->second) return;
        self->mappedSounds.erase(it);  // its source was destroyed under it
    }
    auto clip = GetClip(entry->audioClipAsString);
    if (!clip) return;
    AudioSource* looping = GetFreeAudioSource();
    looping->loop = true;
    looping->volume = Options::SoundVolume();
    looping->clip = std::move(clip);
    self->mappedSounds[name] = looping;
    looping->Play();
}

void AudioManager::StopAndRecycle(Ref<AudioSource> loop) {
    AudioSource* stopped = loop.Get();
    if (!stopped) return;
    stopped->Stop();
    // The reset undoes what looping and fading left behind: loop on and a volume of 0.
    Recycle(*stopped, true);
}

void AudioManager::StopLoop(const std::string& key, bool fade) {
    AudioManager* self = Instance();
    const auto it = self->mappedSounds.find(key);
    if (it == self->mappedSounds.end()) return;
    Ref<AudioSource> loop = it->second;
    // Removed before the fade, so the same name can start a new loop while the old one dies away,
    // and IsPlayingLoop reports false at once.
    self->mappedSounds.erase(it);
    if (fade && loop) {
        self->StartCoroutine(
            self->FadeOut(loop, kLoopFadeFactor, 0, [self, loop] { self->StopAndRecycle(loop); }));
    } else {
        self->StopAndRecycle(loop);
    }
}

void AudioManager::StopAllLoops() {
    // The keys are copied first because StopLoop erases from the map being walked. With three
    // loops each new fade overtakes the one before, so the last fades and the other two drop to
    // silence at their next step.
    std::vector<std::string> keys;
    for (const auto& [key, loop] : Instance()->mappedSounds) keys.push_back(key);
    for (const auto& key : keys) StopLoop(key, true);
}

bool AudioManager::IsPlayingLoop(const std::string& key) {
    AudioManager* self = Instance();
    const auto it = self->mappedSounds.find(key);
    return it != self->mappedSounds.end() && it->second && it->second->isPlaying() && it->second->loop;
}

// Fades: the latest one started, on any source, is the only one that keeps going; an older one jumps to
// its final volume at its next step.

platform::Routine AudioManager::FadeOut(Ref<AudioSource> target, float factor, float finalVolume,
                                        std::function<void()> action) {
    const int32_t id = ++fadeGuard;
    for (;;) {
        // Looked up again after each wait because the source may be destroyed between frames; in
        // that case the action does not run either.
        AudioSource* fading = target.Get();
        if (!fading) co_return;
        if (fading->volume <= std::max(finalVolume, 0.0f) || fadeGuard != id) break;
        // At factor 1.5 and a frame of 0.02 seconds each step takes off 0.03. A step may pass the
        // final volume, which the assignment after the loop puts right.
        fading->volume -= factor * platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    // No wait lies between the last check and this line, so the source still exists.
    AudioSource* fading = target.Get();
    fading->volume = finalVolume;
    if (finalVolume == 0 && stopOnFadeOut_) fading->Stop();
    // Runs for an overtaken fade too, so a loop that was cut short still goes back to the pool.
    if (action) action();
}

// Standalone sources and sections.

void AudioManager::RegisterStandaloneAudioSource(AudioSource* standalone, const std::string& key) {
    AudioManager* self = Instance();
    if (!self->standaloneSources) self->standaloneSources.emplace();
    (*self->standaloneSources)[key] = standalone;
}

void AudioManager::DeregisterStandaloneAudioSource(const std::string& key) {
    AudioManager* self = Instance();
    if (self->standaloneSources) self->standaloneSources->erase(key);
}

AudioSource* AudioManager::StandaloneAudioSource(const std::string& key) {
    AudioSource* found = nullptr;
    TryGetStandaloneAudioSource(key, found);
    return found;
}

bool AudioManager::TryGetStandaloneAudioSource(const std::string& key, AudioSource*& found) {
    found = nullptr;
    AudioManager* self = Instance();
    if (!self->standaloneSources) return false;
    const auto it = self->standaloneSources->find(key);
    if (it == self->standaloneSources->end()) return false;
    // A source destroyed while registered still gives true, with found null, so callers have to
    // test the pointer as well.
    found = it->second.Get();
    return true;
}

void AudioManager::RegisterSection(std::shared_ptr<AudioSection> section) {
    if (!section) return;
    // Read first, because the move below empties the pointer. A section whose id is already in use
    // replaces the earlier one.
    const int32_t id = section->ID();
    Instance()->sections[id] = std::move(section);
}

std::shared_ptr<AudioSection> AudioManager::GetSection(int32_t id) {
    AudioManager* self = Instance();
    const auto it = self->sections.find(id);
    return it == self->sections.end() ? nullptr : it->second;
}
