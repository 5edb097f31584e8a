/*
 * Answers colour requests by turning enumeration values into names and looking those up in the
 * palette's tables. Tables split by expansion are read in two steps, Inner for the expansion and
 * Lookup for the key within it; flat ones need Lookup alone. Failures are logged and give
 * kMissing, so callers always receive a colour. Network colours are the exception in form, being a
 * list picked by index.
 */
#include "app/ColorMap.h"

#include "platform/Debug.h"
#include "rules/EnumNames.h"

using ZEV::Rules::EnumName;
using ZEV::Rules::Expansion;

namespace {

platform::Color Lookup(const ColorMap::Colors& colors, const std::string& key, std::string_view table) {
    if (auto it = colors.find(key); it != colors.end()) return it->second;
    platform::Debug::LogError("ColorMap: no colour '" + key + "' in " + std::string(table));
    return ColorMap::kMissing;
}

// Returns a reference, so the fallback is a static empty table that outlives the call. A missing
// expansion therefore logs twice: here, and again when Lookup fails on the empty table.
const ColorMap::Colors& Inner(const std::map<std::string, ColorMap::Colors>& table, Expansion e,
                              std::string_view name) {
    static const ColorMap::Colors none;
    if (auto it = table.find(EnumName(e)); it != table.end()) return it->second;
    platform::Debug::LogError("ColorMap: no " + EnumName(e) + " entry in " + std::string(name));
    return none;
}

}  // namespace

// The names must equal the palette's keys exactly. The return after the switch serves values
// outside the enumeration, such as a cast 7, which count as Primary.
std::string ExpansionGroupName(ExpansionGroup group) {
    switch (group) {
        case ExpansionGroup::Primary:
            return "Primary";
        case ExpansionGroup::Secondary:
            return "Secondary";
        case ExpansionGroup::Tertiary:
            return "Tertiary";
    }
    return "Primary";
}

std::string ScoreColorName(ScoreColor color) {
    switch (color) {
        case ScoreColor::White:
            return "White";
        case ScoreColor::Yellow:
            return "Yellow";
        case ScoreColor::Red:
            return "Red";
    }
    // Reached only by a value outside the enumeration, which is treated as White.
    return "White";
}

platform::Color ColorMap::BaseColor(Expansion e) const {
    return Lookup(expansionBaseColor, EnumName(e), "expansionBaseColor");
}

platform::Color ColorMap::SecondaryColor(Expansion e) const {
    return Lookup(expansionSecondaryColor, EnumName(e), "expansionSecondaryColor");
}

platform::Color ColorMap::SpecialContentColor(Expansion e, ZEV::Rules::CellSpecialContent content) const {
    return Lookup(Inner(specialContentColors, e, "specialContentColors"), EnumName(content),
                  "specialContentColors of " + EnumName(e));
}

platform::Color ColorMap::UiColor(Expansion e, std::string_view key) const {
    return Lookup(Inner(expansionUiColor, e, "expansionUiColor"), std::string(key),
                  "expansionUiColor of " + EnumName(e));
}

// A quiet test: unlike UiColor it logs nothing, and an expansion without an entry is simply false.
bool ColorMap::HasUiColor(Expansion e, std::string_view key) const {
    auto it = expansionUiColor.find(EnumName(e));
    return it != expansionUiColor.end() && it->second.contains(std::string(key));
}

platform::Color ColorMap::Score(ScoreColor which) const {
    return Lookup(scoreColors, ScoreColorName(which), "scoreColors");
}

platform::Color ColorMap::GroupColor(Expansion e, ExpansionGroup group) const {
    return Lookup(Inner(expansionGroupColors, e, "expansionGroupColors"), ExpansionGroupName(group),
                  "expansionGroupColors of " + EnumName(e));
}

platform::Color ColorMap::NetworkColor(Expansion e, int network) const {
    auto it = networkColors.find(EnumName(e));
    // The empty list is caught here because size() - 1 below would wrap round to a huge index.
    if (it == networkColors.end() || it->second.empty()) {
        platform::Debug::LogError("ColorMap: no network colours for " + EnumName(e));
        return kMissing;
    }
    const auto& list = it->second;
    // Must come before the cast to size_t, where -1 would turn into a huge number and pick the
    // last colour instead of the first. With three colours, network -1 gives index 0, 1 gives 1
    // and 5 gives 2.
    if (network < 0) network = 0;
    return list[std::min<size_t>(static_cast<size_t>(network), list.size() - 1)];
}
