/*
 * Steps through the sequences in Update, one frame each time enough time has gathered, and shows
 * sprites through ShowFrame. The public controls mostly flip the playing flag; the next Update
 * acts on it and brings the audio in line. currentUse picks the sequence and currentFrame the
 * place in it, so both carry over a pause.
 */
#include "app/startup/ISpriteAnimation.h"

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/startup/SpriteSheet.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Time.h"

using Options = DataManager::OptionsPlayerPrefs;

void ISpriteAnimation::Awake() {
    img = GetComponent<platform::Image>();
    src = GetComponent<platform::AudioSource>();
    if (src) {
        // The sound options are read once here; a later change does not reach the source through
        // this component.
        if (Options::SoundEnabled()) {
            src->volume = Options::SoundVolume();
            src->mute = false;
        } else {
            src->mute = true;
        }
    }
    for (Animation& animation : animations) {
        const std::string path = animation.ResourceFolder + "/" + animation.sprite;
        if (auto sheet = platform::Resources::Load<SpriteSheet>(path)) {
            animation.sprites = sheet->sprites;
        } else {
            // The sequence stays in the list without sprites, so it shows nothing and passes after
            // max(1, extra) steps.
            AppLog::Warning("ISpriteAnimation: no sprite sheet '" + path + "'");
        }
    }
}

void ISpriteAnimation::Update() {
    if (!playing) {
        // Toggle and the natural finish clear playing without touching the sound, so it is paused
        // here.
        if (src && src->isPlaying()) PauseAudio();
        return;
    }
    // A finished run leaves currentUse one past the end; this wraps it to the first sequence. The
    // second check catches an empty list.
    if (currentUse >= static_cast<int>(animations.size())) currentUse = 0;
    if (currentUse >= static_cast<int>(animations.size())) return;
    const Animation& sequence = animations[static_cast<size_t>(currentUse)];
    ResumeAudio();
    const int rate = fps >= 1 && sequence.fps >= 1 ? sequence.fps : 1;
    fps = rate;
    timeFrame = 1.0f / static_cast<float>(rate);
    ended = false;
    elapsedTime += platform::Time::deltaTime();
    if (skipped || elapsedTime < timeFrame) return;
    // The surplus is dropped, so a long update still advances by one frame only.
    elapsedTime = 0;
    ++currentFrame;
    ShowFrame(currentFrame);
    // With 10 sprites and extra 5, frames 1 to 9 change the picture, 10 to 14 hold the last
    // sprite, and 15 ends the sequence.
    if (currentFrame >= static_cast<int>(sequence.sprites.size()) + sequence.extra) {
        if (currentUse == static_cast<int>(animations.size()) - 1 && !looping) {
            playing = false;
            ended = true;
        }
        currentFrame = 0;
        ++currentUse;
    }
}

void ISpriteAnimation::ShowFrame(int frame) {
    if (currentUse < 0 || currentUse >= static_cast<int>(animations.size())) return;
    const Animation& sequence = animations[static_cast<size_t>(currentUse)];
    if (frame < 0 || frame >= static_cast<int>(sequence.sprites.size())) return;
    // Frame 1 is the first that Update shows after a sequence starts, so the sound plays once per
    // pass.
    if (frame == 1 && sequence.sound && src) {
        src->clip = sequence.sound;
        src->Play();
    }
    if (img) img->sprite = sequence.sprites[static_cast<size_t>(frame)];
}

void ISpriteAnimation::Play() {
    playing = true;
    ended = false;
}

void ISpriteAnimation::Pause() {
    playing = false;
    PauseAudio();
}

void ISpriteAnimation::Resume() {
    playing = true;
    ResumeAudio();
}

void ISpriteAnimation::Toggle() {
    playing = !playing;
}

void ISpriteAnimation::StopAudio() {
    if (src) src->Stop();
}

void ISpriteAnimation::PauseAudio() {
    if (src) src->Pause();
}

void ISpriteAnimation::ResumeAudio() {
    if (src && src->isPaused()) src->UnPause();
}

void ISpriteAnimation::ActivateImage(bool toggle) {
    if (img) img->gameObject().SetActive(toggle);
}

// No method clears skipped, so even a later Play leaves the frames standing.
void ISpriteAnimation::Skip() {
    skipped = true;
    Pause();
    ActivateImage(false);
}

// Jumps to the last sprite of the current sequence. After a natural finish currentUse is past the
// list and the picture stays as it is.
void ISpriteAnimation::End() {
    Pause();
    if (currentUse < 0 || currentUse >= static_cast<int>(animations.size())) return;
    const auto& sprites = animations[static_cast<size_t>(currentUse)].sprites;
    if (!sprites.empty() && img) img->sprite = sprites.back();
}
