#pragma once

#include <cstdint>
#include <string>

// The device as the backend knows it.
class Device {
public:
    enum class DeviceType : int32_t { iOS = 0, Android = 1, Other = 2 };

    static DeviceType Type() { return DeviceType::Android; }
    // Random per install, drawn at the first call and kept in the encrypted settings.
    static std::string Id();

    static constexpr bool ANDROID = true;
    static constexpr bool IOS = false;
    static constexpr bool OTHER = false;

    static constexpr const char* kIdKey = "DeviceId";
};
