/*
 * Holds the state of one game, filled either from a new game's configuration or from a packed JSON
 * record. Load reads the plain numbers first, then seats the players in the record's turn order,
 * and last takes over scores, timers and custom metadata. Most numbers that the record lacks keep
 * their earlier values, while the snapshot, turn order, seats, timers and custom metadata are
 * replaced. Load also writes into the caller's seats and stores copies of them in OrderedPlayers.
 * The per-player lists in the record are matched by turn position, the status lists by player id.
 */
#include "app/AsyncGameData.h"

#include <algorithm>
#include <cstdint>

#include "app/CustomOnlineParameters.h"

using nlohmann::json;
using P = CustomOnlineParameters;

AsyncGameData::AsyncGameData(const NewGameConfig& config, std::vector<AsyncGamePlayer> seats,
                             const ICustomMetadata* meta)
    : RandomSeed(config.randomSeed),
      PlayerNum(config.playerCount),
      BotCount(config.botCount),
      StartingPlayerLocalId(config.startingPlayer),
      CurrentPlayerLocalId(0),
      MaxPlayerGameTimeInMinutes(config.maxPlayerGameTimeInMinutes),
      IsRanked(config.isRanked),
      Snapshot(" "),
      OrderedPlayers(std::move(seats)) {
    if (meta) CustomMeta = DedicatedMetadata::CopyOf(*meta);
    // The sizes come from OrderedPlayers because the seats parameter has already been moved from.
    MetaScores.assign(OrderedPlayers.size(), 0);
    Timers.assign(OrderedPlayers.size(), 0);
}

// Gives null when the starting id is outside the seats: with four seats, 0 to 3 are valid. The
// pointer leads into OrderedPlayers, so it must not be kept across a Load.
const AsyncGamePlayer* AsyncGameData::StartingPlayer() const {
    if (StartingPlayerLocalId < 0 || static_cast<size_t>(StartingPlayerLocalId) >= OrderedPlayers.size())
        return nullptr;
    return &OrderedPlayers[static_cast<size_t>(StartingPlayerLocalId)];
}

// Rebuilds the list from the seats, so its length follows the number of seats and not PlayerNum.
void AsyncGameData::InternalUpdate() {
    MetaScores.clear();
    for (const auto& seat : OrderedPlayers) MetaScores.push_back(seat.score);
}

namespace {

// Gives null both for a missing key and for a value that is not an object. The result points into
// the record and lives no longer than it does.
const json* Member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Numbers of a packed record may be written as decimals; out-of-range values are clamped.
int32_t ToInt(const json& value) {
    const double number = value.get<double>();
    // The tests are negated so that a NaN, which fails every comparison, ends here and not in the
    // cast. Casting a NaN or an out-of-range double to an integer is undefined. Values in range
    // lose their fraction: 2.9 gives 2.
    if (!(number > -2147483648.0)) return INT32_MIN;
    if (!(number < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(number);
}

// An empty result covers both a missing key and a value of another kind, which lets Load keep the
// old value.
std::optional<int32_t> Number(const json& object, const char* key) {
    const json* value = Member(object, key);
    if (!value || !value->is_number()) return std::nullopt;
    return ToInt(*value);
}

// An item that is not a string becomes an empty text and is not dropped, so later items keep their
// positions and still match their seats. Numbers does the same with 0.
std::vector<std::string> Texts(const json* list) {
    std::vector<std::string> texts;
    if (!list || !list->is_array()) return texts;
    for (const auto& item : *list)
        texts.push_back(item.is_string() ? item.get<std::string>() : std::string());
    return texts;
}

std::vector<int32_t> Numbers(const json* list) {
    std::vector<int32_t> numbers;
    if (!list || !list->is_array()) return numbers;
    for (const auto& item : *list) numbers.push_back(item.is_number() ? ToInt(item) : 0);
    return numbers;
}

bool Contains(const json* list, const std::string& id) {
    auto texts = Texts(list);
    return std::find(texts.begin(), texts.end(), id) != texts.end();
}

}  // namespace

void AsyncGameData::Load(const json& record, std::vector<AsyncGamePlayer>& seats) {
    // Unlike the other numbers, the player count does not survive from an earlier state: -1
    // remains when the record has none.
    PlayerNum = -1;
    if (auto n = Number(record, P::GameConfig_RandomSeed)) RandomSeed = *n;
    if (auto n = Number(record, P::GameConfig_PlayerCount)) PlayerNum = *n;
    if (auto n = Number(record, P::GameConfig_StartingPlayer)) StartingPlayerLocalId = *n;
    if (auto n = Number(record, P::GameConfig_BotCount)) BotCount = *n;
    if (auto n = Number(record, P::GameData_CurrentPlayer_LocalId)) CurrentPlayerLocalId = *n;
    if (auto n = Number(record, P::GameConfig_IsRanked)) IsRanked = *n != 0;
    // The division drops the remainder, so 150 in the record gives 2.
    if (auto n = Number(record, P::GameConfig_PlayerTime)) MaxPlayerGameTimeInMinutes = *n / 60;

    const json* snapshot = Member(record, P::GameData_Snapsot);
    Snapshot = snapshot && snapshot->is_string() ? snapshot->get<std::string>() : std::string();
    const json* localIds = Member(record, P::GameData_PlayersLocalIds);
    // Texts returns a list even when the key is missing, so idsTurnOrder holds a value from here
    // on and the loop below may dereference it. A missing list leaves the game without seats.
    idsTurnOrder = Texts(localIds);

    const auto avatars = Texts(Member(record, P::GameMeta_PlayersAvatars));
    const auto elos = Numbers(Member(record, P::GameMeta_PlayersELOs));
    const json* expired = Member(record, P::GameMeta_ExpiredPlayers);
    const json* acks = Member(record, P::GameMeta_ResultsACKs);
    const json* withdrawn = Member(record, P::GameMeta_WithdrawnPlayers);
    const json* sent = Member(record, P::GameMeta_HasSentScores);
    const auto sentScores = Numbers(Member(record, P::GameMeta_SentScores));

    OrderedPlayers.clear();
    // Marks the seats already taken, so an id that occurs twice in the turn order cannot claim the
    // same seat twice.
    std::vector<bool> used(seats.size(), false);
    for (size_t i = 0; i < idsTurnOrder->size(); ++i) {
        const std::string& id = (*idsTurnOrder)[i];
        const auto index = static_cast<int32_t>(i);
        if (id == P::GameData_BotId) {
            OrderedPlayers.push_back(AsyncGamePlayer::CreateBot(index));
            continue;
        }
        AsyncGamePlayer* seat = nullptr;
        for (size_t s = 0; s < seats.size() && !seat; ++s)
            if (!used[s] && seats[s].id == id) {
                used[s] = true;
                seat = &seats[s];
            }
        // Declared outside the if because seat may point to it until the copy at the end of the
        // loop. An id with no free matching seat gets a bot, which then receives the record's
        // values like a player.
        AsyncGamePlayer bot;
        if (!seat) {
            bot = AsyncGamePlayer::CreateBot(index);
            seat = &bot;
        }
        // When the seat was found, these writes change the caller's seat as well. Avatars and
        // ratings shorter than the turn order leave the remaining seats' values alone.
        seat->localId = index;
        if (i < avatars.size()) seat->avatarCode = avatars[i];
        if (i < elos.size()) seat->elo = elos[i];
        // A list that is present sets the flag either way, so a player who is not on it is
        // cleared. A missing list leaves the flag as it was.
        if (expired) seat->isExpired = Contains(expired, id);
        if (acks) seat->hasSeenResults = Contains(acks, id);
        if (withdrawn) seat->hasWithdrawn = Contains(withdrawn, id);
        // Scores are taken over only when the list of senders is present, even if the record holds
        // scores.
        if (sent) {
            seat->hasSentScore = Contains(sent, id);
            if (i < sentScores.size()) seat->score = sentScores[i];
        }
        OrderedPlayers.push_back(*seat);
    }

    if (const json* metadata = Member(record, P::GameMeta_Metadata); metadata && metadata->is_object()) {
        // The list gets one entry per player, with a count of -1 treated as 0. For four players,
        // scores [10, 7] give 10, 7, 0, 0, and surplus scores are ignored. Without a metadata
        // object the earlier MetaScores stay.
        MetaScores.assign(static_cast<size_t>(std::max(PlayerNum, 0)), 0);
        const auto scores = Numbers(Member(*metadata, P::GameMeta_Metadata_Scores));
        for (size_t i = 0; i < scores.size() && i < MetaScores.size(); ++i) MetaScores[i] = scores[i];
    }
    Timers = Numbers(Member(record, P::GameData_PlayersTimers));

    // Cleared first so that a record without custom metadata does not keep that of an earlier one.
    CustomMeta = DedicatedMetadata{};
    if (const json* custom = Member(record, P::GameMeta_CustomMetadata); custom && custom->is_object()) {
        CustomMeta.IntProperties(Numbers(Member(*custom, "IntProperties")));
        CustomMeta.StringProperties(Texts(Member(*custom, "StringProperties")));
        // Named values are found by key and not by position, so an entry of the wrong kind is left
        // out and not replaced by a default.
        std::map<std::string, std::string> named;
        if (const json* texts = Member(*custom, "NamedStringProperties"); texts && texts->is_object())
            for (const auto& [key, value] : texts->items())
                if (value.is_string()) named[key] = value.get<std::string>();
        CustomMeta.NamedStringProperties(std::move(named));
        // Decimals are skipped here, while the unnamed integers above go through ToInt and are
        // truncated.
        std::map<std::string, int32_t> namedInts;
        if (const json* ints = Member(*custom, "NamedIntProperties"); ints && ints->is_object())
            for (const auto& [key, value] : ints->items())
                if (value.is_number_integer()) namedInts[key] = value.get<int32_t>();
        CustomMeta.NamedIntProperties(std::move(namedInts));
    }
}
