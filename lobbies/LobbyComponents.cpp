/*
 * Makes the lobby classes known to the component registry under text names, and some of their
 * methods under "Class.Method" names. RegisterLobbyComponents is the entry point: it registers the
 * newer pages itself, then hands over to RegisterOlderLobbies and to the register functions of the
 * redeem popup, the invite popup and the goal art. Nothing is created or shown here.
 */
#include "lobbies/AdventureLobby.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/CreateGame.h"
#include "lobbies/CreateScoreAttack.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/DailyChallengeLobby.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/DailySlot.h"
#include "lobbies/GameDetails.h"
#include "lobbies/GoalArt.h"
#include "lobbies/GoalsPopup.h"
#include "lobbies/LeaderBoard.h"
#include "lobbies/LevelsTestLobby.h"
#include "lobbies/NewGameOnline.h"
#include "lobbies/OfflineGameSlot.h"
#include "lobbies/OfflineLeaderboard.h"
#include "lobbies/OfflineLobby.h"
#include "lobbies/OnlineLobby.h"
#include "lobbies/OnlineLobbyAvatar.h"
#include "lobbies/PlayerSlot.h"
#include "lobbies/RedeemPopup.h"
#include "lobbies/ScoreAttackLobby.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "lobbies/ScoreUserSlot.h"
#include "lobbies/SetupWidgets.h"
#include "lobbies/YesterdaySlot.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"
#include "social/InvitePopup.h"

namespace {

// The older lobby pages, their rows and popups, and what their templates bind by name.
void RegisterOlderLobbies() {
    using platform::ComponentRegistry;
    using platform::RegisterUiMethod;
    // The name is a separate string from the type, so renaming the class in C++ leaves the key as
    // it was. Keep the string when templates still refer to it.
    ComponentRegistry::Register<OnlineLobby>("OnlineLobby");
    ComponentRegistry::Register<OfflineLobby>("OfflineLobby");
    ComponentRegistry::Register<OfflineGameSlot>("OfflineGameSlot");
    // This class has no header of its own name among the includes; it comes in through one of the
    // other lobby headers. The same holds for GameDetailsOnline and ConfGameDetails below, so look
    // there before removing an include.
    ComponentRegistry::Register<OnlineGameSlot>("OnlineGameSlot");
    ComponentRegistry::Register<GameDetails>("GameDetails");
    ComponentRegistry::Register<GameDetailsOnline>("GameDetailsOnline");
    ComponentRegistry::Register<ConfGameDetails>("ConfGameDetails");
    // A template refers to these methods by text, so a search for C++ callers alone does not show
    // whether one is still needed.
    RegisterUiMethod("OnlineLobby.GoSignup", &OnlineLobby::GoSignup);
    RegisterUiMethod("OnlineLobby.GoLogin", &OnlineLobby::GoLogin);
    RegisterUiMethod("OnlineLobby.GoPhase2", &OnlineLobby::GoPhase2);
    RegisterUiMethod("OnlineLobby.ManageSignupInteractability", &OnlineLobby::ManageSignupInteractability);
    RegisterUiMethod("OnlineLobby.ManageGuestInteractability", &OnlineLobby::ManageGuestInteractability);
    RegisterUiMethod("OnlineLobby.ManageConvertInteractability", &OnlineLobby::ManageConvertInteractability);
    RegisterUiMethod("OnlineLobby.Refresh", &OnlineLobby::Refresh);
    // Both lobbies have a Refresh; the class prefix keeps the two keys apart.
    RegisterUiMethod("OfflineLobby.Refresh", &OfflineLobby::Refresh);
}

}  // namespace

// The classes listed here and those in RegisterOlderLobbies do not overlap. A new class belongs in
// one of the two lists, once, with its UI methods registered beside it.
void RegisterLobbyComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<CreateGame>("CreateGame");
    ComponentRegistry::Register<BoardPresetPopup>("BoardPresetPopup");
    // BoardSlot and the two preview classes are separate components, so each needs its own entry:
    // registering the popup does not register its parts.
    ComponentRegistry::Register<BoardSlot>("BoardSlot");
    ComponentRegistry::Register<BoardPreviewGraphic>("BoardPreviewGraphic");
    ComponentRegistry::Register<BoardPreviewCell>("BoardPreviewCell");
    ComponentRegistry::Register<GoalsPopup>("GoalsPopup");
    ComponentRegistry::Register<GoalSlot>("GoalSlot");
    ComponentRegistry::Register<NewNotificationGraphic>("NewNotificationGraphic");
    ComponentRegistry::Register<ConfigurationAsset>("ConfigurationAsset");
    ComponentRegistry::Register<LeaderBoard>("LeaderBoard");
    ComponentRegistry::Register<ScoreAttackLobby>("ScoreAttackLobby");
    ComponentRegistry::Register<CreateScoreAttack>("CreateScoreAttack");
    ComponentRegistry::Register<ScoreUserSlot>("ScoreUserSlot");
    ComponentRegistry::Register<DailySlot>("DailySlot");
    ComponentRegistry::Register<YesterdaySlot>("YesterdaySlot");
    ComponentRegistry::Register<DailyDetailsPopup>("DailyDetailsPopup");
    RegisterRedeemPopup();
    ComponentRegistry::Register<CustomGamesLobby>("CustomGamesLobby");
    ComponentRegistry::Register<DailyChallengeLobby>("DailyChallengeLobby");
    ComponentRegistry::Register<CustomGameSlot>("CustomGameSlot");
    ComponentRegistry::Register<ScoreAttackResumeSlot>("ScoreAttackResumeSlot");
    ComponentRegistry::Register<OnlineLobbyAvatar>("OnlineLobbyAvatar");
    ComponentRegistry::Register<OfflineLeaderboard>("OfflineLeaderboard");
    // Registering the class does not expose its methods; one that is to be bound by name needs a
    // line such as this as well.
    platform::RegisterUiMethod("CustomGamesLobby.Logout", &CustomGamesLobby::Logout);
    ComponentRegistry::Register<CustomGameDetails>("CustomGameDetails");
    platform::RegisterUiMethod("CustomGameDetails.OnDebugToggleClick",
                               &CustomGameDetails::OnDebugToggleClick);
    ComponentRegistry::Register<LevelsTestLobby>("LevelsTestLobby");
    ComponentRegistry::Register<AdventureLobby>("AdventureLobby");
    ComponentRegistry::Register<NewGame>("NewGame");
    ComponentRegistry::Register<NewGameOnline>("NewGameOnline");
    ComponentRegistry::Register<PlayerSlot>("PlayerSlot");
    ComponentRegistry::Register<AISlot>("AISlot");
    // NewGame looks for this component on each player row it makes. A row without it stays
    // unfilled and gets no remove handler.
    ComponentRegistry::Register<HumanSlot>("HumanSlot");
    ComponentRegistry::Register<OnlineSlot>("OnlineSlot");
    ComponentRegistry::Register<GameConfigurationRef>("GameConfigurationRef");
    ComponentRegistry::Register<PlayerGameConfRef>("PlayerGameConfRef");
    ComponentRegistry::Register<AiConfiguration>("AiConfiguration");
    // The page's other buttons, such as play and combine, get their handlers in
    // NewGame::PageStart; adding a player is bound by name instead.
    platform::RegisterUiMethod("NewGame.AddPlayer", &NewGame::AddPlayer);
    RegisterInvitePopup();
    RegisterOlderLobbies();
    GoalArt::Register();
}
