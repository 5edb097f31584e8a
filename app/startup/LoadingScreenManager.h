#pragma once

#include <memory>

#include "platform/AsyncOperation.h"
#include "platform/Singleton.h"
#include "rules/Enums.h"

// Moves between the menu and the match through the loading scene, which stays at least 2 s on screen.
class LoadingScreenManager : public platform::Singleton<LoadingScreenManager> {
public:
    static constexpr float kMinimumSeconds = 2.0f;

    bool goingBackToMenu = false;
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;  // what the loading screen shows
    std::shared_ptr<platform::AsyncOperation> asyncLoadScene;       // the pending load of the target scene

    // To the match; bridge is not used. Ignored while a load runs.
    void Show(ZEV::Rules::Expansion e, const void* bridge = nullptr);
    // Back to the menu. Ignored while a load runs.
    void BackToMenu();
    bool isLoading() const { return loading_; }

private:
    platform::Routine Load(int targetScene);

    bool loading_ = false;
};
