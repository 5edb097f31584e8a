/*
 * Finds mistakes in a menu configuration before they show up as pages that can't be built.
 * ValidateMenuConfiguration first gathers the elements of the scene and of the page templates,
 * then checks every page against them and returns the problems as texts; an empty list means none
 * were found. What exists is asked through a MenuCatalog, so the checks themselves don't depend on
 * loaded resources. ResourceCatalog supplies the real one, with TemplateElementKeys reading the
 * templates.
 */
#include "app/menu/MenuValidation.h"

#include <map>

#include "app/ShellHooks.h"
#include "app/menu/MenuElementIndex.h"
#include "app/menu/MenuHelper.h"
#include "app/startup/StartupRules.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace {

using Page = MenuConfiguration::PageConfiguration;

// Holds references to the configuration and the catalog, so it must not outlive the call that made
// it.
struct Checker {
    const MenuConfiguration& config;
    const MenuCatalog& catalog;
    std::vector<std::string> problems;
    std::set<std::string> allElements;  // of the scene and of every page template, and the pages themselves

    void Problem(const std::string& page, const std::string& field, const std::string& what) {
        problems.push_back("page '" + page + "': " + field + ": " + what);
    }

    // Each template is read once: the elements are collected first, then every page is checked.
    std::map<std::string, std::optional<std::vector<std::string>>> read;

    // A missing template is remembered as well, so it is looked up once however many pages name
    // it. An empty path gives none without asking the catalog.
    std::optional<std::vector<std::string>> Elements(const std::string& path) {
        if (path.empty()) return std::nullopt;
        auto it = read.find(path);
        if (it == read.end()) it = read.emplace(path, catalog.templateElements(path)).first;
        return it->second;
    }

    void Template(const std::string& page, const std::string& field, const std::string& path) {
        if (path.empty()) {
            Problem(page, field, "no template given");
        } else if (!Elements(path)) {
            Problem(page, field, "template '" + path + "' is missing");
        }
    }

    void Text(const std::string& page, const std::string& field, const std::string& key) {
        // An empty key passes, since popup texts may be left out. Where a text is required, as for
        // a button label, the caller tests for empty itself.
        if (!key.empty() && !catalog.hasText(key)) Problem(page, field, "no text for key '" + key + "'");
    }

    void Callback(const std::string& page, const std::string& field,
                  const MenuConfiguration::StringCallback& cb) {
        if (cb.callbackType == CallbackType::Navigation) {
            std::string target = cb.callbackParameter;
            // Strips the leading "#" signs as PlanGoTo does, so "#Achievements" is looked up as
            // "Achievements". A parameter of only "#" signs becomes empty. The message keeps the
            // text as configured, which makes it easy to find.
            target.erase(0, target.find_first_not_of('#') == std::string::npos
                                ? target.size()
                                : target.find_first_not_of('#'));
            if (!config.Find(target)) Problem(page, field, "unknown page '" + cb.callbackParameter + "'");
        } else if (cb.callbackType == CallbackType::Http &&
                   !StartupRules::IsWebAddress(cb.callbackParameter)) {
            Problem(page, field, "'" + cb.callbackParameter + "' is not an http or https address");
        }
    }

    void CollectElements() {
        // Must be complete before the first CheckPage: a page's parent may lie inside the template
        // of a page that comes later in the map.
        allElements = catalog.sceneElements;
        for (const auto& [id, page] : config.setup) {
            allElements.insert(id);
            for (const std::string* path : {&page.defaultPrefabAsString, &page.landscapePrefabAsString}) {
                if (auto elements = Elements(*path)) allElements.insert(elements->begin(), elements->end());
            }
        }
    }

    void CheckPage(const std::string& id, const Page& page) {
        Template(id, "defaultPrefabAsString", page.defaultPrefabAsString);
        if (!page.landscapePrefabAsString.empty())
            Template(id, "landscapePrefabAsString", page.landscapePrefabAsString);
        // The copy with "@" is enough on its own, for a parent that exists only in the landscape
        // layout.
        if (!allElements.contains(page.parentIdentifier) &&
            !allElements.contains("@" + page.parentIdentifier))
            Problem(id, "parentIdentifier", "unknown element '" + page.parentIdentifier + "'");

        // Narrower than allElements: a button or a disabled child must be in the scene, be the
        // page itself or be in one of the page's own templates. An element in another page's
        // template does not count.
        std::set<std::string> own = catalog.sceneElements;
        own.insert(id);
        for (const std::string* path : {&page.defaultPrefabAsString, &page.landscapePrefabAsString}) {
            if (auto elements = Elements(*path)) own.insert(elements->begin(), elements->end());
        }
        const auto known = [&own](const std::string& element) {
            // With kAnyElement among the page's elements, its template could not be inspected, so
            // any name is accepted instead of reporting false problems.
            return own.contains(element) || own.contains(MenuCatalog::kAnyElement);
        };
        if (!page.disabledChildWhileBackground.empty() && !known(page.disabledChildWhileBackground))
            Problem(id, "disabledChildWhileBackground",
                    "unknown element '" + page.disabledChildWhileBackground + "'");
        Callback(id, "androidCancelCallback", page.androidCancelCallback);

        const auto& buttons = page.navConf.buttonsConfig;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& button = buttons[i];
            // The position goes into the field name, as in "navConf.buttonsConfig[2].buttonLabel".
            // Disabled buttons and those for other platforms are checked too.
            const std::string field = "navConf.buttonsConfig[" + std::to_string(i) + "].";
            Template(id, field + "buttonPrefabAsString", button.buttonPrefabAsString);
            if (!known(button.parentIdentifier))
                Problem(id, field + "parentIdentifier", "unknown element '" + button.parentIdentifier + "'");
            // This marker leaves the template's own text in place, so there is no key to look up.
            if (button.buttonLabel != MenuConfiguration::kKeepTemplateText) {
                if (button.buttonLabel.empty()) {
                    Problem(id, field + "buttonLabel", "no label key");
                } else {
                    Text(id, field + "buttonLabel", button.buttonLabel);
                }
            }
            Callback(id, field + "navigationCallback", button.navigationCallback);
            const auto& popup = button.popupCallback;
            // Without a template the button has no popup, and its popup texts are not checked.
            if (!popup.callbackParameterAsString.empty()) {
                Template(id, field + "popupCallback.callbackParameterAsString",
                         popup.callbackParameterAsString);
                Text(id, field + "popupCallback.setup.title", popup.setup.title);
                Text(id, field + "popupCallback.setup.description", popup.setup.description);
                Text(id, field + "popupCallback.setup.confirm", popup.setup.confirm);
                Text(id, field + "popupCallback.setup.cancel", popup.setup.cancel);
            }
        }
    }
};

}  // namespace

std::vector<std::string> ValidateMenuConfiguration(const MenuConfiguration& config,
                                                   const MenuCatalog& catalog) {
    Checker checker{config, catalog, {}, {}};
    for (const std::string& page : kRequiredPages) {
        // A missing required page is reported and the check goes on, so one run lists as many
        // problems as it can.
        if (!config.Find(page)) checker.Problem(page, "setup", "the page is missing");
    }
    checker.CollectElements();
    for (const auto& [id, page] : config.setup) checker.CheckPage(id, page);
    return checker.problems;
}

MenuCatalog ResourceCatalog(std::set<std::string> sceneElements) {
    MenuCatalog catalog;
    catalog.sceneElements = std::move(sceneElements);
    catalog.templateElements = TemplateElementKeys;
    catalog.hasText = [](const std::string& key) { return Shell::HasText(key); };
    return catalog;
}

namespace {

// Component types a template names that this program has not registered (a screen of a module it does
// not link, as in the shell's own tests).
bool NamesUnregisteredTypes(const nlohmann::json& node) {
    // Walks the tree depth first and stops at the first unregistered type. The same function
    // handles the file's outer object, through "root", and the nodes below it, through "children".
    // Parts with an unexpected shape are skipped, not reported.
    if (!node.is_object()) return false;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const auto& component : *components) {
            const auto type = component.find("type");
            if (type != component.end() && type->is_string() &&
                !platform::ComponentRegistry::Find(type->get<std::string>()))
                return true;
        }
    }
    if (auto root = node.find("root"); root != node.end() && NamesUnregisteredTypes(*root)) return true;
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const auto& child : *children)
            if (NamesUnregisteredTypes(child)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<std::string>> TemplateElementKeys(const std::string& path) {
    {
        // Checked before loading, which would report the unknown types as a broken template.
        // Parsed from memory: a stream parse of the large page templates doubled the start-up time.
        const std::optional<std::string> text =
            platform::Files::ReadAllText(platform::Resources::Root() / (path + ".json"));
        if (text) {
            // The last argument turns exceptions off: malformed text gives a discarded value and
            // falls through to the normal load, as an unreadable file does.
            const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
            if (!json.is_discarded() && NamesUnregisteredTypes(json))
                return std::vector<std::string>{MenuCatalog::kAnyElement};
        }
    }
    platform::GameObject* root = platform::Resources::Load<platform::GameObject>(path);
    // None, unlike an empty list, means the template is missing; Template reports it as such.
    if (!root) return std::nullopt;
    MenuHelper::Registry registry;
    // The keys are taken from a registry filled by MenuHelper, so they have the form it gives
    // them, not the raw identifiers.
    MenuHelper::Register(registry, root->GetComponentsInChildren<MenuElementIndex>(true));
    std::vector<std::string> keys;
    for (const auto& [key, element] : registry) keys.push_back(key);
    return keys;
}
