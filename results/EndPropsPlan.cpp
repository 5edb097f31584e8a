/*
 * Plans the decoration of a finished board as a list of template paths with their cells and corner
 * slots, creating no objects itself. PlanProps walks the 7 by 7 inner cells and picks by weight
 * how many props a cell gets and from which groups, then gives each prop a free corner. The picks
 * go through the caller's draw function, so the order of the calls decides what a fixed sequence
 * of draws produces. AllPaths builds the same path strings without drawing, so the two must change
 * together.
 */
#include "results/EndPropsPlan.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace EndPropsPlan {

using ZEV::Rules::Expansion;
using ZEV::Rules::FaceType;
using ZEV::Rules::PropsSO;

std::string Folder(Expansion expansion) {
    switch (expansion) {
        case Expansion::Wood:
            return "Woods";
        case Expansion::Desert:
            return "Desert";
        case Expansion::None:
        case Expansion::Classic:
            break;
    }
    return "Base";
}

// With weights 2, 0 and 3, a c of 0 or 1 gives index 0, 2 to 4 gives index 2, and 5 gives -1. An
// entry of weight zero is never picked, because it does not raise the sum.
int Pick(const std::vector<int>& weights, int c) {
    int sum = 0;
    for (size_t k = 0; k < weights.size(); ++k) {
        sum += weights[k];
        if (c < sum) return static_cast<int>(k);
    }
    return -1;
}

// A count of 4 draws from 0 to 2. A count of one or less makes no draw at all, which matters to a
// caller that feeds a fixed sequence.
int Variant(int variantCount, const Draw& draw) {
    return variantCount <= 1 ? 0 : draw(variantCount - 1);
}

namespace {

// The central three by three of the 0-based grid.
bool IsCity(int i, int j) {
    return i >= 2 && i <= 4 && j >= 2 && j <= 4;
}

std::vector<int> GroupWeights(const std::vector<PropsSO::PropsGroup>& groups) {
    std::vector<int> weights;
    for (const auto& g : groups) weights.push_back(g.weigth);
    return weights;
}

}  // namespace

std::vector<Prop> PlanProps(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state,
                            const ZEV::Rules::MainPropsSO& config, const Draw& draw) {
    std::vector<Prop> props;
    const PropsSO* set = config.Find(state.MatchStateConfig().availableExpansion);
    if (!set) return props;
    const std::string folder = Folder(state.MatchStateConfig().availableExpansion);
    const std::vector<int> centerCounts(set->centerWeights.begin(), set->centerWeights.end());
    const std::vector<int> outerCounts(set->outerWeigths.begin(), set->outerWeigths.end());
    const std::vector<int> centerGroups = GroupWeights(set->centerPropsGroups);
    const std::vector<int> outerGroups = GroupWeights(set->outerPropsGroups);
    const auto cells = state.Board().GetAllInnerCellReadOnly();
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const FaceType type = cells[static_cast<size_t>(i)][static_cast<size_t>(j)].Type();
            if (type == FaceType::Empty || type == FaceType::Mountain) continue;
            const bool city = IsCity(i, j);
            const auto& counts = city ? centerCounts : outerCounts;
            const auto& groupWeights = city ? centerGroups : outerGroups;
            const auto& groups = city ? set->centerPropsGroups : set->outerPropsGroups;
            const int countSum = std::accumulate(counts.begin(), counts.end(), 0);
            const int groupSum = std::accumulate(groupWeights.begin(), groupWeights.end(), 0);
            // Nothing to draw from: no count can be picked, or no group.
            if (countSum <= 0 || groupSum <= 0 || groups.empty()) continue;
            // The picked index is itself the number of props, so the first weight is the chance of
            // leaving the cell bare. The cap of 4 matches the four slots; a fifth prop would find
            // the free list empty.
            const int n = std::min(Pick(counts, draw(countSum)), 4);
            if (n <= 0) continue;
            std::vector<std::string> names;
            for (int k = 0; k < n; ++k) {
                int g = Pick(groupWeights, draw(groupSum));
                if (g < 0) g = 0;
                const auto& group = groups[static_cast<size_t>(g)];
                names.push_back(group.baseName + std::to_string(Variant(group.variantCount, draw)));
            }
            // Slots are taken without replacement, so two props of one cell never share a corner.
            // All names are drawn before the first slot is.
            std::vector<int> free{0, 1, 2, 3};
            for (const std::string& name : names) {
                const int pick = draw(static_cast<int>(free.size()));
                // The clamp keeps the index inside the shrinking list even if the draw function
                // returns a number out of range.
                const int slot =
                    free[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(free.size()) - 1))];
                free.erase(std::find(free.begin(), free.end(), slot));
                props.push_back({i, j, slot,
                                 "Props/" + folder + kSlotFolders[static_cast<size_t>(slot)] +
                                     (city ? "PropCity_" : "PropCountry_") + name});
            }
        }
    return props;
}

std::vector<std::string> AllPaths(const ZEV::Rules::MainPropsSO& config) {
    // Expansions None and Classic share the folder "Base", so the same path can come up twice; the
    // set keeps one copy and also sorts the result.
    std::set<std::string> paths;
    for (const auto& [expansion, set] : config.propsDict) {
        const std::string folder = Folder(expansion);
        for (bool city : {true, false})
            for (const auto& group : city ? set.centerPropsGroups : set.outerPropsGroups)
                for (int v = 0; v < std::max(1, group.variantCount - 1); ++v)
                    for (const char* slot : kSlotFolders)
                        paths.insert("Props/" + folder + slot + (city ? "PropCity_" : "PropCountry_") +
                                     group.baseName + std::to_string(v));
    }
    return {paths.begin(), paths.end()};
}

}  // namespace EndPropsPlan
