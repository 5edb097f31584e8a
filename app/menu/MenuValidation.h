#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/menu/MenuConfiguration.h"

// Checks a menu configuration against what exists: the menu scene's elements, the templates and the text
// keys. Each problem names the page and the field.
struct MenuCatalog {
    std::set<std::string> sceneElements;  // registry keys of the menu scene ("@" for the landscape copies)
    // The element identifiers inside a template, or none when the template is missing. kAnyElement among
    // them: the template cannot be read here (a screen of a module this program does not link), so any
    // element a page names in it is taken as present.
    static constexpr const char* kAnyElement = "*";
    std::function<std::optional<std::vector<std::string>>(const std::string& path)> templateElements;
    std::function<bool(const std::string& key)> hasText;
};

std::vector<std::string> ValidateMenuConfiguration(const MenuConfiguration& config,
                                                   const MenuCatalog& catalog);

// The pages other screens look up; a configuration without them is refused.
inline const std::vector<std::string> kRequiredPages{"MainScreen", "CustomGames", "ScoreAttack"};

// A catalog over the loaded resources: templates by resource path, elements from their MenuElementIndex
// components, texts through the shell's table.
MenuCatalog ResourceCatalog(std::set<std::string> sceneElements);
// The registry keys of the elements in a template (a scene's or a page's), none when it is missing.
std::optional<std::vector<std::string>> TemplateElementKeys(const std::string& path);
