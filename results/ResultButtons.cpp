/*
 * Turns the facts of a finished match into the set of actions to offer, without touching a widget.
 * Popup and ShareCard both start from the retry, new-game and leaderboard choices made in Common,
 * then settle invite and share by their own rules.
 */
#include "results/ResultButtons.h"

namespace ResultButtons {

namespace {

bool OfflineCustom(const Context& c) {
    return !c.tutorial && !c.online && c.type == MatchType::CustomGame;
}

void Common(const Context& c, Plan& plan) {
    // An offline custom game gets exactly one of the two retries: firstRetry for a portrait game
    // that is no replay, retry otherwise.
    plan.retry = OfflineCustom(c) && (c.replay || c.landscape);
    plan.firstRetry = OfflineCustom(c) && !c.replay && !c.landscape;
    if (!c.tutorial && c.type == MatchType::ScoreAttack) plan.newGame = NewGameButton::NewScoreAttackGame;
    if (!c.tutorial && c.type == MatchType::DailyChallenge) plan.newGame = NewGameButton::NewSeed;
    plan.leaderboards = c.type == MatchType::DailyChallenge;
}

bool InviteShown(const Context& c) {
    return c.authenticated && OfflineCustom(c) && !c.replay;
}

}  // namespace

Plan Popup(const Context& c) {
    Plan plan;
    Common(c, plan);
    plan.invite = InviteShown(c);
    plan.share = !c.tutorial;
    return plan;
}

Plan ShareCard(const Context& c) {
    Plan plan;
    Common(c, plan);
    // In portrait, invite stays empty rather than false, so BindInvite neither hides nor rebinds
    // the button.
    if (c.landscape) plan.invite = InviteShown(c);
    plan.share = !c.tutorial && c.type != MatchType::Inspect;
    return plan;
}

const char* NewGameLabel(NewGameButton button) {
    switch (button) {
        case NewGameButton::NewScoreAttackGame:
            return "LOBBY_BTN_NEWGAME";
        case NewGameButton::NewSeed:
            return "BTN_RETRY";
        case NewGameButton::Keep:
            break;
    }
    return nullptr;
}

}  // namespace ResultButtons
