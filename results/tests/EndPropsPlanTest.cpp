/*
 * Checks how props are chosen for the finished board: which cells get them, how weights, variants
 * and corner slots are drawn, and which asset paths result. PlanProps takes its random numbers
 * through a Draw function, so the tests pass in fixed or repeatable ones and can name the exact
 * outcome. The last test uses the shipped configuration to compare drawn paths with the full list.
 */
#include "results/EndPropsPlan.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "results/tests/ResultsTestSupport.h"

namespace {

using namespace ResultsTest;
using namespace EndPropsPlan;
using ZEV::Rules::MainPropsSO;
using ZEV::Rules::PropsSO;

// Centre and outer cells get the same weights and groups, so the outcome does not depend on which
// of the two a cell counts as. The index of a weight is the number of props it stands for: {0, 1,
// 0, 0, 0} always gives one.
MainPropsSO OneSet(Expansion e, std::vector<int32_t> weights, std::vector<PropsSO::PropsGroup> groups) {
    PropsSO set;
    set.centerWeights = set.outerWeigths = std::move(weights);
    set.centerPropsGroups = set.outerPropsGroups = std::move(groups);
    return {"", {{e, set}}};
}

// Draws that always give the same answer, clamped below n.
Draw Always(int value) {
    return [value](int n) { return std::min(value, n - 1); };
}

TEST(EndPropsPlan, OnlyDrawnCellsAndOnlyWithSomethingToDraw) {
    ZEVMatchState state = StateOf(Expansion::Wood);
    DrawCell(state, 1, 1);                      // country
    DrawCell(state, 4, 4);                      // city
    DrawCell(state, 2, 2, FaceType::Mountain);  // never decorated
    DrawCell(state, 3, 2);                      // next to the centre: country
    const auto config = OneSet(Expansion::Wood, {0, 1, 0, 0, 0}, {{"Tree", 1, 1}});
    const auto props = PlanProps(state, config, Always(0));
    ASSERT_EQ(props.size(), 3u);
    // Board cells count from 1 and props from 0, so cell (1, 1) becomes 0, 0. The props come in
    // board order, which puts cell (3, 2) before (4, 4) although it was drawn last.
    EXPECT_EQ(props[0], (Prop{0, 0, 0, "Props/Woods/BottomDx/PropCountry_Tree0"}));
    EXPECT_EQ(props[1].path, "Props/Woods/BottomDx/PropCountry_Tree0");
    EXPECT_EQ(props[1].i, 2);
    EXPECT_EQ(props[2].path, "Props/Woods/BottomDx/PropCity_Tree0");

    // Nothing to draw from: zero weights, no groups, zero group weights, no set for the expansion.
    for (const auto& empty : {OneSet(Expansion::Wood, {0, 0, 0, 0, 0}, {{"Tree", 1, 1}}),
                              OneSet(Expansion::Wood, {0, 1, 0, 0, 0}, {}),
                              OneSet(Expansion::Wood, {0, 1, 0, 0, 0}, {{"Tree", 0, 1}}),
                              OneSet(Expansion::Desert, {0, 1, 0, 0, 0}, {{"Tree", 1, 1}})})
        EXPECT_TRUE(PlanProps(state, empty, Always(0)).empty());
}

// A count of 3 yields only 0 and 1, and counts of 1 and 0 both yield 0. The cycling draw goes
// through all its answers, so a reachable 2 would turn up within 20 tries.
TEST(EndPropsPlan, VariantsNeverReachTheLastNumber) {
    std::set<int> seen;
    int next = 0;
    const Draw cycle = [&next](int n) { return next++ % n; };
    for (int k = 0; k < 20; ++k) seen.insert(Variant(3, cycle));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    EXPECT_EQ(Variant(1, cycle), 0);
    EXPECT_EQ(Variant(0, cycle), 0);
    // The weights add up to 5, so 0 and 4 are the lowest and highest rolls. Entries of weight zero
    // are passed over, and -1 means that nothing can be picked.
    EXPECT_EQ(Pick({0, 0, 2, 3}, 0), 2);
    EXPECT_EQ(Pick({0, 0, 2, 3}, 4), 3);
    EXPECT_EQ(Pick({0, 0}, 0), -1);
}

TEST(EndPropsPlan, FourPropsFillTheFourCorners) {
    ZEVMatchState state = StateOf(Expansion::None);
    DrawCell(state, 4, 4);
    const auto config = OneSet(Expansion::None, {0, 0, 0, 0, 1}, {{"House", 1, 3}, {"Tree", 1, 2}});
    // Every draw asks for its last choice: the fourth count, the last group, the last slot left.
    const Draw last = [](int n) { return n - 1; };
    // The two groups weigh 1 each, so the last roll picks Tree. Its count of 2 leaves 0 as the
    // only variant. Taking the last free slot each time starts at TopSx, and no slot may be used
    // twice.
    const auto props = PlanProps(state, config, last);
    ASSERT_EQ(props.size(), 4u);
    std::set<int> slots;
    for (const auto& p : props) {
        slots.insert(p.slot);
        EXPECT_TRUE(p.path.starts_with("Props/Base/")) << p.path;
        EXPECT_TRUE(p.path.ends_with("PropCity_Tree0")) << p.path;
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(props[0].path, "Props/Base/TopSx/PropCity_Tree0");
}

TEST(EndPropsPlan, EveryPathTheShippedSetCanDrawIsListed) {
    const auto config = Assets()->LoadMainProps(kPropsConfigPath);
    ASSERT_TRUE(config);
    const auto all = AllPaths(*config);
    const std::set<std::string> listed(all.begin(), all.end());
    ZEVMatchState state = StateOf(Expansion::Desert);
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 7; ++y) DrawCell(state, x, y);
    // A fixed seed makes a failure repeatable. The unsigned arithmetic wraps by definition, and
    // the shift drops the low bits, which vary least in a generator of this kind.
    uint32_t seed = 7;
    const Draw lcg = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    const auto props = PlanProps(state, *config, lcg);
    EXPECT_FALSE(props.empty());
    // Only one direction is checked: what was drawn must be listed, but a listed path need not
    // have been drawn.
    for (const auto& p : props) EXPECT_TRUE(listed.count(p.path)) << p.path;
}

}  // namespace
