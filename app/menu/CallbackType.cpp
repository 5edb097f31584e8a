/*
 * Converts callback types and platform flags between enum values and the JSON of configuration
 * files. Callback names are looked up in both directions, platform names only from name to value.
 * An unknown name throws platform::AssetError, so a misspelled entry is reported rather than
 * ignored.
 */
#include "app/menu/CallbackType.h"

#include <array>
#include <string>
#include <utility>
#include "platform/Fields.h"

namespace {

// These spellings are the file format: they are matched exactly, case included, and to_json writes
// them. A new type needs an entry here, a larger array size and a higher upper bound in from_json.
constexpr std::array<std::pair<CallbackType, std::string_view>, 8> kCallbackNames{{
    {CallbackType::None, "None"},
    {CallbackType::Navigation, "Navigation"},
    {CallbackType::Http, "Http"},
    {CallbackType::OpenPopup, "OpenPopup"},
    {CallbackType::ClosePopup, "ClosePopup"},
    {CallbackType::StartTutorial, "StartTutorial"},
    {CallbackType::Quit, "Quit"},
    {CallbackType::Achievements, "Achievements"},
}};

constexpr std::array<std::pair<PlatformInclusions, std::string_view>, 8> kPlatformNames{{
    {PlatformInclusions::NotSetted, "NotSetted"},
    {PlatformInclusions::Steam, "Steam"},
    {PlatformInclusions::PortraitIOs, "PortraitIOs"},
    {PlatformInclusions::LandscapeIOs, "LandscapeIOs"},
    {PlatformInclusions::PortaitAndroid, "PortaitAndroid"},
    {PlatformInclusions::LandscapeAndroid, "LandscapeAndroid"},
    {PlatformInclusions::All, "All"},
    {PlatformInclusions::NotSupported, "NotSupported"},
}};

}  // namespace

std::string_view CallbackTypeName(CallbackType type) {
    for (const auto& [value, name] : kCallbackNames)
        if (value == type) return name;
    // Reached only by a value outside the table; from_json would refuse "?" when reading it back.
    return "?";
}

std::optional<CallbackType> CallbackTypeFromName(std::string_view name) {
    for (const auto& [value, n] : kCallbackNames)
        if (n == name) return value;
    return std::nullopt;
}

void from_json(const nlohmann::json& j, CallbackType& type) {
    if (j.is_string()) {
        const auto found = CallbackTypeFromName(j.get<std::string>());
        if (!found) throw platform::AssetError("unknown callback type '" + j.get<std::string>() + "'");
        type = *found;
        return;
    }
    // An object, an array or null makes get throw nlohmann's own type error, not AssetError.
    const int32_t number = j.get<int32_t>();
    if (number < 0 || number > 7)
        throw platform::AssetError("unknown callback type " + std::to_string(number));
    type = static_cast<CallbackType>(number);
}

void to_json(nlohmann::json& j, CallbackType type) {
    j = std::string(CallbackTypeName(type));
}

void from_json(const nlohmann::json& j, PlatformInclusions& platforms) {
    // A number is taken as the already combined flags.
    if (j.is_number_integer()) {
        platforms = static_cast<PlatformInclusions>(j.get<int32_t>());
        return;
    }
    // Names are joined by OR: ["PortraitIOs", "PortaitAndroid"] gives 2 | 8 = 10. An empty list
    // gives 0, NotSetted, which SharesPlatform matches with nothing. A lone string also works,
    // because nlohmann iterates a scalar as one element.
    int32_t flags = 0;
    for (const auto& entry : j) {
        const std::string name = entry.get<std::string>();
        bool known = false;
        for (const auto& [value, n] : kPlatformNames) {
            if (n == name) {
                flags |= static_cast<int32_t>(value);
                known = true;
            }
        }
        if (!known) throw platform::AssetError("unknown platform '" + name + "'");
    }
    platforms = static_cast<PlatformInclusions>(flags);
}
