/*
 * Awake looks for a copy already in the DontDestroyOnLoad scene, starts the fetch in either case,
 * and only then decides whether this object goes or stays.
 */
#include "app/startup/CursorChange.h"

#include "platform/GameObject.h"
#include "platform/services/RemoteConfig.h"

void CursorChange::Awake() {
    bool older = false;
    for (CursorChange* other : platform::Object::FindObjectsOfType<CursorChange>(true)) {
        older = older || (other != this && other->gameObject().scene().name() == "DontDestroyOnLoad");
    }
    platform::RemoteConfig::FetchCompleted().AddListener(*this, [](bool) {});
    platform::RemoteConfig::SetEnvironmentID(kEnvironment);
    platform::RemoteConfig::FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    if (older) {
        platform::Object::Destroy(&gameObject());
    } else if (!gameObject().parent()) {
        // An object with a parent is neither kept nor destroyed here.
        platform::Object::DontDestroyOnLoad(&gameObject());
    }
}
