#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/OnlineDataFetcher.h"
#include "backend/PelkorErrorOccurence.h"
#include "backend/PlayerInfo.h"
#include "platform/Event.h"
#include "platform/Routine.h"

// The player's friend lists as the older event backend reports them: accepted friends, requests received
// and requests sent. A screen makes its own, runs one FetchData pass on one of its components and reads
// the lists; the fetcher must outlive the pass and the routines it started.
class GenericFriendsServices : public OnlineDataFetcher {
public:
    enum class State : int32_t { PENDING = 0, ACCEPTED = 1, DECLINED = 2, CANCELED = 3, REMOVED = 4 };

    // One entry of a friend list.
    struct Friend {
        std::string displayName;
        std::string id;          // the friend's player id
        std::string avatarCode;  // the avatar number as text
        bool isGuest = false;
        PlayerInfo playerInfo;

        Friend() = default;
        // An entry of the legacy friend list: experience, deck experience of the four expansions and the
        // showcase ({-1, -1, -1} when missing) go to a new PlayerInfo.
        Friend(std::string playerId, const nlohmann::json& entry);
    };
    using FriendList = std::vector<Friend>;

    platform::Event<PelkorErrorOccurence> FetchErrorOccurred;
    FriendList pendingFriendshipRequestsList;  // received, not yet answered
    FriendList sentFriendshipRequestsList;     // sent, not yet answered
    FriendList friendsList;
    FriendList researchResultsList;

    // Registers the friend-list query; with `fetchAll` also a search of every player.
    explicit GenericFriendsServices(bool fetchAll = false);
    ~GenericFriendsServices() override;
    GenericFriendsServices(const GenericFriendsServices&) = delete;
    GenericFriendsServices& operator=(const GenericFriendsServices&) = delete;

    size_t PendingFriendshipRequestsCount() const { return pendingFriendshipRequestsList.size(); }
    size_t SentFriendshipRequestsCount() const { return sentFriendshipRequestsList.size(); }
    size_t FriendsCount() const { return friendsList.size(); }
    size_t ResearchresultsCount() const { return researchResultsList.size(); }
    const FriendList& PendingFriendshipRequestsList() const { return pendingFriendshipRequestsList; }
    const FriendList& SentFriendshipRequestsList() const { return sentFriendshipRequestsList; }
    const FriendList& FriendsList() const { return friendsList; }
    const FriendList& ResearchresultsList() const { return researchResultsList; }

    // Each sends one event with the other player's id and ends when the answer has come, after calling the
    // callback with its mapped error or none. The index overloads take a received request; the index must
    // be inside the list.
    platform::Routine SendFriendshipRequest(std::string playerId, PelkorCallback callback);
    platform::Routine AcceptFriendshipRequest(std::string playerId, PelkorCallback callback);
    platform::Routine AcceptFriendshipRequest(size_t index, PelkorCallback callback);
    platform::Routine DeclineFriendshipRequest(std::string playerId, PelkorCallback callback);
    platform::Routine DeclineFriendshipRequest(size_t index, PelkorCallback callback);
    platform::Routine CancelFriendshipRequest(std::string playerId, PelkorCallback callback);
    platform::Routine RemoveFriend(std::string playerId, PelkorCallback callback);

    // A request by display name, or by e-mail address when the name holds "@", through the live account
    // lookup and the server function "SendFriendRequest". Names shorter than 3 characters answer
    // FIELDTOOSHORT, the own account OWN_REQUEST, an unknown one PLAYER_NOT_FOUND, a failure GENERIC.
    void SendFriendshipRequestWithUsername(const std::string& username, PelkorCallback callback);

private:
    void FriendListQuery(std::function<void()> next);
    void PlayerSearchQuery(std::function<void()> next);
    // True (with the fetch aborted and the error raised) when the answer's errors map to an error.
    bool Failed(const nlohmann::json& errors);

    // Answers that arrive after the fetcher is gone find this expired.
    std::shared_ptr<GenericFriendsServices*> self_;
};

namespace FriendStateExt {
// "pending", "accepted", "declined", "canceled", "removed"; "" for anything else.
std::string AsString(GenericFriendsServices::State state);
}  // namespace FriendStateExt
