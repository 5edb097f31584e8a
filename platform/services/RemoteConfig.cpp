/*
 * Serves configuration values from JSON files as if they had been fetched. FetchConfigs queues the
 * environment with the current frame; a later Update loads its values, replaces the held set on
 * success and raises the completion event either way. The getters look only at the held set, so a
 * changed environment shows no effect until a fetch for it has been answered.
 */
#include "platform/services/RemoteConfig.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"
#include "platform/Time.h"
#include "platform/services/ServiceLog.h"

namespace platform {

namespace {

// Environment names become file names.
bool SafeName(std::string_view name) {
    // Dots and slashes are refused, so a name cannot lead out of the RemoteConfig folder:
    // "production" passes, "../x" does not.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

std::optional<nlohmann::json> ParseObject(const std::string& text, const std::string& where) {
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debug::LogWarning("RemoteConfig: " + where + " is not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

void RemoteConfig::SetEnvironmentID(std::string_view environment) {
    ServiceLog::Append(kLogFile, "SetEnvironmentID " + std::string(environment));
    Instance()->environment_ = std::string(environment);
}

void RemoteConfig::FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
    RemoteConfig* self = Instance();
    ServiceLog::Append(kLogFile, "FetchConfigs " + self->environment_ + " " + userAttributes.dump() + " " +
                                     appAttributes.dump());
    // The environment is copied into the request, so a later SetEnvironmentID does not redirect a
    // fetch already queued. The attributes are only logged and do not affect the values.
    self->pending_.push_back({Time::frameCount(), self->environment_});
}

Event<bool>& RemoteConfig::FetchCompleted() {
    return Instance()->completed_;
}

// Writes to values only when it returns true. A local file that cannot be read or is not a JSON
// object does not end the search; the shipped resource is tried next.
bool RemoteConfig::Load(const std::string& environment, nlohmann::json& values) {
    if (!SafeName(environment)) {
        Debug::LogError("RemoteConfig: no such environment '" + environment + "'");
        return false;
    }
    const auto local = Application::persistentDataPath() / "RemoteConfig" / (environment + ".json");
    if (Files::Exists(local)) {
        if (auto text = Files::ReadAllText(local)) {
            if (auto parsed = ParseObject(*text, local.string())) {
                values = std::move(*parsed);
                return true;
            }
        }
    }
    if (auto shipped = Resources::Load<TextAsset>("RemoteConfig/" + environment)) {
        if (auto parsed = ParseObject(shipped->text, "RemoteConfig/" + environment)) {
            values = std::move(*parsed);
            return true;
        }
    }
    Debug::LogError("RemoteConfig: no values for the environment '" + environment + "'");
    return false;
}

void RemoteConfig::Update() {
    const int64_t frame = Time::frameCount();
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.frame >= frame) return false;
        due.push_back(p);
        return true;
    });
    // Works on a separate list because a listener may call FetchConfigs, which adds to pending_.
    for (const Pending& p : due) {
        nlohmann::json values;
        const bool ok = Load(p.environment, values);
        // A success replaces the whole set, so keys absent from the new values are gone; a failure
        // keeps the earlier values. This precedes the event so that listeners read the new ones.
        if (ok) values_ = std::move(values);
        ServiceLog::Append(kLogFile, std::string(ok ? "answered " : "failed ") + p.environment);
        completed_.Invoke(ok);
    }
}

// The pointer leads into values_ and holds only until the next successful fetch, so the getters
// copy from it at once.
const nlohmann::json* RemoteConfig::Value(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

// A key whose value is null or of another type still counts as present, although a getter may give
// its default for it.
bool RemoteConfig::HasKey(std::string_view key) {
    return Instance()->Value(key) != nullptr;
}

// Takes whole numbers only: a stored 3 gives 3, while 3.0 or "3" gives the default.
int32_t RemoteConfig::GetInt(std::string_view key, int32_t defaultValue) {
    const auto* value = Instance()->Value(key);
    return value && value->is_number_integer() ? value->get<int32_t>() : defaultValue;
}

// Takes either kind of number, so a stored 3 gives 3.0f.
float RemoteConfig::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = Instance()->Value(key);
    return value && value->is_number() ? value->get<float>() : defaultValue;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    const auto* value = Instance()->Value(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = Instance()->Value(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

}  // namespace platform
