/*
 * Polls Escape in each update and runs the stored action if the menu or gameplay scene is active;
 * otherwise the press is dropped.
 */
#include "app/menu/AndroidBackCallback.h"

#include "app/startup/ZEVScenes.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"

void AndroidBackCallback::Update() {
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    const int active = platform::SceneManager::GetActiveScene().buildIndex();
    if (active != Scenes::Index(ZEVScenes::Menu) && active != Scenes::Index(ZEVScenes::Gameplay)) return;
    if (onClick_) {
        // The copy keeps the running function and its captures alive if it calls Clear or
        // AddOnClick.
        Action action = onClick_;  // the action may replace itself
        action();
    }
}
