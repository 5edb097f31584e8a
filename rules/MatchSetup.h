#pragma once

#include <memory>

#include "rules/MatchRandom.h"
#include "rules/ZEVBoard.h"
#include "rules/ZEVDices.h"
#include "rules/ZEVGoals.h"
#include "rules/ZEVPlayer.h"
#include "rules/ZEVRulesConfig.h"
#include "rules/assets/IAssetSource.h"
#include "rules/assets/LayoutSO.h"

// The steps that build a match state's members from the configuration and its assets. The rulebook
// calls them in order (board, player, dice, goals); each returns the member it builds. A missing
// asset or a configuration the steps cannot build from throws AssetError.
namespace ZEV::Rules {

using PublicAndInterfaces::ZEVRulesConfig;

// "BoardLayout/" + the configured name, or the classic layout when no name is given.
std::shared_ptr<const LayoutSO> LoadBoardLayout(const ZEVRulesConfig& config, IAssetSource& assets);

// A board of the layout's cells with their neighbours. The layout must be 9×9.
ZEVBoard InitBoard(const LayoutSO& layout);
// One reset cell per layout square; ring squares become borders or exits with one link inwards.
void PlaceCells(ZEVBoard& board, const LayoutSO& layout);
// Each cell's neighbours in the order E, W, N, S; (-1, -1) beyond the grid.
void SetSurrounding(ZEVBoard& board);

// The single player, id 0, with empty scores.
ZEVPlayer InitPlayers();

// Loads the hidden, route, special and expansion dice. Draws from the generator, in this order, for
// each rolled route die (none with fixed dice) and then each expansion die.
ZEVDices InitDices(const ZEVRulesConfig& config, IAssetSource& assets, MatchRandom& random);

// Three goals with round limits 3, 4 and 5; slots beyond the configured goals get GoalType::None.
ZEVGoals InitGoals(const ZEVRulesConfig& config);

}  // namespace ZEV::Rules
