#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "rules/Enums.h"

enum class ScoreColor { White = 0, Yellow = 1, Red = 2 };
enum class ExpansionGroup { Primary = 0, Secondary = 1, Tertiary = 2 };

// The palette every screen colours itself from, by expansion. Maps are keyed by the enumeration names
// ("Wood", "Village", "Primary"). Callers expect every key they ask for: a missing one is an authoring fault,
// logged once per lookup and drawn magenta so that it shows.
struct ColorMap {
    static constexpr const char* kAssetType = "ColorMap";
    using Colors = std::map<std::string, platform::Color>;

    Colors expansionBaseColor;
    Colors expansionSecondaryColor;
    std::map<std::string, Colors> specialContentColors;
    std::map<std::string, Colors> expansionUiColor;  // the None entry's keys are the valid keys
    Colors scoreColors;
    std::map<std::string, Colors> expansionGroupColors;
    std::map<std::string, std::vector<platform::Color>> networkColors;

    template <class V>
    void VisitFields(V& v) {
        v("expansionBaseColor", expansionBaseColor);
        v("expansionSecondaryColor", expansionSecondaryColor);
        v("specialContentColors", specialContentColors);
        v("expansionUiColor", expansionUiColor);
        v("scoreColors", scoreColors);
        v("expansionGroupColors", expansionGroupColors);
        v("networkColors", networkColors);
    }

    static constexpr platform::Color kMissing{1, 0, 1, 1};

    platform::Color BaseColor(ZEV::Rules::Expansion e) const;
    platform::Color SecondaryColor(ZEV::Rules::Expansion e) const;
    platform::Color SpecialContentColor(ZEV::Rules::Expansion e,
                                        ZEV::Rules::CellSpecialContent content) const;
    platform::Color UiColor(ZEV::Rules::Expansion e, std::string_view key) const;
    platform::Color Score(ScoreColor which) const;
    platform::Color GroupColor(ZEV::Rules::Expansion e, ExpansionGroup group) const;
    // Network n of the expansion; past the last colour, the last one.
    platform::Color NetworkColor(ZEV::Rules::Expansion e, int network) const;
    bool HasUiColor(ZEV::Rules::Expansion e, std::string_view key) const;
};

std::string ExpansionGroupName(ExpansionGroup group);
std::string ScoreColorName(ScoreColor color);
