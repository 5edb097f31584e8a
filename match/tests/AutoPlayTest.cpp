/*
 * Plays one whole match per expansion through simulated taps and checks the result against the
 * same causes applied to the rules alone. The seed fixes both the match and the automatic player.
 */
#include <gtest/gtest.h>

#include "match/AutoPlayer.h"
#include "match/tests/InputTestSupport.h"

namespace MatchTest {
namespace {

TEST(AutoPlay, WholeMatchesByTapsEndAsTheirCausesOnTheRulesAlone) {
    for (const auto& [seed, expansion] : std::vector<std::pair<int32_t, Expansion>>{
             {11, Expansion::Classic}, {4, Expansion::Wood}, {AridSeed(), Expansion::Desert}}) {
        const ZEVRulesConfig config = BaseConfig(seed, expansion);
        InputRig rig(NewGame(MatchType::CustomGame, config));
        rig.session->display->seconds = 0.05f;
        rig.Begin();
        AutoPlayer player(static_cast<uint32_t>(seed));
        ASSERT_TRUE(PlayByTaps(rig, player, 0.05)) << "seed " << seed;
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectAsOnTheRulesAlone(rig, config);
        // More than three accepted passes rule out a match that agrees only because it stopped
        // almost at once.
        EXPECT_GT(std::count_if(rig.Accepted().begin(), rig.Accepted().end(),
                                [](const auto& c) { return c->causeId == CauseId::PassTurn; }),
                  3);
    }
}

}  // namespace
}  // namespace MatchTest
