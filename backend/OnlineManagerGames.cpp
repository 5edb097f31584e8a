// The facade's online-game operations, all done by the store.
#include <algorithm>

#include "app/DataManager.h"
#include "app/StoredKeys.h"
#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/ChallengeList.h"
#include "backend/NewOnlineGame.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"

namespace {

constexpr size_t kMaxEnded = 20;
constexpr const char* kFinalMark = "1%";

// Any store serves: it keeps nothing between calls.
Verdax::PlayFabManager Store() {
    return Verdax::PlayFabManager{};
}

// "ended" with the game first, then the others newest first, at most kMaxEnded.
std::string EndedWith(const std::string& stored, const std::string& id) {
    // The id goes in front and its older copy is skipped below, so a repeated id moves up instead
    // of appearing twice: "a,b,c," with "b" becomes "b,a,c,".
    std::vector<std::string> ids = {id};
    size_t start = 0;
    // `start` may equal the size, as it does after a closing comma; substr then gives an empty
    // piece, which is skipped. Beyond the size substr would throw.
    while (start <= stored.size()) {
        size_t end = stored.find(',', start);
        if (end == std::string::npos) end = stored.size();
        std::string piece = stored.substr(start, end - start);
        if (!piece.empty() && piece != id) ids.push_back(std::move(piece));
        start = end + 1;
    }
    // The oldest ids stand last, so cutting the tail drops those.
    if (ids.size() > kMaxEnded) ids.resize(kMaxEnded);
    std::string text;
    for (const auto& piece : ids) text += piece + ",";
    return text;
}

}  // namespace

// Builds the game, has the store create it, gives it the id the store answered with, and only then
// sends the invites, which need that id. The game becomes the current online game once every
// invite was answered, just before the callback runs.
void OnlineManager::CreateGame(const NewGameConfig& config, const std::vector<std::string>& invites,
                               const ICustomMetadata* customMeta, GameAnswer callback) {
    // The metadata is copied here because `customMeta` belongs to the caller, while the steps
    // below may run after this call has returned.
    const DedicatedMetadata metadata =
        customMeta ? DedicatedMetadata::CopyOf(*customMeta) : DedicatedMetadata{};
    MakeNewOnlineGame(config, metadata, invites, [invites, callback](std::shared_ptr<AsynchGame> game) {
        Store().CreateChallenge(game, [game, invites, callback](const std::string& groupId) {
            game->SetId(groupId);
            auto finish = [game, callback] {
                DataManager::Instance().CurrentOnlineGame = game;
                if (callback) callback(game, std::nullopt);
            };
            // With no invites the loop below would never run, so nothing would call `finish`.
            if (invites.empty()) {
                finish();
                return;
            }
            // The counter is shared by the answers of all invites, and the one that brings it to
            // the number of invites finishes: with three invites, the third answer. An id listed
            // twice is sent twice and counted twice, so the sum still comes out.
            auto answered = std::make_shared<size_t>(0);
            for (const std::string& id : invites)
                Store().SendChallenge(id, groupId, [answered, count = invites.size(), finish] {
                    if (++*answered == count) finish();
                });
        });
    });
}

// Reads the same store list as GetRunningGamesList, without filtering by state; the second list of
// the answer is always empty.
void OnlineManager::GetMyWaitingGamesList(WaitingAnswer callback) {
    Store().ListActiveChallenges([callback](GameList games) {
        if (callback) callback(std::move(games), {}, std::nullopt);
    });
}

void OnlineManager::GetRunningGamesList(GamesAnswer callback) {
    Store().ListActiveChallenges([callback](GameList games) {
        if (callback) callback(std::move(games), std::nullopt);
    });
}

// Takes the active challenges and keeps those in state COMPLETE. The filter reads each entry's
// state, so the list must hold no null games.
void OnlineManager::GetHangingResultsList(GamesAnswer callback) {
    Store().ListActiveChallenges([callback](GameList games) {
        std::erase_if(games, [](const Game& game) { return game->State != AsynchGameState::COMPLETE; });
        if (callback) callback(std::move(games), std::nullopt);
    });
}

// Asks no store: the answer is an empty list without an error, handed over through Post.
void OnlineManager::GetOpenGamesList(GamesAnswer callback) {
    BackendConnection::Post([callback] {
        if (callback) callback({}, std::nullopt);
    });
}

void OnlineManager::GetInvitesList(GamesAnswer callback) {
    Store().ListInvitedChallenges([callback](GameList games) {
        if (callback) callback(std::move(games), std::nullopt);
    });
}

// The game is loaded only after the accept was answered, so that it is read with the player
// already in it.
void OnlineManager::AcceptInvite(const std::string& challengeId, GameAnswer callback) {
    Store().AcceptChallenge(challengeId, [challengeId, callback] {
        Store().MakeChallengeFromID(
            challengeId,
            [callback](Game game) {
                if (callback) callback(std::move(game), std::nullopt);
            },
            true);
    });
}

// Loads the game without an accept call. It differs from GetChallenge only in the last argument,
// `true` here and `false` there.
void OnlineManager::JoinChallenge(const std::string& challengeId, GameAnswer callback) {
    Store().MakeChallengeFromID(
        challengeId,
        [callback](Game game) {
            if (callback) callback(std::move(game), std::nullopt);
        },
        true);
}

namespace {

// A failure of a decline or a withdrawal as its caller shows it: a busy or unreachable service by name.
std::function<void(const CallFailure&)> AnswerFailure(const char* what, PelkorCallback callback) {
    return [what, callback](const CallFailure& failure) {
        platform::Debug::LogError(std::string(what) + " failed: " + failure.error.name + " " +
                                  failure.error.message);
        if (callback) callback(PelkorErrorOccurence(failure.Or(PelkorError::GENERIC)));
    };
}

}  // namespace

void OnlineManager::DeclineInvite(const std::string& challengeId, PelkorCallback callback) {
    Store().DeclineChallenge(
        challengeId,
        [callback] {
            if (callback) callback(std::nullopt);
        },
        AnswerFailure("Decline", callback));
}

void OnlineManager::WithdrawChallenge(const std::string& challengeId, PelkorCallback callback) {
    Store().LeaveGame(
        challengeId,
        [callback] {
            if (callback) callback(std::nullopt);
        },
        AnswerFailure("Withdrawal", callback));
}

// Loads the game and discards it; the callback only learns that the load was answered, and never
// gets an error.
void OnlineManager::ACKResult(const std::string& challengeId, PelkorCallback callback, const std::string&) {
    Store().MakeChallengeFromID(
        challengeId,
        [callback](Game) {
            if (callback) callback(std::nullopt);
        },
        false);
}

void OnlineManager::GetChallenge(const std::string& challengeId, GameAnswer callback) {
    Store().MakeChallengeFromID(
        challengeId,
        [callback](Game game) {
            if (callback) callback(std::move(game), std::nullopt);
        },
        false);
}

// Sends the player's last board. The game is noted as ended and the seat as having sent its score
// before the request starts, and neither waits for its outcome; the callback then gets the error,
// if there was one.
void OnlineManager::SendScore(const std::string& challengeId, int32_t, int32_t score, int32_t,
                              const std::string& snapshot, ScoreAnswer callback) {
    // The mark is added only when it is not there yet: "abc" becomes "1%abc", while "1%abc" stays
    // as it is.
    const std::string board = snapshot.starts_with(kFinalMark) ? snapshot : kFinalMark + snapshot;
    const std::string ended = platform::PlayerPrefs::GetString(StoredKeys::Ended, StoredKeys::EndedDefault);
    platform::PlayerPrefs::SetString(StoredKeys::Ended, EndedWith(ended, challengeId));
    platform::PlayerPrefs::Save();
    // This has to come before SendGameEvent, which copies the flags of the player's seat into the
    // request during the call. The current online game may be absent, or have no game data; then
    // no seat is marked.
    if (auto& online = DataManager::Instance().CurrentOnlineGame; online && online->gameData) {
        const auto player = AuthenticatedPlayerId();
        for (auto& seat : online->gameData->OrderedPlayers)
            if (player && seat.id == *player) seat.hasSentScore = true;
    }
    Gameplay::SendGameEvent(challengeId, board, "RUNNING", score,
                            [callback](const LegacyResponse&, PelkorResult error) {
                                if (error)
                                    platform::Debug::LogError("SendScore - the final board was not sent: " +
                                                              ZEV::Rules::EnumName(error->type));
                                if (callback) callback(std::nullopt, error);
                            });
}
