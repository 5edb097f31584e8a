#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AsynchGame.h"
#include "backend/OnlineGameConfigurations.h"
#include "backend/PelkorErrorOccurence.h"
#include "backend/events/EventAnswer.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "rules/Enums.h"

struct PlayerInfo;
namespace ZEV::Rules {
class ZEVMatchState;
}

// The one backend facade of the game: a component of the menu scene whose first copy lives for the whole
// run (a later copy destroys itself). Screens reach it through its static members, which answer with
// defaults while nobody is logged in. Logged in means the live session exists.
class LogEventRequest;

class OnlineManager : public platform::Component {
public:
    class Authentication;  // OnlineManagerAuthentication.h

    // The live session: exists exactly while a player is logged in.
    struct playFabSession {
        int32_t exp = 0;
        int32_t elo = 0;
        std::vector<int32_t> selectedTrophies;
        std::vector<int32_t> playerTrophies;
        std::string playFabId;
        std::string displayName;
        // The logged-in entity: {"Id", "Type"}.
        nlohmann::json authToken;
        std::optional<std::string> avatarCode;

        playFabSession() = default;
        // "UserID", "EntityKey", "Username" and "AvatarCode", each taken when present with the right type.
        explicit playFabSession(const nlohmann::json& values);
    };

    // The session of the older event backend; only its authentications create one.
    struct Session {
        std::string authToken;
        std::string playerId;
        std::string displayName;
        std::string userName;
        int32_t elo = 0;
        std::optional<std::string> avatarCode;
        bool isGuest = false;
        nlohmann::json data;

        Session() = default;
        // From an authentication answer (events/OnlineManagerLegacyAuthentication.cpp).
        explicit Session(const EventAnswer& answer);

        void UpdateSessionData(const std::string& newUsername);
    };

    // Player data "selectedTrophies": the three trophies on show, -1 for an empty place.
    struct selectedTrophiesData {
        int32_t trophie1 = -1;
        int32_t trophie2 = -1;
        int32_t trophie3 = -1;

        template <class V>
        void VisitJson(V& v) {
            v("trophie1", trophie1);
            v("trophie2", trophie2);
            v("trophie3", trophie3);
        }
    };

    // Player data "playerTrophies": every unlocked trophy.
    struct allPlayerTrophies {
        std::vector<int32_t> playerTrophies;

        template <class V>
        void VisitJson(V& v) {
            v("playerTrophies", playerTrophies);
        }
    };

    // The online game model's names, as the facade's callers spell them.
    using NewGameConfig = ::NewGameConfig;
    using ICustomMetadata = ::ICustomMetadata;
    using ChallengeState = ::ChallengeState;

    class LobbyServices;  // OnlineManagerLobbyServices.h
    class Gameplay;       // below

    using Game = std::shared_ptr<AsynchGame>;
    using GameList = std::vector<Game>;
    // The older event backend's answer of the score senders; always none.
    using LegacyResponse = std::optional<nlohmann::json>;
    using GameAnswer = std::function<void(Game game, PelkorResult error)>;
    using GamesAnswer = std::function<void(GameList games, PelkorResult error)>;
    using WaitingAnswer = std::function<void(GameList waiting, GameList invitesOut, PelkorResult error)>;
    using ScoreAnswer = std::function<void(const LegacyResponse& response, PelkorResult error)>;

    // --- process-wide ---
    static OnlineManager* Instance() { return instance_.Get(); }
    // Whether the first login attempt of the run has ended, whatever its outcome; nothing sets it back.
    static bool finishedLogin();
    static void finishedLogin(bool value);
    // The throttle back-off: resends in a row, and whether one is waiting. Shared by every caller.
    static inline int32_t exponentialTimer = 0;
    static inline bool resending = false;
    // Player id of the older event backend's session.
    static const std::optional<std::string>& AutoAuthenticatedPlayerId() {
        return autoAuthenticatedPlayerId_;
    }
    static void AutoAuthenticatedPlayerId(std::optional<std::string> id) {
        autoAuthenticatedPlayerId_ = std::move(id);
    }

    // --- per instance ---
    std::shared_ptr<const OnlineGameConfigurations> gameConfig;
    std::unique_ptr<Session> ses;
    std::shared_ptr<playFabSession> playFabSes;
    std::vector<std::string> invitedGamesStatesList;
    std::vector<std::string> runningGamesStatesList;
    std::vector<std::string> waitingGamesStatesList;
    platform::Coroutine FetchCo;  // the friend-request poll, while it runs

    template <class V>
    void VisitFields(V& v) {
        v("gameConfig", gameConfig);
    }

    // --- who is logged in ---
    static bool HasAuthenticatedPlayer();
    static std::optional<std::string> AuthenticatedPlayerId();
    static std::optional<std::string> AuthenticatedPlayFabID();
    static std::optional<std::string> AuthenticatedDisplayedName();
    static std::optional<std::string> AuthenticatedUserName();
    static std::optional<std::string> AuthenticatedPlayerAvatarCode();
    static int32_t AuthenticatedPlayFabExp();
    static std::vector<int32_t> AuthenticatedPlayFabAllTrophies();  // a fresh list
    static std::vector<int32_t>
    AuthenticatedPlayFabSelectedTrophies();  // a fresh list, [-1, -1, -1] without one
    static int32_t AuthenticatedPlayerELOValue();
    static bool AuthenticatedAsGuest();

    // --- session changes ---
    static void ChangeAvatar(const std::string& newAvatar);
    // Drops the live session: every screen sees the player as logged out.
    static void LogoutPlayFabSes();
    static void ChangeSessionData(const std::string& newUsername);
    // The live session, for the backend client's own operations; none while logged out.
    static std::shared_ptr<playFabSession> LiveSession();
    static bool SetLiveSession(std::shared_ptr<playFabSession> session);

    // The title's configuration: the asset, else the type's defaults.
    static const OnlineGameConfigurations& Configuration();

    // A throttled request's resend, run by the caller on one of its components: waits 2^exponentialTimer
    // seconds of real time (speed mode never shortens it), raises the counter and sends again.
    static platform::Routine WaitForResend(std::function<void()> requestToResend);

    // --- online games (OnlineManagerGames.cpp) ---
    // Every answer comes once, on the main loop, with no error of its own: a failure inside the store takes
    // its failure path (logged, the networking error popup) and the operation never answers; an expired
    // game answers none.
    //
    // Creates the game with its record, invites every id and makes it the current online game once every
    // invitation has answered. The metadata is copied at the call.
    static void CreateGame(const NewGameConfig& config, const std::vector<std::string>& invites,
                           const ICustomMetadata* customMeta, GameAnswer callback);
    static void GetMyWaitingGamesList(WaitingAnswer callback);  // the active games, and no invitations out
    static void GetRunningGamesList(GamesAnswer callback);      // the active games
    static void GetHangingResultsList(GamesAnswer callback);    // the active games that are COMPLETE
    static void GetOpenGamesList(GamesAnswer callback);         // always empty
    static void GetInvitesList(GamesAnswer callback);           // the invitations received
    static void AcceptInvite(const std::string& challengeId, GameAnswer callback);
    static void JoinChallenge(const std::string& challengeId, GameAnswer callback);
    // These two answer a failure too: a busy service as GS_THROTTLE (to send again after the back-off),
    // an unreachable one as TIMEOUT, a refusal as GENERIC.
    static void DeclineInvite(const std::string& challengeId, PelkorCallback callback);
    static void WithdrawChallenge(const std::string& challengeId, PelkorCallback callback);
    // Loads the game, so that an expired one is left; mainDeck is not used.
    static void ACKResult(const std::string& challengeId, PelkorCallback callback,
                          const std::string& mainDeck);
    static void GetChallenge(const std::string& challengeId, GameAnswer callback);
    // The final board: marked "1%", the game first in the stored "ended" (the 20 newest kept), the player's
    // seats of the current online game marked as sent, then sent as a game event. localId and playerCount
    // are not used.
    static void SendScore(const std::string& challengeId, int32_t localId, int32_t score, int32_t playerCount,
                          const std::string& snapshot, ScoreAnswer callback);

    // Links this install's device id to the account, or unlinks it. onCompleted runs after the answer,
    // also after an error (which is logged).
    static void Link(std::function<void()> onCompleted);
    static void Unlink(std::function<void()> onCompleted);

    // --- player data, news and the friend-request poll (OnlineManagerPlayerData.cpp) ---
    // Trophy id to flag (1 = unlocked), in the order new ids are appended.
    using TrophyFlags = std::vector<std::pair<int32_t, int32_t>>;
    using PlayerInfoCallback = std::function<void(PelkorResult error, const PlayerInfo& info)>;
    // Adds the unlocked trophies to "playerTrophies" and the session; an id is never removed. Answers the
    // write's error, or the read's.
    static void UpdateZEVTrophies(const TrophyFlags& trophies, PelkorCallback callback = {});
    // Sets "Exp" (0 to 1125) of each deck the "Expansions" record holds. `action` runs when it is done,
    // written or not.
    static void UpdateDecksLevel(const std::map<ZEV::Rules::Expansion, int32_t>& deckDict,
                                 std::function<void()> action = {});
    // Writes public player data; answers none, or the error (TIMEOUT when the connection failed).
    static void UpdatePlayerInfo(const std::map<std::string, std::string>& data,
                                 PelkorCallback callback = {});
    // Any player's public profile. A failed fetch opens the networking error popup and never answers.
    static void GetPlayerInfo(const std::string& playerId, PlayerInfoCallback callback);
    // Shows the title's newest news item, once per device.
    static void NewsPopup();
    // While a player is logged in, reads his friend requests every 10 s and lights the lobby avatar's
    // badge; replaces a poll already running.
    static void StartCheckingRequests();
    platform::Routine CheckFriendRequest(std::function<void()> action);
    // The test-version notice, once per application version.
    static void ChangesPopup();
    // Kept for the older lobby: does nothing and never answers.
    static void SetTrophyShowcase(const std::vector<int32_t>& trophyIndexes, PelkorCallback callback);
    // The older lobby's account writes; each answers none or the error.
    // Publisher data "AvatarID".
    static void UpdateAvatarCode(const std::string& avatarCode, PelkorCallback callback);
    // The mailing consent, "MailingRights" ("true" or "false") in the player's private data.
    static void SetMailingRights(bool accepted, PelkorCallback callback);
    // Adds the expansions missing from the "Expansions" record, each with that experience; entries already
    // there keep theirs. An unreadable record is left alone and answered with GENERIC.
    static void UpdateZEVInfo(const std::map<ZEV::Rules::Expansion, int32_t>& expansions,
                              PelkorCallback callback);

    // --- scores, daily challenges and points (OnlineManagerScores.cpp) ---
    // A player's places after a score-attack result; -1 where unknown.
    struct RankGroup {
        int32_t allTimeRank = -1;
        int32_t monthlyRank = -1;
        int32_t dailyRank = -1;
    };
    // A busy service answers GS_THROTTLE, every other failed call TIMEOUT (and no ranks).
    using RankCallback = std::function<void(PelkorResult error, std::optional<RankGroup> ranks)>;
    using DailyCallback =
        std::function<void(PelkorResult error, std::optional<std::array<int32_t, 2>> indexes,
                           const std::string& date, int32_t redeem)>;
    using RedeemCallback = std::function<void(PelkorResult error, int32_t points)>;
    // A finished score-attack match onto its expansion's all-time statistic, answered with the ranks.
    static void SendScoreAttack(const ZEV::Rules::ZEVMatchState& matchState, RankCallback callback);
    // A stored offline score; answered without ranks read (all -1). The snapshot is not sent.
    static void SendScoreAttack(ZEV::Rules::Expansion expansion, int32_t finalScore,
                                const std::string& snapshot, RankCallback callback);
    static void SendDailyChallenge(const ZEV::Rules::ZEVMatchState& matchState, PelkorCallback callback);
    // Today's and yesterday's challenge index from the server's UTC date, the date text and the points
    // waiting to be redeemed.
    static void GetDailyChallenges(DailyCallback callback);
    // A day of the year (1 to 366) onto the 76 daily challenges.
    static int32_t CorrectedIndex(int32_t a);
    // Redeems reward points: the server takes them, the experience rises by them (0 to 123750), then the
    // answer comes.
    static void RedeemPoints(RedeemCallback callback, int32_t redeemablePoints);

    class LeaderboardsServices;  // OnlineManagerLeaderboards.h

    // --- the older event backend (events/) ---
    class FriendsServices;   // events/OnlineManagerFriendsServices.h
    class GameplayServices;  // events/OnlineManagerGameplayServices.h
    using EventCallback = std::function<void(const EventAnswer& answer)>;
    using AuthenticationCallback = std::function<void(const EventAnswer& answer, PelkorResult error)>;

    // The error kind of an answer's error data, or none (the caller then treats the answer as a success).
    // Applies the throttle rule to the shared back-off counters.
    static PelkorResult checkErrors(const nlohmann::json& errors);
    // Reports a tampered game; an error answer drops the legacy session.
    static void SignalCheater(PelkorCallback callback);
    // Sends the request and waits a frame at a time for its answer, which goes to `success`, or to `error`
    // when it holds errors and one is given.
    static platform::Routine waitRequestResponse(const LogEventRequest& request, EventCallback success,
                                                 EventCallback error);
    static void RegisterNotifications(const std::string& deviceOS, const std::string& pushId,
                                      PelkorCallback callback);
    static void UnregisterNotifications(const std::string& pushId, PelkorCallback callback);

    // Guest login by this device; a guest without a name gets "Guest" and five digits. One callback, after
    // the last answer, with the authentication answer.
    static void AuthenticateDevice(AuthenticationCallback callback);
    static void AuthenticateTestPlayer(int32_t testPlayerIndex, EventCallback callback);
    static void AuthenticateCustomPlayerFromScriptableObject(AuthenticationCallback callback);
    static void handleMessageReceived(const nlohmann::json& message);
    static void GetPlayerInfo();
    static std::string getDeviceName();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Signs in with the remembered pair, when there is one; always ends with finishedLogin.
    void StartUpLogin();

    static inline platform::Ref<OnlineManager> instance_;
    static inline std::optional<std::string> autoAuthenticatedPlayerId_;
};

// What the match sends while an online game runs.
class OnlineManager::Gameplay {
public:
    static constexpr int kMaxTries = 5;

    // The player's whole game text and score for the current online game, with his seat's flags; nothing
    // is sent outside an online game. Events of one game go out one after another, in the order given. A
    // busy or unreachable service is tried again after its retry-after time, at least 1 s and doubling,
    // at most kMaxTries sends in all; then, and for any other failure or a refusal of the server function,
    // the answer is TIMEOUT. gameState is not sent.
    static void SendGameEvent(const std::string& challengeId, const std::string& snapshot,
                              const std::string& gameState, int32_t score, ScoreAnswer callback);
};
