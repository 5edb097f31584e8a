#pragma once

#include <optional>

#include "app/GameInstance.h"

// Which result actions the result popup and the share card offer, by the kind of match that ended.
namespace ResultButtons {

struct Context {
    bool tutorial = false;
    bool online = false;  // CurrentGame.isOnline
    bool replay = false;  // CurrentGame.isReplay
    bool landscape = false;
    bool authenticated = false;  // a player is signed in on the backend
    MatchType type = MatchType::CustomGame;
};

// What the score-attack retry button turns into; Keep leaves it as the layout has it.
enum class NewGameButton { Keep, NewScoreAttackGame, NewSeed };

struct Plan {
    bool retry = false;       // shown after a retry, and always in landscape
    bool firstRetry = false;  // the first retry of a portrait game
    NewGameButton newGame = NewGameButton::Keep;
    // None: the screen leaves the button as it is (the portrait share card's).
    std::optional<bool> invite;
    bool share = false;         // the popup's way to the card, or the card's share button
    bool leaderboards = false;  // the daily leaderboard page
};

// The result popup of portrait layouts.
Plan Popup(const Context& context);
// The share card; in landscape it carries the popup's actions too.
Plan ShareCard(const Context& context);

// The label of the score-attack retry button, or none for Keep.
const char* NewGameLabel(NewGameButton button);

}  // namespace ResultButtons
