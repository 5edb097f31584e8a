#pragma once

#include <functional>

#include "platform/Singleton.h"

// The device back key (Escape): runs the one action the current menu page set, while the menu or the
// match is the active scene.
class AndroidBackCallback : public platform::Singleton<AndroidBackCallback> {
public:
    using Action = std::function<void()>;

    // Adding replaces the stored action; there is never more than one.
    void AddOnClick(Action action) { onClick_ = std::move(action); }
    void RemoveOnClick() {}  // removing does nothing
    void Clear() { onClick_ = nullptr; }
    bool hasAction() const { return static_cast<bool>(onClick_); }

protected:
    void Update() override;

private:
    Action onClick_;
};
