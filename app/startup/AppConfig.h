#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameInstance.h"

// The build's configuration asset, found by type in the resources.
struct AppConfig {
    static constexpr const char* kAssetType = "AppConfig";

    struct Addresses {
        std::string Verdax;    // the backend contractor's site
        std::string Quarnell;  // the publisher's site
        std::string Privacy;
        std::string Terms;
        std::string Promo;
        std::string Avatars;    // where avatar pictures live
        std::string Trophies;   // where trophy pictures live
        std::string Community;  // the invitation to the players' chat server

        template <class V>
        void VisitFields(V& v) {
            v("Verdax", Verdax);
            v("Quarnell", Quarnell);
            v("Privacy", Privacy);
            v("Terms", Terms);
            v("Promo", Promo);
            v("Avatars", Avatars);
            v("Trophies", Trophies);
            v("Community", Community);
        }
    };

    // The bug report's places on the backend server that the game was started with (--server).
    struct ReportPaths {
        std::string Upload = "/report/upload";
        std::string Files = "/report/files/";
        std::string Form = "/report/form?";  // a query, so the fields follow as "&key=value"

        template <class V>
        void VisitFields(V& v) {
            v("Upload", Upload);
            v("Files", Files);
            v("Form", Form);
        }
    };

    std::string BuildVersion;
    int32_t BuildNumber = 0;
    std::string ComapatibleVersion;
    Addresses Urls;
    ReportPaths Report;

    template <class V>
    void VisitFields(V& v) {
        v("BuildVersion", BuildVersion);
        v("BuildNumber", BuildNumber);
        v("ComapatibleVersion", ComapatibleVersion);
        v("Urls", Urls);
        v("Report", Report);
    }

    // Looked up once; none when the resources hold no such asset.
    static std::shared_ptr<const AppConfig> Instance();
    static void Forget();  // the next Instance looks again (tests change the resource root)

    // Editor hooks; nothing happens at run time.
    void SetVersion(const std::string&) {}
    void SetBuild(int32_t) {}
    void ApplyChanges() {}
};

// The game the gameplay scene builds when it starts without a current game.
struct DebugConfig {
    static constexpr const char* kAssetType = "DebugConfig";

    std::vector<PlayerInstance> players;
    std::string config;           // resource path of the game configuration asset
    bool developerPages = false;  // the main page leads to the developer page and its test pages

    template <class V>
    void VisitFields(V& v) {
        v("players", players);
        v("config", config);
        v("developerPages", developerPages);
    }

    static constexpr const char* kPath = "Config/DebugConfig";
    // False without the asset.
    static bool DeveloperPagesEnabled();
};

// {"playerName": "Ada", "playerType": "Human", "avatarIndex": 3, "playerScore": 0}; absent fields keep
// their defaults.
void from_json(const nlohmann::json& j, PlayerInstance& player);
