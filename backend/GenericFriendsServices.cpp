/*
 * Fills the friend lists from event answers and sends the player's friend actions. The constructor
 * queues the list queries, and each one sorts its answer into the lists and then calls `next` to
 * let the pass go on. The actions by id share one coroutine, AnswerOf, which waits for the event's
 * answer; a request by username goes through CallRunner instead. Answers to the queries reach the
 * object through `self_`, so they can arrive after it is gone.
 */
#include "backend/GenericFriendsServices.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/Utf8.h"
#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/OnlineManager.h"
#include "backend/events/EventLogText.h"
#include "backend/events/LogEventRequest.h"
#include "backend/events/OnlineManagerFriendsServices.h"
#include "platform/Debug.h"
#include "rules/EnumNames.h"

using nlohmann::json;
using Friend = GenericFriendsServices::Friend;
using Friends = OnlineManager::FriendsServices;

namespace {

// Gives none for texts, fractions and numbers outside 32 bits, such as 2147483648. Unsigned values
// are tested first and apart, because one above the signed 64-bit range would turn negative when
// read as int64_t and could pass the range check.
std::optional<int32_t> Int32Of(const json& value) {
    int32_t number = 0;
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(value.get<uint64_t>());
    }
    const int64_t wide = value.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
    number = static_cast<int32_t>(wide);
    return number;
}

// A missing key and a value that is no string both give "", so a malformed entry does not throw.
std::string TextOf(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : "";
}

bool IsTrueText(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative char values, which
    // bytes outside ASCII can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

// Counts decoded characters rather than bytes. The loop ends only because each decoded length is
// above zero.
size_t Characters(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += Utf8::Decode(text, at).length) ++count;
    return count;
}

// Sends one event, waits a frame at a time for its answer and hands the mapped error to the callback.
platform::Routine AnswerOf(std::function<void(OnlineManager::EventCallback)> send, PelkorCallback callback,
                           bool logAnswer = false) {
    // The slot is shared with the event's callback, so an answer that comes after the routine was
    // dropped still writes to live memory.
    auto answer = std::make_shared<std::optional<EventAnswer>>();
    send([answer](const EventAnswer& received) { *answer = received; });
    while (!*answer) co_await platform::NextFrame{};
    // Errors that checkErrors maps to nothing reach the callback as no error, the same as a clean
    // answer.
    PelkorResult error =
        (*answer)->HasErrors() ? OnlineManager::checkErrors((*answer)->Errors()) : std::nullopt;
    if (logAnswer) platform::Debug::Log("RemoveFriend : " + EventLogJson((*answer)->data));
    if (callback) callback(error);
}

// Binds the player id to an event function, leaving the one-argument form that AnswerOf expects as
// `send`.
template <class Operation>
std::function<void(OnlineManager::EventCallback)> WithId(Operation operation, std::string playerId) {
    return [operation, playerId = std::move(playerId)](OnlineManager::EventCallback done) {
        operation(playerId, std::move(done));
    };
}

// For results known without asking the service: the callback still runs later from the main loop,
// so a caller need not expect it inside its own call.
void AnswerLater(PelkorCallback callback, PelkorResult result) {
    BackendConnection::Post([callback = std::move(callback), result] {
        if (callback) callback(result);
    });
}

}  // namespace

Friend::Friend(std::string playerId, const json& entry) : id(std::move(playerId)) {
    // An entry that is no object keeps just the id; the other fields stay at their defaults and
    // the showcase is not filled with -1.
    if (!entry.is_object()) return;
    displayName = TextOf(entry, "displayName");
    avatarCode = TextOf(entry, "avatarCode");
    isGuest = IsTrueText(TextOf(entry, "guest"));
    if (auto exp = entry.find("expZEV"); exp != entry.end()) playerInfo.exp = Int32Of(*exp).value_or(0);
    const json* decks = nullptr;
    if (auto found = entry.find("deckExpZEV"); found != entry.end() && found->is_object()) decks = &*found;
    // All four expansions get an entry in deckExp, with 0 where the answer has no usable number,
    // so a missing deck reads as no experience.
    for (auto expansion : {ZEV::Rules::Expansion::None, ZEV::Rules::Expansion::Classic,
                           ZEV::Rules::Expansion::Wood, ZEV::Rules::Expansion::Desert}) {
        int32_t value = 0;
        if (decks) {
            auto it = decks->find(std::string(ZEV::Rules::EnumName(expansion)));
            if (it != decks->end()) value = Int32Of(*it).value_or(0);
        }
        playerInfo.deckExp[expansion] = value;
    }
    // The three -1 values stand only when there is no array. An array replaces them at its own
    // length, with -1 for what is no 32-bit integer: [4, "x"] gives {4, -1}.
    playerInfo.trophyShowcase = {-1, -1, -1};
    if (auto showcase = entry.find("trophiesShowcase"); showcase != entry.end() && showcase->is_array()) {
        playerInfo.trophyShowcase.clear();
        for (const auto& trophy : *showcase)
            playerInfo.trophyShowcase.push_back(Int32Of(trophy).value_or(-1));
    }
}

GenericFriendsServices::GenericFriendsServices(bool fetchAll)
    : self_(std::make_shared<GenericFriendsServices*>(this)) {
    // The queued queries capture `this` itself, so they must not run after the fetcher is
    // destroyed; only the answers they wait for are guarded by `self_`.
    queries.push_back([this](std::function<void()> next) { FriendListQuery(std::move(next)); });
    if (fetchAll)
        queries.push_back([this](std::function<void()> next) { PlayerSearchQuery(std::move(next)); });
}

// Clears the shared pointer's target first, so a callback that holds it locked at this moment
// finds null and not the address of a destroyed object.
GenericFriendsServices::~GenericFriendsServices() {
    *self_ = nullptr;
}

bool GenericFriendsServices::Failed(const json& errors) {
    PelkorResult error = OnlineManager::checkErrors(errors);
    if (!error) return false;
    // Set before the event is raised, so listeners already find the fetch aborted.
    abortRequest = true;
    FetchErrorOccurred.Invoke(*error);
    return true;
}

// Replaces the three friendship lists together from one answer. After an error they keep their
// earlier contents.
void GenericFriendsServices::FriendListQuery(std::function<void()> next) {
    std::weak_ptr<GenericFriendsServices*> weak = self_;
    Friends::GetFriendsList([weak, next = std::move(next)](const EventAnswer& answer) {
        auto self = weak.lock();
        // With the fetcher gone, `next` is dropped as well, since the pass it would continue
        // belongs to that fetcher.
        if (!self || !*self) return;
        GenericFriendsServices& fetcher = **self;
        if (answer.HasErrors()) {
            fetcher.Failed(answer.Errors());
        } else {
            platform::Debug::Log("#PELKOR# queryFriendsList : " + EventLogJson(answer.data));
            fetcher.friendsList.clear();
            fetcher.pendingFriendshipRequestsList.clear();
            fetcher.sentFriendshipRequestsList.clear();
            const std::string me = OnlineManager::AuthenticatedPlayerId().value_or("");
            // The conditional yields a temporary copy, because one branch is a fresh object;
            // binding it to a const reference keeps it alive for the loop below.
            const json& list = answer.ScriptData().contains("friendsList")
                                   ? answer.ScriptData()["friendsList"]
                                   : json::object();
            if (list.is_object())
                for (const auto& [playerId, entry] : list.items()) {
                    if (!entry.is_object()) continue;
                    const std::string status = TextOf(entry, "status");
                    // The owner of a pending entry is the one who asked. If "A1" owns it, A1 finds
                    // it among the sent requests and the other player among the received ones.
                    // Entries with any other status are left out.
                    if (status == "accepted")
                        fetcher.friendsList.emplace_back(playerId, entry);
                    else if (status == "pending" && TextOf(entry, "owner") == me)
                        fetcher.sentFriendshipRequestsList.emplace_back(playerId, entry);
                    else if (status == "pending")
                        fetcher.pendingFriendshipRequestsList.emplace_back(playerId, entry);
                }
        }
        // Runs after an error too, so the pass is not left waiting; a mapped error has set
        // abortRequest by then.
        next();
    });
}

// Works like FriendListQuery but takes the entries unfiltered: status is ignored, and one that is
// no object still gives a Friend with its id.
void GenericFriendsServices::PlayerSearchQuery(std::function<void()> next) {
    std::weak_ptr<GenericFriendsServices*> weak = self_;
    Friends::FindAllPlayers([weak, next = std::move(next)](const EventAnswer& answer) {
        auto self = weak.lock();
        if (!self || !*self) return;
        GenericFriendsServices& fetcher = **self;
        if (answer.HasErrors()) {
            fetcher.Failed(answer.Errors());
        } else {
            fetcher.researchResultsList.clear();
            const json& list = answer.ScriptData().contains("playersList")
                                   ? answer.ScriptData()["playersList"]
                                   : json::object();
            if (list.is_object())
                for (const auto& [playerId, entry] : list.items())
                    fetcher.researchResultsList.emplace_back(playerId, entry);
        }
        next();
    });
}

platform::Routine GenericFriendsServices::SendFriendshipRequest(std::string playerId,
                                                                PelkorCallback callback) {
    return AnswerOf(WithId(Friends::SendFriendshipRequest, std::move(playerId)), std::move(callback));
}

platform::Routine GenericFriendsServices::AcceptFriendshipRequest(std::string playerId,
                                                                  PelkorCallback callback) {
    return AnswerOf(WithId(Friends::AcceptFriendshipRequest, std::move(playerId)), std::move(callback));
}

platform::Routine GenericFriendsServices::AcceptFriendshipRequest(size_t index, PelkorCallback callback) {
    // The index is turned into an id right here, before any waiting, so a later fetch that refills
    // the list cannot change whose request is accepted. An index outside the list throws
    // std::out_of_range.
    return AcceptFriendshipRequest(pendingFriendshipRequestsList.at(index).id, std::move(callback));
}

platform::Routine GenericFriendsServices::DeclineFriendshipRequest(std::string playerId,
                                                                   PelkorCallback callback) {
    return AnswerOf(WithId(Friends::DeclineFriendshipRequest, std::move(playerId)), std::move(callback));
}

platform::Routine GenericFriendsServices::DeclineFriendshipRequest(size_t index, PelkorCallback callback) {
    // As with accepting, the id is copied out of the list at the call, and a bad index throws
    // before an event is sent.
    return DeclineFriendshipRequest(pendingFriendshipRequestsList.at(index).id, std::move(callback));
}

platform::Routine GenericFriendsServices::CancelFriendshipRequest(std::string playerId,
                                                                  PelkorCallback callback) {
    return AnswerOf(WithId(Friends::CancelPendingFriendshipRequest, std::move(playerId)),
                    std::move(callback));
}

platform::Routine GenericFriendsServices::RemoveFriend(std::string playerId, PelkorCallback callback) {
    // The last argument makes AnswerOf log the answer; the log prefix there is fixed to
    // "RemoveFriend", so other actions should not pass it.
    return AnswerOf(WithId(Friends::RemoveFriend, std::move(playerId)), std::move(callback), true);
}

// Works in two calls: the account lookup turns the name into a player id, then the server function
// sends the request to that id. The handlers capture the callback and not the fetcher, so their
// answers may arrive after it is destroyed.
void GenericFriendsServices::SendFriendshipRequestWithUsername(const std::string& username,
                                                               PelkorCallback callback) {
    platform::Debug::LogWarning("Trying to add friend...");
    // Checked before any call goes out. Counting characters means a two-letter name is refused
    // even when its letters take several bytes each.
    if (Characters(username) < 3)
        return AnswerLater(std::move(callback), PelkorErrorOccurence(PelkorError::FIELDTOOSHORT));
    platform::Debug::Log("Username with right lenght");
    const json lookup = username.find('@') == std::string::npos ? json{{"TitleDisplayName", username}}
                                                                : json{{"Email", username}};
    CallRunner::Call(
        "GetAccountInfo", lookup,
        [callback](const json& answer) {
            platform::Debug::Log("Account found, adding friend...");
            const std::string id = JsonRead::Text(answer, {"AccountInfo", "PlayFabId"});
            // The own account is caught here, between the two calls, so no request is sent for it.
            // The void() branch gives the conditional a matching type when there is no callback.
            if (id == OnlineManager::AuthenticatedPlayerId().value_or(""))
                return callback ? callback(PelkorErrorOccurence(PelkorError::OWN_REQUEST)) : void();
            CallRunner::CallFunction(
                "SendFriendRequest", {{"friendId", id}},
                [callback](const json& sent) {
                    // A refusal of the function itself comes inside a successful call.
                    if (sent.contains("Error")) {
                        platform::Debug::LogError("Friend request failed: " +
                                                  sent["Error"].value("error", ""));
                        if (callback) callback(PelkorErrorOccurence(PelkorError::GENERIC));
                        return;
                    }
                    platform::Debug::Log("Friend request sent");
                    if (callback) callback(std::nullopt);
                },
                [callback](const CallFailure& failure) {
                    // Covers the call itself failing, whatever the cause; `common` is not
                    // consulted, so a timeout or an expired session also ends as GENERIC.
                    platform::Debug::LogError("Friend request failed: " + failure.error.name);
                    if (callback) callback(PelkorErrorOccurence(PelkorError::GENERIC));
                });
        },
        [callback](const CallFailure& failure) {
            platform::Debug::Log("Account not found...");
            const int code = failure.error.code;
            // These three codes become PLAYER_NOT_FOUND. All others become GENERIC, a lost
            // connection included, so the player is not told that an account is missing when the
            // lookup never finished.
            const bool unknown = code == 1001 || code == 1014 || code == 1078;
            if (callback)
                callback(
                    PelkorErrorOccurence(unknown ? PelkorError::PLAYER_NOT_FOUND : PelkorError::GENERIC));
        });
}

namespace FriendStateExt {

std::string AsString(GenericFriendsServices::State state) {
    // The switch has no default, which lets compilers warn when a new state is left out; a number
    // cast to State that matches no case falls through to "".
    switch (state) {
        case GenericFriendsServices::State::PENDING:
            return "pending";
        case GenericFriendsServices::State::ACCEPTED:
            return "accepted";
        case GenericFriendsServices::State::DECLINED:
            return "declined";
        case GenericFriendsServices::State::CANCELED:
            return "canceled";
        case GenericFriendsServices::State::REMOVED:
            return "removed";
    }
    return "";
}

}  // namespace FriendStateExt
