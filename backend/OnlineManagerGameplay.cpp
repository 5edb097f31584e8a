// The game events of a running online game.
#include <deque>
#include <map>
#include <memory>

#include "app/DataManager.h"
#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/LogText.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "backend/ServerFunctionArguments.h"
#include "platform/Debug.h"

namespace {

using nlohmann::json;

// One board on its way to the server and the answer owed for it. It is shared because the queue,
// the running call and a retry waiting for its time hold it together.
struct GameEvent {
    Verdax::GameScoreArgument argument;
    OnlineManager::ScoreAnswer callback;
    // Sends begun so far. Zero means the event was never sent, which SendFirst relies on to avoid
    // sending it twice.
    int tries = 0;
};

// Events waiting per game: one is in flight (or waiting to be sent again) at a time, so a board sent
// again after a failure never overwrites a later one.
std::map<std::string, std::deque<std::shared_ptr<GameEvent>>>& Waiting() {
    static std::map<std::string, std::deque<std::shared_ptr<GameEvent>>> waiting;
    return waiting;
}

void SendFirst(const std::string& gameId);

// Finishes an event, sent or given up, and starts the next one of the same game. The event leaves
// the queue before its callback runs, so the callback may send another event for this game. On an
// emptied queue that one starts at once, and the SendFirst below finds its `tries` above zero and
// leaves it alone.
void Answer(const std::string& gameId, const std::shared_ptr<GameEvent>& event, PelkorResult error) {
    auto& queue = Waiting()[gameId];
    if (!queue.empty() && queue.front() == event) queue.pop_front();
    // Erasing destroys the deque behind `queue`, so the reference must not be used after this
    // line.
    if (queue.empty()) Waiting().erase(gameId);
    if (event->callback) event->callback(std::nullopt, error);
    SendFirst(gameId);
}

// The service was busy or out of reach: worth another try.
bool Retryable(const CallFailure& failure) {
    const int code = failure.error.code;
    return failure.error.retryAfterSeconds > 0 || code == CallRunner::kConnectionFailed ||
           code == CallRunner::kServiceFailed || code == CallRunner::kServiceBusy;
}

// `then` is taken by value because the coroutine goes on after its caller has returned; a
// reference to the caller's temporary would dangle by then.
platform::Routine WaitThen(float seconds, std::function<void()> then) {
    co_await platform::WaitForSecondsRealtime(seconds);
    then();
}

void Send(const std::string& gameId, std::shared_ptr<GameEvent> event) {
    ++event->tries;
    CallRunner::CallFunction(
        "SendGameScore", json::parse(Verdax::PlayFabManager::SerializeToJson(event->argument)),
        [gameId, event](const json& answer) {
            // The call itself went through, but the answer carries an error. The event is not
            // tried again and ends with TIMEOUT, like a call that failed for good.
            if (const json* error = JsonRead::Find(answer, {"Error"}); error && !error->is_null()) {
                platform::Debug::LogError("SendGameEvent - refused: " + JsonRead::Text(*error, {"message"}));
                Answer(gameId, event, PelkorErrorOccurence(PelkorError::TIMEOUT));
                return;
            }
            platform::Debug::LogWarning(MaskedJson(answer));
            Answer(gameId, event, std::nullopt);
        },
        [gameId, event](const CallFailure& failure) {
            OnlineManager* facade = OnlineManager::Instance();
            // Without the facade there is nothing to run the waiting coroutine on, so the event is
            // answered now rather than left blocking its queue.
            if (!Retryable(failure) || event->tries >= OnlineManager::Gameplay::kMaxTries || !facade) {
                platform::Debug::LogError("SendGameEvent - not sent: " + failure.error.name + " " +
                                          failure.error.message);
                Answer(gameId, event, PelkorErrorOccurence(PelkorError::TIMEOUT));
                return;
            }
            // The wait doubles with each try: 1 s after the first, 2 s after the second. A longer
            // wait named by the service wins, so a `retryAfterSeconds` of 10 after the second try
            // gives 10 s. Meanwhile the event stays at the front and holds back the later ones.
            const float backoff = static_cast<float>(1 << (event->tries - 1));
            const float seconds = std::max(backoff, static_cast<float>(failure.error.retryAfterSeconds));
            platform::Debug::LogWarning("SendGameEvent - sending again in " + std::to_string(seconds) +
                                        " s after " + failure.error.name);
            facade->StartCoroutine(WaitThen(seconds, [gameId, event] { Send(gameId, event); }));
        });
}

void SendFirst(const std::string& gameId) {
    auto found = Waiting().find(gameId);
    if (found == Waiting().end() || found->second.empty()) return;
    auto event = found->second.front();
    if (event->tries == 0) Send(gameId, event);
}

}  // namespace

void OnlineManager::Gameplay::SendGameEvent(const std::string& challengeId, const std::string& snapshot,
                                            const std::string&, int32_t score, ScoreAnswer callback) {
    DataManager& data = DataManager::Instance();
    const auto& online = data.CurrentOnlineGame;
    // Outside an online game nothing is sent, and the callback gets neither a response nor an
    // error.
    if (!data.CurrentGame || !data.CurrentGame->isOnline || !online) {
        BackendConnection::Post([callback] {
            if (callback) callback(std::nullopt, std::nullopt);
        });
        return;
    }
    auto event = std::make_shared<GameEvent>();
    event->callback = std::move(callback);
    Verdax::GameScoreArgument& argument = event->argument;
    argument.groupId = challengeId;
    argument.gamescore = score;
    argument.metadata = data.ConfigAsString(*data.CurrentGame);
    argument.playersnap = snapshot;
    // The flags are copied from the player's own seat as it stands now, not when the event is
    // finally sent. Without a player id or a matching seat they keep the argument's defaults.
    const auto player = AuthenticatedPlayerId();
    for (const auto& seat : online->Players())
        if (player && seat.id == *player) {
            argument.sent = seat.hasSentScore;
            argument.seen = seat.hasSeenResults;
            argument.expired = seat.isExpired;
            argument.withdrawn = seat.hasWithdrawn;
        }
    auto& queue = Waiting()[challengeId];
    queue.push_back(event);
    // A size of one means no other event of this game is open. Otherwise Answer starts this one
    // when its turn comes.
    if (queue.size() == 1) SendFirst(challengeId);
}
