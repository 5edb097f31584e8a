#include <gtest/gtest.h>

#include "match/tests/GameplayHarness.h"

namespace MatchTest {
namespace {

TEST(GameplayScene, AWholeMatchByTaps) {
    platform::testing::DataFolder data;
    const ZEVRulesConfig config = BaseConfig(11);
    GameplayHarness h(SceneGame(MatchType::CustomGame, config));
    h.Start();
    AutoPlayer player(11);
    ASSERT_TRUE(h.PlayByTaps(player, 0.05));
}

}  // namespace
}  // namespace MatchTest
