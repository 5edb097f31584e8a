/*
 * Prepares the device in Awake; Start then ties the MainMenu coroutine to the push-notification
 * callback. MainMenu counts time until the limit or a skip, loads the menu beside the current
 * scene, unloads the initial scene and makes the menu the active one.
 */
#include "app/startup/InitialLoading.h"

#include "app/ShellHooks.h"
#include "app/online/PushNotificationsManager.h"
#include "app/startup/InitHelper.h"
#include "app/startup/StartupSteps.h"
#include "app/startup/ZEVScenes.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Input.h"

using platform::SceneManager;

void InitialLoading::Awake() {
    StartupSteps::MemoryCheck();
    StartupSteps::ReadBuiltVersion();
    InitHelper::needAnimation = true;
    platform::Input::SetMultiTouchEnabled(false);
    Shell::SetNeverSleep();
    Shell::ApplyOrientationForDevice();
}

void InitialLoading::Start() {
    // The event is static and outlives the component, so a listener left by an earlier instance
    // would run as well.
    callback.RemoveAllListeners();
    callback.AddListener(*this, [this] { StartCoroutine(MainMenu()); });
    PushNotificationsManager::Initialize([] { callback.Invoke(); }, debugText.Get());
}

void InitialLoading::SkipSplashScreen() {
    // Adding 10 passes the limit of 4 s at once, so the skip works even without an animator.
    startTime += 10;
    if (loadingAnimator) loadingAnimator->SetBool("skipSplashScreen", true);
}

platform::Routine InitialLoading::MainMenu() {
    co_await platform::NextFrame{};
    while (true) {
        startTime += platform::Time::deltaTime();
        const bool skip = loadingAnimator && loadingAnimator->GetBool("skipSplashScreen");
        if (startTime >= kMenuAfterSeconds || skip) break;
        co_await platform::NextFrame{};
    }
    if (canvasRaycaster) platform::Object::Destroy(canvasRaycaster.Get());
    if (eventSystemObject) eventSystemObject->SetActive(false);
    // Additive, because a replacing load would take away the scene this coroutine runs in.
    auto load = SceneManager::LoadSceneAsync("MainMenuScene", platform::LoadSceneMode::Additive);
    if (load) co_await load;
    SceneManager::UnloadSceneAsync(Scenes::Index(ZEVScenes::Init));
    SceneManager::SetActiveScene(SceneManager::GetSceneByBuildIndex(Scenes::Index(ZEVScenes::Menu)));
    if (loadingAnimator) loadingAnimator->SetBool("loading", false);
}
