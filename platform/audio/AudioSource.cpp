/*
 * Keeps time for one main voice and a list of one-shots, and mirrors each change to the mixer's
 * output when there is one. Play and PlayOneShot create voices through Begin; Update then ages
 * them by frame time and drops those that have ended. One paused flag covers all voices of the
 * source, and the last level sent is remembered so that volume goes out only on a change.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

namespace {
// Summed frame times fall a hair short of the length they add up to.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Mute wins over volume, and volume is limited to 0..1, so 1.5 plays as 1.
float AudioSource::Level() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// A missing clip is refused silently; a disabled source also logs a warning that names the call.
bool AudioSource::CanPlay(const AudioClip* what, const char* call) const {
    if (!what) return false;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string("AudioSource.") + call + ": '" + gameObject().name() +
                          "' is disabled; nothing plays");
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::Begin(std::shared_ptr<const AudioClip> what, float scale, bool looping,
                                      double offset) {
    Voice voice;
    voice.id = AudioMixer::NewVoice();
    voice.clip = std::move(what);
    voice.position = offset;
    // Update skips a voice during this frame, so time that passed before the start is not counted.
    voice.startFrame = Engine::Current().time().frameCount;
    voice.scale = scale;
    voice.loop = looping;
    if (AudioOutput* output = AudioMixer::Output())
        output->Start(voice.id, *voice.clip, static_cast<float>(offset), looping, Level() * scale);
    return voice;
}

void AudioSource::End(const Voice& voice) {
    if (AudioOutput* output = AudioMixer::Output()) output->Stop(voice.id);
}

void AudioSource::Play() {
    if (!CanPlay(clip.get(), "Play")) return;
    if (main_) End(*main_);
    paused_ = false;
    // The paused flag is shared, so clearing it for the new sound also has to resume one-shots
    // that were paused on the output.
    if (!shots_.empty()) {
        if (AudioOutput* output = AudioMixer::Output())
            for (const auto& shot : shots_) output->SetPaused(shot.id, false);
    }
    sentLevel_ = Level();
    main_ = Begin(clip, 1, loop, 0);
    Journal::Record("sound", clip->name);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!CanPlay(shot.get(), "PlayOneShot")) return;
    // Copied first, because the pointer is moved into the voice on the next line.
    const std::string name = shot->name;
    shots_.push_back(Begin(std::move(shot), volumeScale, false, 0));
    Journal::Record("sound", name);
}

void AudioSource::Stop() {
    if (main_) End(*main_);
    for (const auto& shot : shots_) End(shot);
    main_.reset();
    shots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // With nothing playing the flag stays clear, so a pause cannot be set in advance.
    if (paused_ || (!main_ && shots_.empty())) return;
    paused_ = true;
    if (AudioOutput* output = AudioMixer::Output()) {
        if (main_) output->SetPaused(main_->id, true);
        for (const auto& shot : shots_) output->SetPaused(shot.id, true);
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioOutput* output = AudioMixer::Output()) {
        if (main_) output->SetPaused(main_->id, false);
        for (const auto& shot : shots_) output->SetPaused(shot.id, false);
    }
}

bool AudioSource::isPlaying() const {
    return !paused_ && (main_.has_value() || !shots_.empty());
}

float AudioSource::time() const {
    return main_ ? static_cast<float>(main_->position) : 0.0f;
}

// The output has no seek call, so the voice is stopped and a new one with a new id starts at the
// offset. Seconds are held within the clip: 7 on a 5-second clip becomes 5, and a later Update
// ends or wraps it.
void AudioSource::SetTime(float seconds) {
    if (!main_) return;
    const double at = std::clamp<double>(seconds, 0.0, main_->clip->length);
    End(*main_);
    const bool wasPaused = paused_;
    main_ = Begin(main_->clip, 1, main_->loop, at);
    // Start has no paused argument, so the replacement voice must be paused separately.
    if (wasPaused) {
        if (AudioOutput* output = AudioMixer::Output()) output->SetPaused(main_->id, true);
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // Positions freeze while paused, and a volume change waits for the first Update after UnPause.
    if (paused_) return;
    const TimeState& clock = Engine::Current().time();
    // Returns whether the voice has ended.
    auto advance = [&](Voice& voice) {
        if (voice.startFrame == clock.frameCount) return false;
        voice.position += clock.unscaledDeltaTime;
        const double length = voice.clip->length;
        // Ten steps of 0.1 add up to 0.9999999999999999 in double; the tolerance lets a 1-second
        // clip end on that step and not one frame later.
        if (voice.position < length - kEpsilon) return false;
        // Keeps the overshoot: 1.9 plus a 0.3 frame in a 2-second loop gives 0.2. A looping clip
        // of zero length ends instead, since fmod by zero has no usable result.
        if (voice.loop && length > 0) {
            voice.position = std::fmod(voice.position, length);
            // A position just under the length passes the test above yet is unchanged by fmod, so
            // it is set to the start.
            if (voice.position > length - kEpsilon) voice.position = 0;
            return false;
        }
        End(voice);
        return true;
    };
    if (main_ && advance(*main_)) main_.reset();
    std::erase_if(shots_, advance);

    const float level = Level();
    if (level != sentLevel_) {
        sentLevel_ = level;
        if (AudioOutput* output = AudioMixer::Output()) {
            if (main_) output->SetVolume(main_->id, level);
            // One-shots keep their own scale: level 0.5 with scale 0.5 sends 0.25.
            for (const auto& shot : shots_) output->SetVolume(shot.id, level * shot.scale);
        }
    }
}

}  // namespace platform
