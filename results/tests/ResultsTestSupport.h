#pragma once

#include <memory>
#include <vector>

#include "engine/tests/rules/EngineTestSupport.h"
#include "rules/DiceFace.h"
#include "rules/assets/DiceFaceSO.h"

namespace ResultsTest {

using namespace EngineTest;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::Rules::LinkType;

// A match state of a real set-up that a test then writes scores, goals and cells into.
inline ZEVMatchState StateOf(Expansion expansion = Expansion::None, int32_t seed = 3) {
    return MakeRules(BaseConfig(seed, expansion))->matchState;
}

// Draws a face of the given type on cell (x, y), with a link on its north side (and a second line there).
inline void DrawCell(ZEVMatchState& state, int x, int y, FaceType type = FaceType::Base,
                     LinkType north = LinkType::Highway, LinkType secondNorth = LinkType::None) {
    ZEV::Rules::DiceFaceSO so;
    so.type = type;
    so.faceLinks[1][0] = static_cast<int32_t>(north);
    if (secondNorth != LinkType::None) {
        so.multiLink = true;
        so.secondLinks[1][0] = static_cast<int32_t>(secondNorth);
    }
    ZEV::Rules::Cell cell = *state.board.GetCellReadOnly(CellIndex(x, y));
    cell.PopulateWithDiceFace(ZEV::Rules::DiceFace(so));
    cell.SetType(type);
    state.board.SetCell(CellIndex(x, y), cell);
}

}  // namespace ResultsTest
