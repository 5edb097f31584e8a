/*
 * Describes the title's backend settings as plain data with defaults. A visitor passed to
 * VisitFields gets each field's asset key together with a reference to the member, so one list of
 * fields can serve any visitor, while Version and AccessType derive text from the current values.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The backend configuration of the title, an asset the menu scene's facade references.
struct OnlineGameConfigurations {
    static constexpr const char* kAssetType = "OnlineGameConfigurations";
    static constexpr const char* kResourcePath = "ScriptableObjects/Online/OnlineGameConfigurations";

    // The values index the name tables in the source file, so they must stay consecutive from 0; a
    // new entry needs its name at the same position there.
    enum class Enviroment : int32_t { DEV = 0, ALPHA = 1, BETA = 2, PROD = 3 };
    enum class GameAccessType : int32_t { PUBLIC = 0, PRIVATE = 1, FRIENDS = 2 };

    // Has its own VisitFields because it occurs in the asset both as list elements and as single
    // fields.
    struct TestPlayer {
        std::string username;
        std::string password;

        template <class V>
        void VisitFields(V& v) {
            v("username", username);
            v("password", password);
        }
    };

    // The defaults hold until something overwrites them; untouched, Version() returns
    // "DEV_0_0_0_0_0".
    std::string gameTag = "ZEV";
    Enviroment enviroment = Enviroment::DEV;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
    int32_t revision = 0;
    int32_t patch = 0;
    std::string shortCode = "asynch_game";
    GameAccessType accessType = GameAccessType::PUBLIC;
    std::vector<TestPlayer> testPlayers;
    int32_t authTestIndex = 0;
    TestPlayer customPlayerAuthentication;
    TestPlayer customPlayerSearch;
    // Sent with sign-up and recovery requests.
    std::string titleId = "JUNCTION";

    // "{environment}_{major}_{minor}_{build}_{revision}_{patch}".
    std::string Version() const;
    std::string AccessType() const;

    // The keys are spelled as the asset spells them, "enviroment" included, so correcting one here
    // alone would break its match. A new member needs a line here, or visitors will not see it.
    template <class V>
    void VisitFields(V& v) {
        v("gameTag", gameTag);
        v("enviroment", enviroment);
        v("major", major);
        v("minor", minor);
        v("build", build);
        v("revision", revision);
        v("patch", patch);
        v("shortCode", shortCode);
        v("accessType", accessType);
        v("testPlayers", testPlayers);
        v("authTestIndex", authTestIndex);
        v("customPlayerAuthentication", customPlayerAuthentication);
        v("customPlayerSearch", customPlayerSearch);
        v("titleId", titleId);
    }
};

// By name in the asset ("PROD", "FRIENDS"); an unknown name is refused.
void from_json(const nlohmann::json& j, OnlineGameConfigurations::Enviroment& value);
// Declared in the same namespace as the struct, where argument-dependent lookup lets
// nlohmann::json find both overloads.
void from_json(const nlohmann::json& j, OnlineGameConfigurations::GameAccessType& value);
