/*
 * Show and BackToMenu differ in the target and in what they record first; both then start the Load
 * coroutine. Load brings in the loading scene, unloads the scene it came from, loads the target
 * behind it and finally removes the loading scene. The loading_ flag spans the whole trip and
 * turns further requests away.
 */
#include "app/startup/LoadingScreenManager.h"

#include "app/AppLog.h"
#include "app/startup/ZEVScenes.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

using platform::LoadSceneMode;
using platform::SceneManager;

void LoadingScreenManager::Show(ZEV::Rules::Expansion e, const void*) {
    if (loading_) {
        // Refused before expansion is written, so the running load keeps its own value.
        AppLog::Warning("LoadingScreenManager: a load is running; Show is ignored");
        return;
    }
    expansion = e;
    StartCoroutine(Load(Scenes::Index(ZEVScenes::Gameplay)));
}

void LoadingScreenManager::BackToMenu() {
    if (loading_) {
        AppLog::Warning("LoadingScreenManager: a load is running; BackToMenu is ignored");
        return;
    }
    goingBackToMenu = true;
    StartCoroutine(Load(Scenes::Index(ZEVScenes::Menu)));
}

platform::Routine LoadingScreenManager::Load(int targetScene) {
    loading_ = true;
    co_await platform::WaitForEndOfFrame{};

    const platform::Scene left = SceneManager::GetActiveScene();
    auto loadingScene =
        SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Loading), LoadSceneMode::Additive);
    if (!loadingScene) {
        // Both flags must be cleared here too, or every later request would be ignored.
        loading_ = goingBackToMenu = false;
        co_return;
    }
    // While activation is held back, a progress of 0.9 counts as loaded; the operation itself is
    // awaited only once activation is allowed.
    loadingScene->allowSceneActivation = false;
    while (loadingScene->progress() < 0.9f) co_await platform::NextFrame{};
    loadingScene->allowSceneActivation = true;
    co_await loadingScene;

    SceneManager::SetActiveScene(SceneManager::GetSceneByBuildIndex(Scenes::Index(ZEVScenes::Loading)));
    if (left.IsValid()) {
        if (auto unload = SceneManager::UnloadSceneAsync(left)) {
            while (unload->progress() < 0.9f) co_await platform::NextFrame{};
        }
    }

    asyncLoadScene = SceneManager::LoadSceneAsync(targetScene, LoadSceneMode::Additive);
    if (asyncLoadScene) {
        asyncLoadScene->allowSceneActivation = false;
        float counted = 0;
        // Both conditions must be met: a target ready after 0.5 s still waits until more than 2 s
        // are counted, while one that takes 3 s adds no wait.
        while (asyncLoadScene->progress() < 0.9f || counted <= kMinimumSeconds) {
            counted += platform::Time::deltaTime();
            co_await platform::NextFrame{};
        }
        asyncLoadScene->allowSceneActivation = true;
        co_await asyncLoadScene;
        SceneManager::SetActiveScene(SceneManager::GetSceneByBuildIndex(targetScene));
    }

    // Reached even when the target load could not start, so the loading scene does not stay
    // behind.
    if (auto unload = SceneManager::UnloadSceneAsync(Scenes::Index(ZEVScenes::Loading))) co_await unload;
    goingBackToMenu = false;
    loading_ = false;
}
