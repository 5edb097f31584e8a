#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CallFailure;

// Changes of the signed-in player's own data (his game lists) as read, change and write. Two changes that
// overlap would each write the whole text and the later write would drop the other's change, so changes
// of one list run one after another, in the player-data sequence of its key: the next reads once the
// previous has written.
namespace PlayerLists {

// The stored text of a key: none when the player has no such entry or its value is absent.
std::optional<std::string> Value(const nlohmann::json& data, const std::string& key);

// Gets the player's data ("Data" of the answer) and gives back the keys to write; none or an empty map
// writes nothing.
using Change = std::function<std::map<std::string, std::string>(const nlohmann::json& data)>;

// Reads the keys (all data when `keys` is empty, which holds both game lists), writes what `change` gives
// with permission Private, then `done` gets the data as read. A failed read or write goes to `failed`, else
// takes the store's failure path; `done` never runs, and the next change goes on.
void Edit(std::vector<std::string> keys, Change change, std::function<void(const nlohmann::json& data)> done,
          std::function<void(const CallFailure& failure)> failed = nullptr);

}  // namespace PlayerLists
