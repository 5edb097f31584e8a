#include <gtest/gtest.h>

#include "match/AutoPlayer.h"
#include "match/tests/InputTestSupport.h"

namespace MatchTest {
namespace {

// Plays the rig's match by the scripted player's taps and drags to its end; false when it got stuck.
bool PlayByTaps(InputRig& rig, uint32_t seed, double dt) {
    AutoPlayer player(seed);
    ZEVRules& rules = *rig.session->bridge->rulebook;
    int idle = 0;
    for (int step = 0; step < 20000 && !AutoPlayer::Over(rules); ++step) {
        if (auto action = player.Next(rig.Controls(), rules)) {
            AutoPlayer::Perform(*action, platform::Engine::Current(), dt);
            idle = 0;
        } else if (++idle > 400) {
            ADD_FAILURE() << "the player found nothing to do; possible: "
                          << rules.matchState.GetPossibleCausesAsString();
            return false;
        } else {
            rig.session->Frames(1, dt);
        }
    }
    return AutoPlayer::Over(rules);
}

// The same causes on the rules alone.
std::unique_ptr<ZEVRules> Replayed(const ZEVRulesConfig& config, const GameText::CauseList& causes) {
    auto rules = MakeRules(config);
    for (const auto& cause : causes) EXPECT_FALSE(Refused(Apply(*rules, *cause))) << cause->ToString();
    return rules;
}

TEST(AutoPlay, WholeMatchesByTapsEndAsTheirCausesOnTheRulesAlone) {
    for (const auto& [seed, expansion] : std::vector<std::pair<int32_t, Expansion>>{
             {11, Expansion::Classic}, {4, Expansion::Wood}, {AridSeed(), Expansion::Desert}}) {
        const ZEVRulesConfig config = BaseConfig(seed, expansion);
        InputRig rig(NewGame(MatchType::CustomGame, config));
        rig.session->display->seconds = 0.05f;
        rig.Begin();
        ASSERT_TRUE(PlayByTaps(rig, static_cast<uint32_t>(seed), 0.05)) << "seed " << seed;
        rig.Settle();
        const auto alone = Replayed(config, rig.Accepted());
        EXPECT_EQ(Fingerprint(rig.State()), Fingerprint(alone->matchState)) << "seed " << seed;
        EXPECT_EQ(rig.State().TurnIndex(), alone->matchState.TurnIndex());
        EXPECT_GT(std::count_if(rig.Accepted().begin(), rig.Accepted().end(),
                                [](const auto& c) { return c->causeId == CauseId::PassTurn; }),
                  3);
    }
}

}  // namespace
}  // namespace MatchTest
