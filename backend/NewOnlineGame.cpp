/*
 * Builds a new game from the signed-in player and the profiles of the invited ids. The owner's
 * seat is read from the session at once; each profile lookup then adds its answer to one shared
 * collection, and the answer that completes the count turns the profiles into seats and hands the
 * game to the caller. Without invitations the same build step runs immediately.
 */
#include "backend/NewOnlineGame.h"

#include <array>

#include "backend/JsonRead.h"
#include "backend/LogText.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "platform/Debug.h"

namespace {

using Profile = std::array<std::string, 5>;

// Owned jointly by the lookup callbacks, so it lives on when answers arrive after
// MakeNewOnlineGame has returned.
struct Lookups {
    std::vector<Profile> answers;
    size_t expected = 0;
};

AsyncGamePlayer OwnerSeat() {
    auto session = OnlineManager::LiveSession();
    const std::string name = OnlineManager::AuthenticatedDisplayedName().value_or("");
    // The session's elo, which the sign-in leaves at 0.
    AsyncGamePlayer owner(OnlineManager::AuthenticatedPlayerId().value_or(""), name,
                          session ? session->elo : 0, OnlineManager::AuthenticatedPlayerAvatarCode(),
                          AsyncGamePlayer::IsGuestName(name));
    owner.state = AsyncGamePlayer::State::OWNER;
    return owner;
}

}  // namespace

void MakeNewOnlineGame(const NewGameConfig& config, const DedicatedMetadata& metadata,
                       const std::vector<std::string>& invitesList,
                       std::function<void(std::shared_ptr<AsynchGame> game)> onComplete) {
    const AsyncGamePlayer owner = OwnerSeat();
    // Everything is captured by value because the build may run after the caller's references are
    // gone; the metadata pointer given to NewGame points at this copy.
    auto build = [config, metadata, owner, onComplete](const std::vector<Profile>& answers) {
        std::vector<AsyncGamePlayer> invited;
        for (const Profile& answer : answers) {
            platform::Debug::Log("Invited player raw : " + MaskedJson(nlohmann::json(answer)));
            // An elo that cannot be read as a number counts as 0.
            AsyncGamePlayer seat(answer[0], answer[1], JsonRead::Int(answer[2]).value_or(0), answer[3],
                                 AsyncGamePlayer::IsGuestName(answer[1]));
            seat.state = AsyncGamePlayer::State::INVITED;
            platform::Debug::Log("Invited player : " + seat.ToString());
            invited.push_back(std::move(seat));
        }
        auto game = std::make_shared<AsynchGame>(
            AsynchGame::NewGame(config, &metadata, owner, std::move(invited), AsynchGame::Clock::now()));
        if (onComplete) onComplete(std::move(game));
    };
    // With no ids there is no callback to trigger the build.
    if (invitesList.empty()) {
        build({});
        return;
    }
    auto lookups = std::make_shared<Lookups>();
    // Set before the first lookup starts, so an answer delivered within the call already compares
    // with the full count. With three ids, sizes 1 and 2 do nothing and size 3 builds; an id
    // listed twice counts twice.
    lookups->expected = invitesList.size();
    Verdax::PlayFabManager store;
    for (const std::string& id : invitesList)
        store.MakeStringArrayFromID(id, [lookups, build](const Profile& answer) {
            lookups->answers.push_back(answer);
            if (lookups->answers.size() == lookups->expected) build(lookups->answers);
        });
}
