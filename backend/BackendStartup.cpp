/*
 * Ties the backend client to the game at start. Register hands the game factories and callbacks
 * that build the online objects later, when a menu scene or a service asks for them. Connect
 * chooses the transport those objects then call through, and reports a failure as text instead of
 * throwing. ResetRunState clears static state, which would otherwise carry over into another run
 * in the same process.
 */
#include "backend/BackendStartup.h"

#include <filesystem>
#include <memory>

#include "app/LoginState.h"
#include "app/online/GamesManager.h"
#include "app/online/NotificationService.h"
#include "app/startup/ZEVScenes.h"
#include "backend/BackendConnection.h"
#include "backend/NotificationManager.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "backend/TitleNews.h"
#include "backend/api/MakeTransport.h"
#include "backend/push/PushMessageService.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/services/PushMessaging.h"

namespace BackendStartup {

namespace {

void AddFacade() {
    platform::GameObject* node = platform::GameObject::Create("OnlineManager");
    OnlineManager* facade = node->AddComponent<OnlineManager>();
    facade->gameConfig =
        platform::Resources::Load<OnlineGameConfigurations>(OnlineGameConfigurations::kResourcePath);
}

}  // namespace

void Register() {
    platform::ComponentRegistry::Register<OnlineManager>("OnlineManager");
    GamesManagerFactory::Install([] { return std::make_shared<Verdax::PlayFabManager>(); });
    NotificationService::Install([] { NotificationManager::Initialize(); });
    platform::PushMessaging::Install(
        []() -> platform::IPushMessaging* { return PushMessageService::Instance(); });
    // The initializer of a local static runs once per process, so a second Register does not add a
    // second facade to the menu scene.
    static const bool added = [] {
        Scenes::AddToScene(ZEVScenes::Menu, AddFacade);
        return true;
    }();
    (void)added;
}

void ResetRunState() {
    OnlineManager::exponentialTimer = 0;
    OnlineManager::resending = false;
    OnlineManager::AutoAuthenticatedPlayerId(std::nullopt);
    LoginState::finishedLogin = false;
    LoginState::SignedOut();
}

std::string Connect(const std::string& server, const std::string& caCertFile) {
    if (!caCertFile.empty()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. An empty `server` fails it too: a certificate is refused for the built-in service.
        if (server.rfind("https://", 0) != 0) return "--ca-cert is for an https:// server";
        std::error_code error;
        // The overload with an error code does not throw; a missing path or a folder gives false
        // and ends here.
        if (!std::filesystem::is_regular_file(caCertFile, error))
            return "the certificate file '" + caCertFile + "' cannot be read";
    }
    try {
        backend::api::TransportSettings settings;
        settings.backend = server;
        settings.dataDir = (platform::Application::persistentDataPath() / "backend").string();
        settings.caCertFile = caCertFile;
        if (const auto titleNews = platform::Resources::Load<TitleNews>(TitleNews::kResourcePath))
            for (const auto& item : titleNews->news)
                settings.news.push_back({item.id, item.title, item.body, 0});
        BackendConnection::Install(
            backend::api::MakeTransport(settings, backend::api::CallbackQueue::Main()));
    } catch (const std::exception& error) {
        // Drops a transport left from an earlier Connect, so calls after a failure get transport
        // errors instead of reaching the old backend.
        BackendConnection::Uninstall();
        return error.what();
    }
    return "";
}

}  // namespace BackendStartup
