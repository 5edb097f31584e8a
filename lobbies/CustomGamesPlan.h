#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/AsynchGame.h"
#include "app/DataManager.h"
#include "lobbies/OnlineGameInfo.h"

// What the custom-games lobby shows after a fetch, worked out without the page: the rows with their state,
// order and section, the headers, their separators and the no-games notice.
namespace CustomGamesPlan {

using GameList = std::vector<std::shared_ptr<AsynchGame>>;

// Top to bottom on the page; None: the row follows the last section, counted by none.
enum class Section { ToPlay = 0, Completed = 1, Received = 2, Waiting = 3, None = 4 };
constexpr size_t kSections = 4;

struct Input {
    GameList completed;  // the lobby logic's lists
    GameList running;
    GameList invites;
    std::string ended = ",";                         // the stored "ended" text
    std::vector<std::string> seen;                   // results acknowledged in this run
    std::optional<std::string> localId;              // the signed-in player
    std::function<bool(const AsynchGame&)> started;  // this device holds a saved match of the game
};

struct Row {
    OnlineGameInfo info;
    Section section = Section::None;
};

struct Plan {
    std::vector<Row> rows;  // in page order within each section
    std::array<int, kSections> counts{};
    std::array<bool, kSections> headerShown{};
    std::array<bool, kSections> separatorShown{};  // ToPlay's is never shown
    bool noGames = true;
    std::vector<std::string> skipped;  // why a game got no row, one line each
};

// The ids of "ended": split at commas, empty parts dropped.
std::set<std::string> EndedIds(std::string_view ended);

// The game record of one online game; none (with the reason) when its metadata has no configuration, the
// configuration does not read, or a seat's avatar code is not a number.
std::optional<DataManager::GameInstance> RowRecord(const AsynchGame& game,
                                                   const std::optional<std::string>& localId,
                                                   std::string* why = nullptr);

// The stable-sort key of the row order: state first, then the later limit date.
bool RowBefore(const OnlineGameInfo& a, const OnlineGameInfo& b);

Plan Build(const Input& input);

// What a tap on a lobby row opens: the details popup in one of its modes, or the results.
enum class TapOpens { DetailsUnfinished, DetailsWaiting, DetailsInvited, Results };

struct TapFacts {
    bool online = false;
    AsynchGameState state = AsynchGameState::AVAILABLE;  // the game's own state, not the row's
    bool hasSentScore = false;
    bool started = false;  // this device holds a saved match of the online game
    bool ownerIsMe = false;
};

TapOpens ForTap(const TapFacts& facts);

}  // namespace CustomGamesPlan
