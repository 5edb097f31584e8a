#pragma once

#include <algorithm>

#include "platform/Event.h"

namespace platform {

// Progress of work that finishes over later frames (scene loads and unloads).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

    // A scene load stops at progress 0.9 while this is false.
    bool allowSceneActivation = true;

    Event<> completed;

    void SetProgress(float value) { progress_ = std::clamp(value, 0.0f, 1.0f); }
    void Complete() {
        if (done_) return;
        progress_ = 1.0f;
        done_ = true;
        completed.Invoke();
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace platform
