#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "platform/Singleton.h"
#include "platform/ui/Text.h"

// The in-game log viewer: an overlay of the latest console lines over every scene, from the moment it is
// switched on until the game ends.
class LogViewer : public platform::Singleton<LogViewer> {
public:
    static constexpr size_t kLines = 14;

    static LogViewer* Activate();  // creates the overlay once
    std::string Shown() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Add(std::string_view line);

    mutable std::mutex mutex_;  // console lines may come from worker threads
    std::deque<std::string> lines_;
    bool changed_ = false;
    int subscriber_ = -1;
    platform::Ref<platform::Text> text_;
};
