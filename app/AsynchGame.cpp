/*
 * Turns shared-group records, new-game settings and packed event records into one game object. In
 * a shared-group record the "gameData" text gives the ordered seats, the "partecipants" text the
 * invitation list, and an entry named by a seat's id that seat's progress and board. FromRecord
 * reads them in that order, because the states in the invitation list depend on GSState, which in
 * turn depends on the first ordered seat. Me, the current and the active player are kept as
 * indexes into the ordered seats, so gameData must be in place before they are looked up.
 */
#include "app/AsynchGame.h"

#include <algorithm>
#include <charconv>

#include "app/DataManager.h"
#include "app/JsonRecord.h"
#include "app/LoginState.h"

using nlohmann::json;

namespace {

// Accepts both {"Value": text} and a bare string under the key. A missing key, a null or a number
// gives no value, which is not the same as an empty text.
std::optional<std::string> Entry(const json& sharedGroup, const std::string& key) {
    auto data = sharedGroup.find("Data");
    if (data == sharedGroup.end() || !data->is_object()) return std::nullopt;
    auto entry = data->find(key);
    if (entry == data->end()) return std::nullopt;
    if (entry->is_object()) {
        auto value = entry->find("Value");
        if (value != entry->end() && value->is_string()) return value->get<std::string>();
        return std::nullopt;
    }
    return entry->is_string() ? std::optional<std::string>(entry->get<std::string>()) : std::nullopt;
}

std::vector<std::string> Members(const json& sharedGroup) {
    std::vector<std::string> members;
    auto list = sharedGroup.find("Members");
    if (list == sharedGroup.end() || !list->is_array()) return members;
    for (const auto& member : *list)
        if (member.is_string()) members.push_back(member.get<std::string>());
    return members;
}

// A decimal integer that is the whole text.
std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects "12a", which would otherwise read as 12. "+5", " 5" and numbers beyond
    // 32 bits fail as well; "-5" is accepted.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Keeps empty pieces so that field positions hold: "a//0/" gives "a", "", "0" and "". An empty
// text gives one empty piece, not none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// A seats-text entry: id, display name, elo and avatar code. An entry with fewer fields is no seat; an
// elo that is no number reads 0; an open seat was written with empty id and name.
std::optional<AsyncGamePlayer> SeatFromText(const std::string& piece) {
    auto fields = Split(piece, '/');
    if (fields.size() < 4) return std::nullopt;
    const int32_t elo = ParseInt(fields[2]).value_or(0);
    AsyncGamePlayer seat(fields[0], fields[1], elo, fields[3], AsyncGamePlayer::IsGuestName(fields[1]));
    // The text "//0/" has four fields and an empty id, so it becomes an open seat. Fields after
    // the fourth are ignored.
    if (seat.id.empty()) seat.state = AsyncGamePlayer::State::OPEN;
    return seat;
}

}  // namespace

AsynchGame::AsynchGame(const std::string& groupId, const json& sharedGroup) {
    *this = FromRecord(groupId, sharedGroup, LoginState::PlayerId(),
                       DataManager::Instance().ChallengeStarted(WithId(groupId)));
}

AsynchGame AsynchGame::FromRecord(const std::string& groupId, const json& sharedGroup,
                                  const std::optional<std::string>& playerId, bool startedOnDevice) {
    using S = AsyncGamePlayer::State;
    AsynchGame game;
    game.Id = groupId;
    game.GSState = "";
    game.State = AsynchGameState::RUNNING;
    if (auto text = Entry(sharedGroup, "gameData")) game.gameData = JsonRecord::Read<AsyncGameData>(*text);

    const auto& ordered = game.Players();
    // A saved match on this device outranks the seat order. Without one, a player who is not in
    // the first ordered seat is WAITING, while the first seat's own player keeps an empty GSState.
    if (startedOnDevice)
        game.GSState = "ACCEPTED";
    else if (!ordered.empty() && ordered.front().id != playerId.value_or(""))
        game.GSState = "WAITING";

    const auto members = Members(sharedGroup);
    for (const std::string& piece : Split(Entry(sharedGroup, "partecipants").value_or(""), ',')) {
        // An empty list splits into one empty piece, which is dropped here, as is the piece after
        // a trailing comma.
        if (piece.size() < 2) continue;
        auto seat = SeatFromText(piece);
        if (!seat) continue;
        if (seat->state == S::OPEN) {
            // An open seat keeps its state.
        } else if (playerId && seat->id == *playerId) {
            seat->state = game.GSState == "WAITING"    ? S::INVITED
                          : game.GSState == "ACCEPTED" ? S::JOINED
                                                       : S::DECLINED;
        } else {
            // Other players are judged by the group's member list, since the device state says
            // nothing about them.
            const bool member = std::find(members.begin(), members.end(), seat->id) != members.end();
            seat->state = member ? S::JOINED : S::DECLINED;
        }
        game.partecipants.push_back(std::move(*seat));
    }
    // A copy of the first entry that parsed, so later changes to the list do not reach it.
    if (!game.partecipants.empty()) game.Owner = game.partecipants.front();

    if (game.gameData) {
        auto& seats = game.gameData->OrderedPlayers;
        for (auto& seat : seats) {
            std::string board = " ";
            if (auto value = Entry(sharedGroup, seat.id)) {
                // Text before the first '%' tells whether the score was sent and the rest is the
                // board: "0%abc" is unsent and "1%abc" sent, both with board "abc". Without a '%'
                // the whole text is the board and the flag read from gameData stands.
                const size_t percent = value->find('%');
                if (percent != std::string::npos) {
                    seat.hasSentScore = value->substr(0, percent) != "0";
                    board = value->substr(percent + 1);
                } else {
                    board = *value;
                }
            }
            // Pushed even for a seat without an entry, whose board is a single space, so
            // Snapshots[i] belongs to OrderedPlayers[i].
            game.Snapshots.push_back(std::move(board));
        }
        // A record without seats cannot have been finished by them.
        const bool allSent = !seats.empty() && std::all_of(seats.begin(), seats.end(), [](const auto& seat) {
            return seat.hasSentScore;
        });
        if (allSent) {
            game.State = AsynchGameState::COMPLETE;
            game.GSState = "COMPLETE";
        }
        game.gameData->InternalUpdate();
    }
    game.IsPartial = false;
    // Read after the seats, so a valid name in the record overrides both RUNNING and the COMPLETE
    // derived above, while GSState keeps its value. A missing or unknown name leaves the derived
    // state.
    if (auto state = Entry(sharedGroup, "State"))
        if (auto named = ZEV::Rules::EnumFromName<AsynchGameState>(*state)) game.State = *named;

    // Current and active start as the reader's own seat; a reader who is signed out or has no seat
    // leaves all three empty.
    if (playerId) game.me_ = game.FirstSeat(*playerId);
    game.current_ = game.me_;
    game.active_ = game.me_;
    return game;
}

AsynchGame AsynchGame::NewGame(const NewGameConfig& config, const ICustomMetadata* metadata,
                               AsyncGamePlayer owner, std::vector<AsyncGamePlayer> invited,
                               Clock::time_point now) {
    AsynchGame game;
    game.Id = "";
    game.GSState = "ISSUED";
    game.LimitDate = now + std::chrono::minutes(config.EndTimeInMinutes());
    owner.state = AsyncGamePlayer::State::OWNER;
    game.Owner = owner;
    game.partecipants.push_back(owner);
    for (auto& seat : invited) {
        seat.state = AsyncGamePlayer::State::INVITED;
        game.partecipants.push_back(std::move(seat));
    }
    // Built before the open and bot seats are added, so the constructor is given only the owner
    // and the invited players.
    game.gameData = AsyncGameData(config, game.partecipants, metadata);
    const int32_t seats = game.gameData->PlayerNum;
    for (auto i = static_cast<int32_t>(game.partecipants.size()); i < seats; ++i) {
        // Open seats come before bots. With PlayerNum 4, BotCount 1 and two seats taken, index 2
        // is open and index 3 becomes "BOT_3". A list that already has PlayerNum seats gets
        // nothing more.
        if (i < seats - game.gameData->BotCount) {
            AsyncGamePlayer open;
            open.state = AsyncGamePlayer::State::OPEN;
            game.partecipants.push_back(std::move(open));
        } else {
            game.partecipants.push_back(AsyncGamePlayer::CreateBot(i));
        }
    }
    game.setCurrentPlayer(game.Owner->localId);
    game.setActivePlayer(game.Owner->id);
    game.setMe();
    return game;
}

AsynchGame AsynchGame::CreatePartial(const std::string& challengeId, const std::string& activePlayerId,
                                     const json& record) {
    AsynchGame game;
    game.IsPartial = true;
    game.Id = challengeId;
    game.GSState = "RUNNING";
    game.Owner = AsyncGamePlayer{};
    if (auto ids = record.find(CustomOnlineParameters::GameData_PlayersLocalIds);
        ids != record.end() && ids->is_array())
        for (const auto& id : *ids) {
            AsyncGamePlayer seat;
            // An id that is not a string still takes a seat, with an empty id, so later seats keep
            // their positions.
            seat.id = id.is_string() ? id.get<std::string>() : std::string();
            game.partecipants.push_back(std::move(seat));
        }
    if (auto snapshots = record.find("snapshots"); snapshots != record.end() && snapshots->is_array())
        for (const auto& board : *snapshots)
            game.Snapshots.push_back(board.is_string() ? board.get<std::string>() : std::string());
    game.gameData = AsyncGameData{};
    // Must precede the three setters, which search gameData's seats and use its
    // CurrentPlayerLocalId.
    game.gameData->Load(record, game.partecipants);
    game.setCurrentPlayer(game.gameData->CurrentPlayerLocalId);
    game.setActivePlayer(activePlayerId);
    game.setMe();
    return game;
}

std::vector<AsyncGamePlayer> AsynchGame::ExpectedPlayers() const {
    return gameData ? gameData->OrderedPlayers : partecipants;
}

const std::vector<AsyncGamePlayer>& AsynchGame::Players() const {
    // Outlives the call, so a game without gameData can still hand out a reference.
    static const std::vector<AsyncGamePlayer> none;
    return gameData ? gameData->OrderedPlayers : none;
}

AsynchGame::Clock::duration AsynchGame::RemainingTime(Clock::time_point now) const {
    // Subtracting a present-day time from the smallest time point would overflow, so this case is
    // answered apart. A passed deadline gives a negative duration.
    if (LimitDate == Clock::time_point::min()) return Clock::duration::min();
    return LimitDate - now;
}

const AsyncGamePlayer* AsynchGame::Seat(const std::optional<size_t>& index) const {
    const auto& seats = Players();
    // Checked at each use because gameData is public and its seats may shrink after an index was
    // stored. The pointer is good only until the seat vector changes.
    return index && *index < seats.size() ? &seats[*index] : nullptr;
}

AsyncGamePlayer* AsynchGame::Seat(const std::optional<size_t>& index) {
    if (!gameData || !index || *index >= gameData->OrderedPlayers.size()) return nullptr;
    return &gameData->OrderedPlayers[*index];
}

// Seats made by CreateBot share the id "BOT", so a search for it finds just the first of them.
std::optional<size_t> AsynchGame::FirstSeat(const std::string& id) const {
    const auto& seats = Players();
    for (size_t i = 0; i < seats.size(); ++i)
        if (seats[i].id == id) return i;
    return std::nullopt;
}

const AsyncGamePlayer* AsynchGame::MyFlags() const {
    if (const AsyncGamePlayer* me = Me()) return me;
    // Covers a game whose own seat was not set, such as one read before sign-in. The result is not
    // stored, so the search repeats at each call.
    const auto& player = LoginState::PlayerId();
    return player ? Seat(FirstSeat(*player)) : nullptr;
}

bool AsynchGame::IsExpired() const {
    const AsyncGamePlayer* seat = MyFlags();
    return seat && seat->isExpired;
}

bool AsynchGame::ResultsAcknowledged() const {
    const AsyncGamePlayer* seat = MyFlags();
    return seat && seat->hasSeenResults;
}

bool AsynchGame::HasWithdrawn() const {
    const AsyncGamePlayer* seat = MyFlags();
    return seat && seat->hasWithdrawn;
}

bool AsynchGame::HasSentScore() const {
    const AsyncGamePlayer* seat = MyFlags();
    return seat && seat->hasSentScore;
}

// Unlike the other two setters, this keeps the old seat when nobody is signed in or the player has
// no seat here.
void AsynchGame::setMe() {
    const auto& player = LoginState::PlayerId();
    if (!player) return;
    if (auto index = FirstSeat(*player)) me_ = index;
}

void AsynchGame::setActivePlayer(const std::string& id) {
    active_ = FirstSeat(id);
}

void AsynchGame::setCurrentPlayer(int32_t localId) {
    // Matches the seat's localId, which need not equal its position. The first match wins, and
    // without one there is no current player.
    const auto& seats = Players();
    current_.reset();
    for (size_t i = 0; i < seats.size(); ++i)
        if (seats[i].localId == localId) {
            current_ = i;
            return;
        }
}
