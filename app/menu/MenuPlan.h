#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/menu/MenuConfiguration.h"

// The menu's decisions about pages and navigation, without the engine: what to build where, and what a
// navigation changes.
namespace MenuPlan {

using Registered = std::function<bool(std::string_view key)>;

inline constexpr const char* kMainPage = "MainScreen";
inline constexpr const char* kPortraitCanvas = "DefaultCanvas";
inline constexpr const char* kLandscapeCanvas = "@DefaultCanvas";

// "@" when the landscape layout is in use and the registry holds the landscape copy of the parent.
std::string LandscapePrefix(bool isSteam, std::string_view parentIdentifier, const Registered& registered);

struct ButtonPlan {
    int index = 0;  // position in the configured array, also when earlier ones are skipped
    const MenuConfiguration::ButtonConfiguration* config = nullptr;
    std::string spriteKey;  // page identifier and index
};

struct PagePlan {
    std::string error;       // set when the page cannot be built; nothing else is then meaningful
    std::string hideCanvas;  // the default canvas of the other layout
    std::string parentKey;   // registry key of the element the page goes under
    std::string templatePath;
    std::vector<ButtonPlan> buttons;
    bool ok() const { return error.empty(); }
};

// The page's template, parent and the buttons to create on this platform. templateExists answers for
// resource paths.
PagePlan PlanPage(const MenuConfiguration& config, const std::string& destination, bool isSteam,
                  PlatformInclusions platform, const Registered& registered,
                  const std::function<bool(const std::string&)>& templateExists);

// Where popups go: the default canvas of the layout in use.
std::string PopupCanvas(const MenuConfiguration& config, bool isSteam, const Registered& registered);

struct Navigation {
    std::string destination;  // without its leading "#"
    bool overlay = false;
    bool known = false;  // the configuration has the page
    bool reuse = false;  // the page exists already (left under an overlay): show its child again
    std::string leave;   // the page to remove and destroy afterwards, or empty
};

Navigation PlanGoTo(const MenuConfiguration& config, std::string_view destination,
                    const std::vector<std::string>& activePages, const std::string& lastPage, bool initDone);

// The page GoBack goes to.
std::string GoBackTarget(const std::vector<std::string>& activePages);

}  // namespace MenuPlan
