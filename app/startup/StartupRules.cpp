/*
 * Turns stored values, device facts and text into start-up decisions. The functions read nothing
 * but their arguments and write nothing, so the caller fetches the inputs and carries out the
 * result. Text that doesn't fit gives an empty result or false.
 */
#include "app/startup/StartupRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace StartupRules {

MemoryCheck PlanMemoryCheck(int32_t storedCheckRam, int systemMemoryMegabytes) {
    MemoryCheck plan;
    if (storedCheckRam != 0) return plan;
    plan.markChecked = true;
    plan.saveBatteryAndDice = systemMemoryMegabytes < kLowMemoryMegabytes;
    return plan;
}

bool NeedsWipe(std::string_view storedNewBackend) {
    return storedNewBackend == "false";
}

std::optional<int32_t> BuildNumber(std::string_view versionText) {
    const size_t b = versionText.find('b');
    if (b == std::string_view::npos) return std::nullopt;
    // A "b" in last place leaves an empty rest, which from_chars reports as invalid.
    std::string_view rest = versionText.substr(b + 1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The number must use up the whole rest: "0.1.0b12" gives 12, while "0.1.0b1x" and a value too
    // big for int32_t give none.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return number;
}

FrameSettings FrameSettingsFor(bool batterySaver) {
    FrameSettings settings;
    settings.frameRate = batterySaver ? 30 : 60;
    settings.vSyncCount = settings.frameRate == 30 ? 2 : 1;
    settings.textureLimit = batterySaver ? 1 : 0;
    return settings;
}

Size StartSize(Size current, const std::vector<Size>& supported, bool desktop) {
    if (desktop) return current;
    Size widest = current;
    for (const Size& size : supported) {
        // Only widths are compared, so of equally wide sizes the first one met stays.
        if (size.width > widest.width) widest = size;
    }
    return widest;
}

Size MenuSize(Size recorded, bool batterySaver) {
    // Whole-number halves: a width of 1125 becomes 562.
    return batterySaver ? Size{recorded.width / 2, recorded.height / 2} : recorded;
}

bool IsWebAddress(std::string_view address) {
    auto startsWith = [&](std::string_view scheme) {
        // Refuses a bare scheme, and keeps std::equal from reading past a shorter address.
        if (address.size() <= scheme.size()) return false;
        return std::equal(scheme.begin(), scheme.end(), address.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace StartupRules
