#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

// The action of a menu button, a popup answer or the back key.
enum class CallbackType : int32_t {
    None = 0,
    Navigation = 1,
    Http = 2,
    OpenPopup = 3,
    ClosePopup = 4,
    StartTutorial = 5,
    Quit = 6,
    Achievements = 7,
};

// The platforms on which a button exists (flags).
enum class PlatformInclusions : int32_t {
    NotSetted = 0,
    Steam = 1,
    PortraitIOs = 2,
    LandscapeIOs = 4,
    PortaitAndroid = 8,
    LandscapeAndroid = 16,
    All = 31,
    NotSupported = 32,
};

constexpr PlatformInclusions operator|(PlatformInclusions a, PlatformInclusions b) {
    return static_cast<PlatformInclusions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool SharesPlatform(PlatformInclusions a, PlatformInclusions b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

std::string_view CallbackTypeName(CallbackType type);
std::optional<CallbackType> CallbackTypeFromName(std::string_view name);

// In configuration files a callback type is written by name ("Navigation") or number; anything else is
// refused. Platforms are a number or a list of names (["PortraitIOs", "PortaitAndroid"]).
void from_json(const nlohmann::json& j, CallbackType& type);
void to_json(nlohmann::json& j, CallbackType type);
void from_json(const nlohmann::json& j, PlatformInclusions& platforms);
