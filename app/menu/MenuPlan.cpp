/*
 * Turns the menu configuration and the current navigation state into plain plans, without creating
 * or changing any page. PlanGoTo decides what a navigation shows and leaves, and PlanPage decides
 * what to build, asking its callbacks whether elements and templates exist. The first check that
 * fails ends PlanPage with an error text.
 */
#include "app/menu/MenuPlan.h"

#include <algorithm>

namespace MenuPlan {

std::string LandscapePrefix(bool isSteam, std::string_view parentIdentifier, const Registered& registered) {
    // The fallback is the unprefixed parent: in landscape, "Menu" becomes "@Menu" only if that key
    // is registered.
    return isSteam && registered("@" + std::string(parentIdentifier)) ? "@" : "";
}

PagePlan PlanPage(const MenuConfiguration& config, const std::string& destination, bool isSteam,
                  PlatformInclusions platform, const Registered& registered,
                  const std::function<bool(const std::string&)>& templateExists) {
    PagePlan plan;
    const auto* page = config.Find(destination);
    if (!page) {
        plan.error = "page '" + destination + "' is not in the menu configuration";
        return plan;
    }
    plan.hideCanvas = isSteam ? kPortraitCanvas : kLandscapeCanvas;
    if (!registered(plan.hideCanvas)) {
        plan.error = "page '" + destination + "': the menu scene has no '" + plan.hideCanvas + "'";
        return plan;
    }
    plan.parentKey = LandscapePrefix(isSteam, page->parentIdentifier, registered) + page->parentIdentifier;
    if (!registered(plan.parentKey)) {
        plan.error =
            "page '" + destination + "': parentIdentifier '" + plan.parentKey + "' is not in the menu scene";
        return plan;
    }
    // A landscape template is optional; without one the default template serves both layouts.
    plan.templatePath = isSteam && !page->landscapePrefabAsString.empty() ? page->landscapePrefabAsString
                                                                          : page->defaultPrefabAsString;
    if (!templateExists(plan.templatePath)) {
        plan.error = "page '" + destination + "': template '" + plan.templatePath + "' is missing";
        return plan;
    }
    const auto& buttons = page->navConf.buttonsConfig;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& button = buttons[i];
        if (!button.isEnabled || !SharesPlatform(platform, button.platformIncluded)) continue;
        // Keeps the configured index, so skipped buttons don't shift later keys: if button 1 of
        // "Shop" is skipped, the next is still "Shop2". The pointer refers into config, which must
        // outlive the plan.
        plan.buttons.push_back({static_cast<int>(i), &button, destination + std::to_string(i)});
    }
    return plan;
}

std::string PopupCanvas(const MenuConfiguration& config, bool isSteam, const Registered& registered) {
    const auto* main = config.Find(kMainPage);
    const std::string parent = main ? main->parentIdentifier : "";
    return LandscapePrefix(isSteam, parent, registered).empty() ? kPortraitCanvas : kLandscapeCanvas;
}

Navigation PlanGoTo(const MenuConfiguration& config, std::string_view destination,
                    const std::vector<std::string>& activePages, const std::string& lastPage, bool initDone) {
    Navigation plan;
    plan.overlay = destination.find('#') != std::string_view::npos;
    // "#Achievements" becomes "Achievements" as an overlay. A destination of only "#" signs
    // becomes empty rather than running past its end.
    if (plan.overlay)
        destination.remove_prefix(std::min(destination.find_first_not_of('#'), destination.size()));
    plan.destination = std::string(destination);
    plan.known = config.Find(plan.destination) != nullptr;
    plan.reuse = std::find(activePages.begin(), activePages.end(), plan.destination) != activePages.end();
    // Going to the page already shown keeps it.
    if (initDone && !plan.overlay && lastPage != plan.destination) plan.leave = lastPage;
    return plan;
}

std::string GoBackTarget(const std::vector<std::string>& activePages) {
    // The last entry is the page in view, so the one before it is the target; with one page or
    // none, the main page is.
    return activePages.size() > 1 ? activePages[activePages.size() - 2] : kMainPage;
}

}  // namespace MenuPlan
