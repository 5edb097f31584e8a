/*
 * Interprets the entries of a game's shared group: who sits in it, and whether it is over. The
 * entries are written by clients, so members of the wrong type or missing read as empty, false or
 * null instead of throwing. ParseGameData feeds both SeatIds and IsGameComplete.
 */
#include "server/GameRecord.h"

#include "server/JsonText.h"
#include "server/Validation.h"

#include <algorithm>

namespace server {

using ordered_json = nlohmann::ordered_json;

namespace {

// The type is checked first because get<bool>() throws on another kind of value.
bool BoolMember(const ordered_json& seat, const char* name) {
    auto it = seat.find(name);
    return it != seat.end() && it->is_boolean() && it->get<bool>();
}

std::string IdOf(const ordered_json& seat) {
    auto it = seat.find("id");
    return it != seat.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::string> EntryValue(const std::vector<DataEntry>& data, std::string_view key) {
    for (const auto& entry : data)
        if (entry.key == key) return entry.value;
    return std::nullopt;
}

ordered_json ParseGameData(const std::vector<DataEntry>& data) {
    auto text = EntryValue(data, "gameData");
    if (!text) return nullptr;
    // Stored by a client: bounded like every JSON text the service reads, before anything copies it.
    auto parsed = ParseOrderedJsonText(*text, kMaxGroupValueLength);
    if (parsed.is_discarded() || !parsed.is_object()) return nullptr;
    return parsed;
}

std::vector<std::string> SeatIds(const std::vector<DataEntry>& data) {
    std::vector<std::string> ids;
    auto add = [&](const std::string& id) {
        // Keeps the first occurrence only, so ids stay in seat order, those from "gameData" first.
        if (!id.empty() && id != "BOT" && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    ordered_json game = ParseGameData(data);
    if (game.is_object() && game.contains("OrderedPlayers") && game["OrderedPlayers"].is_array())
        for (const auto& seat : game["OrderedPlayers"])
            if (seat.is_object()) add(IdOf(seat));
    if (auto seats = EntryValue(data, "partecipants")) {
        std::size_t start = 0;
        while (start < seats->size()) {
            std::size_t end = seats->find(',', start);
            if (end == std::string::npos) end = seats->size();
            std::string seat = seats->substr(start, end - start);
            // The id is the part before '/', or the whole piece without one: "ab12/x,c" adds
            // "ab12" and skips "c" as too short. A piece starting with '/' gives an empty id,
            // which `add` drops.
            if (seat.size() >= 2) add(seat.substr(0, seat.find('/')));
            start = end + 1;
        }
    }
    return ids;
}

bool IsFinalEntry(std::string_view entry) {
    std::size_t percent = entry.find('%');
    // "0%abc" is not final and "1%abc" is; text without '%' is not.
    return percent != std::string_view::npos && entry.substr(0, percent) != "0";
}

bool IsGameComplete(const std::vector<DataEntry>& data) {
    ordered_json game = ParseGameData(data);
    if (!game.is_object() || !game.contains("OrderedPlayers") || !game["OrderedPlayers"].is_array())
        return false;
    bool anySeat = false;
    for (const auto& seat : game["OrderedPlayers"]) {
        if (!seat.is_object()) continue;
        std::string id = IdOf(seat);
        // Bots and seats without an id never hold a game open.
        if (id.empty() || id == "BOT") continue;
        anySeat = true;
        auto entry = EntryValue(data, id);
        // `seat` is const, and operator[] on a const object needs an existing key, so contains()
        // comes first.
        bool declined = seat.contains("state") && seat["state"] == kSeatDeclined;
        bool done = BoolMember(seat, "hasSentScore") || BoolMember(seat, "hasWithdrawn") || declined ||
                    (entry && IsFinalEntry(*entry));
        if (!done) return false;
    }
    // A game with no player's seat is not complete, rather than complete for want of anyone to
    // wait for.
    return anySeat;
}

}  // namespace server
