#include "app/AppLog.h"
#include "app/DataManager.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/CustomGamesPlan.h"

// The follow-ups of a row's tap. The details and results popups come with their own screens.

platform::Ref<AcknowledgeResults> CustomGamesLobby::OpenRow(const DataManager::GameInstance& game,
                                                            const std::shared_ptr<AsynchGame>& onlineGame) {
    DataManager& data = DataManager::Instance();
    data.CurrentGame = game;
    data.CurrentOnlineGame = onlineGame;
    AppLog::Warning("CustomGamesLobby: the game details popup is not built yet");
    return {};
}

void CustomGamesLobby::AcknowledgeInit(std::shared_ptr<AsynchGame>, DataManager::GameInstance, bool) {}

void CustomGamesLobby::AcknowledgeInitCallback(PelkorResult, std::shared_ptr<AsynchGame>,
                                               DataManager::GameInstance, bool) {}

void CustomGamesLobby::RefreshOpenDetails(std::shared_ptr<AsynchGame>) {}
