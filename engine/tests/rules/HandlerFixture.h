#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"

namespace EngineTest {

// A match the handler suites send causes to; each suite starts it the way it needs.
class HandlerFixture : public ::testing::Test {
protected:
    // All four route dice show a straight road, so that a column of faces below the highway exit at
    // (2, 0) links cell by cell.
    void StraightRoads() {
        auto& dice = rules->matchState.dices.diceList;
        for (int i = 0; i < 3; ++i) ShowFace(dice[i], "HighwayStraight");
        ShowFace(dice[3], "OverpassRoadRail");
        Refresh(*rules);
    }
    ConsequenceList Do(CauseId id, std::vector<int32_t> parameters, CellIndex cell) {
        return Apply(*rules, *CellCause(id, std::move(parameters), cell));
    }
    ConsequenceList Do(CauseId id, std::vector<int32_t> parameters) {
        return Apply(*rules, *Cause(id, std::move(parameters)));
    }
    void Accept(const ConsequenceList& out) { ASSERT_FALSE(Refused(out)) << out.front()->ToString(); }
    void SetContent(CellIndex at, ZEV::Rules::CellSpecialContent content) {
        rules->matchState.board.GetCell(at)->ResetCell(at, content);
    }

    std::unique_ptr<ZEVRules> rules;
};

}  // namespace EngineTest
