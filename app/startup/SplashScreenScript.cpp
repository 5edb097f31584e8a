/*
 * Awake sets up the device and the settings and starts loading the menu with its activation held
 * back. Update starts the animation after a delay and calls Leave on a key press or when the
 * animation has ended. Leave lets the menu activate while the splash fades out and is unloaded.
 */
#include "app/startup/SplashScreenScript.h"

#include "app/SettingsStore.h"
#include "app/ShellHooks.h"
#include "app/StoredKeys.h"
#include "app/startup/LogViewer.h"
#include "app/startup/StartupRules.h"
#include "app/startup/StartupSteps.h"
#include "app/startup/ZEVScenes.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/anim/Tween.h"
#include "platform/input/Input.h"

using platform::SceneManager;

void SplashScreenScript::Awake() {
    platform::Application::SetTargetFrameRate(60);
    Shell::SetRunInBackground(true);
    Shell::SetNeverSleep();
    StartupSteps::MemoryCheck();
    ISettingsStore& store = AppSettings::Store();
    if (StartupRules::NeedsWipe(store.GetString(StoredKeys::NewBackend, StoredKeys::NewBackendDefault))) {
        store.DeleteAll();
        // Written after DeleteAll, which would otherwise erase the marker along with the rest.
        store.SetString(StoredKeys::NewBackend, "true");
    }
    StartupSteps::ReadBuiltVersion();

    waitTime = platform::Time::time() + kDelaySeconds;
    splashScene = gameObject().scene();
    for (platform::EventSystem* system : platform::Object::FindObjectsOfType<platform::EventSystem>(true)) {
        // Matched by scene, so that Leave removes the splash's own event system and no other.
        if (system->gameObject().scene() == splashScene) events = system;
    }
    nextScene =
        SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Menu), platform::LoadSceneMode::Additive);
    if (nextScene) nextScene->allowSceneActivation = false;
    Shell::ApplyOrientationForDevice();
}

void SplashScreenScript::Update() {
    if (platform::Input::GetKey(platform::KeyCode::LeftControl) ||
        platform::Input::touchCount() == kLogViewerTouches) {
        LogViewer::Activate();
    }
    if (!started && platform::Time::time() > waitTime) {
        started = true;
        if (animations) animations->Play();
    }
    // The loading flag lets Leave run once. Without an animation only a key press leads on.
    if (!loading && (platform::Input::anyKeyDown() || (animations && animations->ended))) Leave();
}

void SplashScreenScript::Leave() {
    loading = true;
    if (animations) animations->Skip();
    // Copied so that the fade's callback holds the scene handle and not this component.
    const platform::Scene scene = splashScene;
    if (splashCanvas) {
        platform::DOFade(*splashCanvas, 0, kFadeSeconds)
            .SetEase(platform::Ease::InOutQuart)
            .OnComplete([scene] { SceneManager::UnloadSceneAsync(scene); });
    } else {
        SceneManager::UnloadSceneAsync(scene);
    }
    // The splash scene lives on until the fade ends, so its event system is removed now instead of
    // with the scene.
    if (events) platform::Object::Destroy(&events->gameObject());
    if (nextScene) nextScene->allowSceneActivation = true;
}
