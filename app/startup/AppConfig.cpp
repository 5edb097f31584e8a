/*
 * Finds the build configuration and reads players from JSON. The first Instance call searches the
 * resources and keeps the outcome in one function-local cache, which later calls share until
 * Forget replaces it with an empty one. DeveloperPagesEnabled asks for its own asset on each call
 * and does not use that cache.
 */
#include "app/startup/AppConfig.h"

#include "app/AppLog.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

namespace {

struct Held {
    bool looked = false;
    std::shared_ptr<const AppConfig> config;
};

Held& Cache() {
    static Held held;
    return held;
}

}  // namespace

std::shared_ptr<const AppConfig> AppConfig::Instance() {
    Held& held = Cache();
    if (held.looked) return held.config;
    // Set before the search, so a failed lookup is remembered too: later calls return null without
    // searching or warning again.
    held.looked = true;
    auto found = platform::Resources::LoadAll<AppConfig>("");
    if (found.empty()) {
        AppLog::Warning("AppConfig - Could not find any AppConfig in the resources folder.");
        return nullptr;
    }
    if (found.size() > 1)
        AppLog::Warning("AppConfig - Multiple instances of the AppConfig found in the resources folder.");
    held.config = found.front();
    return held.config;
}

void AppConfig::Forget() {
    Cache() = Held{};
}

bool DebugConfig::DeveloperPagesEnabled() {
    const auto config = platform::Resources::Load<DebugConfig>(kPath);
    return config && config->developerPages;
}

void from_json(const nlohmann::json& j, PlayerInstance& player) {
    player.playerName = j.value("playerName", player.playerName);
    if (j.contains("playerType")) {
        const auto type = ZEV::Rules::EnumFromName<PlayerType>(j.at("playerType").get<std::string>());
        // The throw comes after playerName has been written, so a caller that catches it holds a
        // half-read player.
        if (!type) throw nlohmann::json::other_error::create(501, "unknown playerType", &j);
        player.playerType = *type;
    }
    player.avatarIndex = j.value("avatarIndex", player.avatarIndex);
    player.playerScore = j.value("playerScore", player.playerScore);
}
