/*
 * Converts the configuration's enums between names and values and composes the version text. Both
 * directions share the same name tables, so a name written by Version or AccessType is one that
 * from_json accepts.
 */
#include "backend/OnlineGameConfigurations.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace {

// Indexed by enum value: the order and length here must match the enum in the header.
constexpr std::array<std::string_view, 4> kEnviroments = {"DEV", "ALPHA", "BETA", "PROD"};
constexpr std::array<std::string_view, 3> kAccessTypes = {"PUBLIC", "PRIVATE", "FRIENDS"};

// The match is exact and case-sensitive, and the index found becomes the enum value: "BETA" gives
// 2. Numbers and other JSON types throw, as unknown names do.
template <class E, size_t N>
E ByName(const nlohmann::json& j, const std::array<std::string_view, N>& names, const char* what) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<E>(i);
    }
    throw std::invalid_argument(std::string("unknown ") + what + " " + j.dump());
}

}  // namespace

// PROD with the numbers 1 to 5 gives "PROD_1_2_3_4_5".
std::string OnlineGameConfigurations::Version() const {
    return std::string(kEnviroments[static_cast<size_t>(enviroment)]) + "_" + std::to_string(major) + "_" +
           std::to_string(minor) + "_" + std::to_string(build) + "_" + std::to_string(revision) + "_" +
           std::to_string(patch);
}

std::string OnlineGameConfigurations::AccessType() const {
    return std::string(kAccessTypes[static_cast<size_t>(accessType)]);
}

void from_json(const nlohmann::json& j, OnlineGameConfigurations::Enviroment& value) {
    value = ByName<OnlineGameConfigurations::Enviroment>(j, kEnviroments, "environment");
}

void from_json(const nlohmann::json& j, OnlineGameConfigurations::GameAccessType& value) {
    value = ByName<OnlineGameConfigurations::GameAccessType>(j, kAccessTypes, "access type");
}
