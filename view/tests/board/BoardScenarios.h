#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tests/rules/EngineTestSupport.h"

// Matches played through the rules for the board view's tests: each placement shows the wanted face on
// the die first, as a player who rolled it would draw it.
namespace ViewTest {

using namespace EngineTest;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::Rules::Expansion;

class Match {
public:
    explicit Match(Expansion expansion, const std::string& layout = "Classic", int32_t seed = 7) {
        ZEVRulesConfig config = BaseConfig(seed, expansion);
        config.boardLayoutName = layout;
        rules = MakeRules(config);
    }

    // Draws route die `die` showing `face` on the cell; the rules choose the orientation.
    ConsequencePtr Place(int32_t die, const std::string& face, CellIndex at) {
        ShowFace(rules->matchState.dices.diceList[static_cast<size_t>(die)], face);
        Refresh(*rules);
        return Expect(CellCause(CauseId::PlaceTile, {die}, at), "place " + face);
    }
    ConsequencePtr PlaceExpansion(int32_t die, const std::string& face, CellIndex at) {
        ShowFace(rules->matchState.dices.expansionDiceList[static_cast<size_t>(die)], face);
        Refresh(*rules);
        return Expect(CellCause(CauseId::PlaceExpansionTile, {die}, at), "place " + face);
    }
    ConsequencePtr Rotate(CellIndex at) { return Expect(CellCause(CauseId::RotateTile, {0}, at), "rotate"); }
    ConsequencePtr Remove(int32_t die, CellIndex at) {
        return Expect(CellCause(CauseId::RemoveTile, {die}, at), "remove");
    }
    ConsequencePtr Pass() {
        // The dice nobody wants here are set aside: a turn may pass once no route die can be drawn.
        for (size_t i = 0; i < 4; ++i) rules->matchState.dices.baseDiceUsable[i] = false;
        rules->CauseManager().SetPossibleCauses(false);
        ConsequencePtr passed = Expect(Cause(CauseId::PassTurn, {0}), "pass");
        // As the match flow does once it has shown the pass: the turn's score becomes the previous one.
        rules->matchState.player.previousPlayerScore = rules->matchState.player.playerScore;
        return passed;
    }

    // The consequence of that kind among the last cause's.
    ConsequencePtr Find(ConsequenceId id) const {
        for (const auto& c : last)
            if (c->consequenceId == id) return c;
        ADD_FAILURE() << "no " << ZEV::Rules::EnumName(id);
        return nullptr;
    }

    std::shared_ptr<const ZEVMatchState> Snapshot() const { return rules->CreateSnapshot(); }
    const ZEVMatchState& State() const { return rules->matchState; }

    std::unique_ptr<ZEVRules> rules;
    ConsequenceList last;

private:
    // The consequence of the kind the view animates (the first valid one), after checking the rules took it.
    ConsequencePtr Expect(std::shared_ptr<GeneralCause> cause, const std::string& what) {
        last = Apply(*rules, *cause);
        EXPECT_FALSE(Refused(last)) << what << ": "
                                    << (last.empty() ? "" : ZEV::Rules::EnumName(Reason(last)));
        for (const auto& c : last)
            if (c->invalidType == InvalidType::None &&
                c->consequenceId != ConsequenceId::InvalidCauseReceived)
                return c;
        return last.empty() ? nullptr : last.front();
    }
};

}  // namespace ViewTest
