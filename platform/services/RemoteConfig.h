#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Event.h"
#include "platform/Singleton.h"

namespace platform {

// The remote configuration service, answered locally. A fetch for an environment takes its values from
// "<data folder>/RemoteConfig/<environment>.json" when that file exists and reads, else from the shipped
// resource "RemoteConfig/<environment>", and answers in the next frame. Until an answer has come every
// getter gives its default, as a first start without network would. Requests go to the service log
// "remote-config.log".
class RemoteConfig : public Singleton<RemoteConfig> {
public:
    static constexpr const char* kLogFile = "remote-config.log";
    static constexpr const char* kDefaultEnvironment = "production";

    static void SetEnvironmentID(std::string_view environment);
    static void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);
    // Raised with true when a fetch brought values, false when it failed.
    static Event<bool>& FetchCompleted();

    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

protected:
    void Update() override;

private:
    struct Pending {
        int64_t frame = 0;
        std::string environment;
    };
    const nlohmann::json* Value(std::string_view key) const;
    static bool Load(const std::string& environment, nlohmann::json& values);

    std::string environment_ = kDefaultEnvironment;
    nlohmann::json values_ = nlohmann::json::object();
    std::vector<Pending> pending_;
    Event<bool> completed_;
};

}  // namespace platform
