/*
 * Decides what a details popup shows, as plain data: text keys, button flags and the row template,
 * from the game's kind, mode and state. Nothing here touches the popup itself.
 */
#include "lobbies/CustomGameDetails.h"

namespace GameDetailsPlan {

Texts ForGame(bool online, GameDetailsMode mode, MatchType type) {
    Texts texts;
    if (!online) {
        // The match type matters only for a local game, and the mode only for an online one.
        texts.title =
            type == MatchType::ScoreAttack ? "GAMEDETAILS_SCOREATTACK_TITLE" : "GAMEDETAILS_LOCAL_TITLE";
        texts.description = "GAMEDETAILS_RUNNING_DESCR";
        texts.playLabel = "GAMEDETAIL_RESUME_TITLE";
        texts.recolour = true;
        return texts;
    }
    switch (mode) {
        case GameDetailsMode::JUSTCREATED:
            texts = {"GAMEDETAILS_NEW_TITLE", "GAMEDETAILS_NEW_DESCR", "GAMEDETAIL_BTN_PLAY"};
            break;
        case GameDetailsMode::UNFINISHED:
            texts = {"GAMEDETAILS_ONLINE_TITLE", "GAMEDETAILS_RUNNING_DESCR", "GAMEDETAIL_RESUME_TITLE"};
            break;
        case GameDetailsMode::WAITING:
            texts = {"GAMEDETAILS_WAITING_TITLE", "GAMEDETAILS_WAITING_DESCR", std::nullopt};
            // The braced assignment above replaces the whole struct, so flags must be set after
            // it. The label is nullopt because the play button is hidden.
            texts.showPlay = false;
            break;
        case GameDetailsMode::INVITED:
            texts = {"GAMEDETAILS_INVITEIN_TITLE", "GAMEDETAILS_INVITEIN_DESCR",
                     "ONLINE_INVITATION_BTN_ACCEPT"};
            texts.playAccepts = true;
            break;
    }
    return texts;
}

RefreshTexts ForState(AsynchGameState state) {
    RefreshTexts texts{"TITLE", "DESCRIPTION"};
    if (state == AsynchGameState::COMPLETE) {
        texts = {"GAMEDETAILS_COMPLETE_TITLE", "GAMEDETAILS_COMPLETE_DESCR", true};
    } else if (state == AsynchGameState::RUNNING) {
        texts = {"GAMEDETAILS_RUNNING_TITLE", "GAMEDETAILS_RUNNING_DESCR", true};
    }
    // INVITE_IN keeps the starting texts but still shows the delete button; COMPLETE has its own
    // texts and hides it.
    texts.showDelete = state == AsynchGameState::INVITE_IN || state == AsynchGameState::RUNNING;
    return texts;
}

std::optional<std::string> RowTemplate(const DataManager::GameInstance& game, bool hasOnlineGame,
                                       GameDetailsMode mode) {
    // The order of tests matters: other match types take the large row whatever the mode. A custom
    // game with one player takes the solo row, with two the large one.
    if (game.type != MatchType::CustomGame) return std::string(CustomGameDetails::kLargeRow);
    if (hasOnlineGame && mode != GameDetailsMode::JUSTCREATED) return std::nullopt;
    return std::string(game.playerInstanceList.size() == 1 ? CustomGameDetails::kSoloRow
                                                           : CustomGameDetails::kLargeRow);
}

}  // namespace GameDetailsPlan
