#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/Readonly.h"
#include "rules/assets/PropsSO.h"

// The decoration of a finished board: up to four props per drawn cell, city props on the central square
// and country props elsewhere, drawn by weight. The draws come from the caller (uniform in 0..n−1), so the
// same board can be decorated differently each time and tests can fix them.
namespace EndPropsPlan {

using Draw = std::function<int(int n)>;

// Slot 0 to 3: bottom right, bottom left, top right, top left.
inline constexpr std::array<const char*, 4> kSlotFolders{"/BottomDx/", "/BottomSx/", "/TopDx/", "/TopSx/"};
inline constexpr const char* kPropsConfigPath = "PropsConfig/MainPropsSO";

struct Prop {
    int i = 0, j = 0;  // inner cell, 0-based
    int slot = 0;
    std::string path;  // resource path of the prop template
    bool operator==(const Prop&) const = default;
};

// "Woods", "Desert" or "Base".
std::string Folder(ZEV::Rules::Expansion expansion);
// The first index whose running sum passes c; -1 when none does.
int Pick(const std::vector<int>& weights, int c);
// The variant drawn from a group: 0 to variantCount − 2, 0 for a count of one or less.
int Variant(int variantCount, const Draw& draw);

std::vector<Prop> PlanProps(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state,
                            const ZEV::Rules::MainPropsSO& config, const Draw& draw);

// Every path PlanProps can give for the configuration, for the content generator's check.
std::vector<std::string> AllPaths(const ZEV::Rules::MainPropsSO& config);

}  // namespace EndPropsPlan
