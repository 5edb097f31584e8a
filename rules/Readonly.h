#pragma once

#include <memory>

#include "rules/Cell.h"
#include "rules/CellLink.h"
#include "rules/Dice.h"
#include "rules/DiceFace.h"
#include "rules/ZEVBoard.h"
#include "rules/ZEVDices.h"
#include "rules/ZEVGoals.h"
#include "rules/ZEVMatchState.h"
#include "rules/ZEVPlayer.h"
#include "rules/ZEVPlayerScore.h"

// The view that presentation, input and results code has of the rules: const access to the model
// types. A snapshot is a shared, immutable deep copy of the match state, so reading it never
// touches the live match and needs no virtual calls.
namespace ZEV::PublicAndInterfaces {

using IReadonlyMatchState = const Rules::ZEVMatchState;
using IReadonlyBoard = const Rules::ZEVBoard;
using IReadonlyCell = const Rules::Cell;
using IReadonlyCellLink = const Rules::CellLink;
using IReadonlyDices = const Rules::ZEVDices;
using IReadonlyDice = const Rules::Dice;
using IReadonlyDiceFace = const Rules::DiceFace;
using IReadonlyGoals = const Rules::ZEVGoals;
using IReadonlyGoal = const Rules::ZEVGoal;
using IReadonlyPlayer = const Rules::ZEVPlayer;
using IReadonlyPlayerScore = const Rules::ZEVPlayerScore;

using Snapshot = std::shared_ptr<IReadonlyMatchState>;

}  // namespace ZEV::PublicAndInterfaces
