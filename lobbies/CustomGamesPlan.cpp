/*
 * Turns the fetched lists of online games into a page model without touching the page. Build runs
 * each listed game it accepts through RowRecord, collects the results, applies the ended ids,
 * sorts, and then gives each row a section; the section counts decide the headers, and the headers
 * decide the separators. Games whose record can't be made leave a line in the plan's skipped list.
 * ForTap is a separate decision that uses nothing from Build, and no state is kept between calls.
 */
#include "lobbies/CustomGamesPlan.h"

#include <algorithm>
#include <charconv>

#include "app/GameText.h"
#include "lobbies/CustomGamesLobby.h"

namespace CustomGamesPlan {

namespace {

// Build uses this to decide where a completed or running list stops, so a missing data block,
// absent properties and an empty property map count alike.
bool HasMetadata(const AsynchGame& game) {
    if (!game.gameData) return false;
    const auto& named = game.gameData->CustomMeta.NamedStringProperties();
    return named && !named->empty();
}

// An open seat or one without a code gives 0. Nothing is returned only when a code is present but
// is not wholly an int32: "12" gives 12, while "12a" and an empty text fail. RowRecord relies on
// this when it dereferences the code for its message.
std::optional<int32_t> AvatarNumber(const AsyncGamePlayer& seat) {
    if (seat.state == AsyncGamePlayer::State::OPEN || !seat.avatarCode) return 0;
    const std::string& code = *seat.avatarCode;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
    if (error != std::errc() || end != code.data() + code.size() || code.empty()) return std::nullopt;
    return value;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::set<std::string> EndedIds(std::string_view ended) {
    std::set<std::string> ids;
    size_t start = 0;
    // Start may equal the size, which handles a trailing comma. For ",a,,b," the parts begin at 0,
    // 1, 3, 4 and 6; those at 0, 3 and 6 are empty, so the set is {a, b}, and start = 7 ends the
    // loop.
    while (start <= ended.size()) {
        size_t comma = ended.find(',', start);
        if (comma == std::string_view::npos) comma = ended.size();
        if (comma > start) ids.emplace(ended.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::optional<DataManager::GameInstance> RowRecord(const AsynchGame& game,
                                                   const std::optional<std::string>& localId,
                                                   std::string* why) {
    // Each refusal drops the partly filled record and, if the caller passed a string, leaves one
    // line such as "game 17: no game data".
    auto refuse = [&](std::string reason) -> std::optional<DataManager::GameInstance> {
        if (why) *why = "game " + game.Id + ": " + std::move(reason);
        return std::nullopt;
    };
    if (!game.gameData) return refuse("no game data");
    const AsyncGameData& data = *game.gameData;
    const auto config = data.CustomMeta.NamedString(DedicatedMetadata::kConfigKey);
    if (!config) return refuse("no configuration in its metadata");

    DataManager::GameInstance record;
    record.onlineCauses = data.Snapshot;
    record.onlineConfig = *config;
    record.isOnline = true;
    record.savePath = game.Id;
    if (const auto read = GameText::StringToConfig(record.onlineConfig, record); !read)
        return refuse("unreadable configuration: " + read.error);
    record.timer = static_cast<TimerValues>(data.MaxPlayerGameTimeInMinutes);
    // The list must hold the seats added below and nothing else, whatever reading the
    // configuration left in it.
    record.playerInstanceList.clear();
    const std::vector<AsyncGamePlayer> seats = game.ExpectedPlayers();
    // Both sizes bound the loop, so the shorter of the two lists decides how many seats are
    // entered.
    for (size_t i = 0; i < game.Players().size() && i < seats.size(); ++i) {
        const AsyncGamePlayer& seat = seats[i];
        const auto avatar = AvatarNumber(seat);
        if (!avatar)
            return refuse("seat " + std::to_string(i) + " has the avatar code '" + *seat.avatarCode + "'");
        // Without a signed-in player no seat is Human and the whole table is entered as Online.
        const bool human = localId && seat.id == *localId;
        record.playerInstanceList.emplace_back(seat.displayName,
                                               human ? PlayerType::Human : PlayerType::Online, *avatar, 0);
    }
    return record;
}

// The strict "less than zero" makes equal games compare false both ways, as std::stable_sort
// requires.
bool RowBefore(const OnlineGameInfo& a, const OnlineGameInfo& b) {
    return CustomGamesLobby::OnlineGameInfoComparer("").Compare(a, b) < 0;
}

Plan Build(const Input& input) {
    Plan plan;
    std::vector<OnlineGameInfo> infos;
    // The record is made before the withdrawal test, so a withdrawn game that can't be read still
    // leaves its reason in skipped, while a readable one vanishes silently.
    auto add = [&](const std::shared_ptr<AsynchGame>& game, AsynchGameState state) {
        std::string why;
        auto record = RowRecord(*game, input.localId, &why);
        if (!record) {
            plan.skipped.push_back(why);
            return;
        }
        if (game->HasWithdrawn()) return;
        // The copy is the row's: marking its seat below leaves the lobby logic's lists as fetched.
        infos.emplace_back(state, std::move(*record), std::make_shared<AsynchGame>(*game));
    };

    for (const auto& game : input.completed) {
        // Null, acknowledged and expired games are stepped over, but the first remaining one
        // without metadata ends the list.
        if (!game || Contains(input.seen, game->Id) || game->IsExpired()) continue;
        if (!HasMetadata(*game)) break;
        add(game, AsynchGameState::COMPLETE);
    }
    for (const auto& game : input.running) {
        if (!game) continue;
        if (!HasMetadata(*game)) break;
        add(game, AsynchGameState::RUNNING);
    }
    // Invites have no metadata test here; one without a configuration is refused by RowRecord and
    // reported.
    for (const auto& game : input.invites) {
        if (game) add(game, AsynchGameState::INVITE_IN);
    }

    const std::set<std::string> ended = EndedIds(input.ended);
    for (OnlineGameInfo& info : infos) {
        if (!ended.contains(info.game->Id)) continue;
        if (input.localId) {
            for (AsyncGamePlayer& seat : info.game->partecipants) {
                if (seat.id == *input.localId) {
                    seat.hasSentScore = true;
                    break;
                }
            }
        }
        if (info.gameState != AsynchGameState::COMPLETE) info.gameState = AsynchGameState::WAITING;
    }

    // This must follow the loop above, which can change the state that the order depends on. Equal
    // rows keep the order of adding: completed, running, invites.
    std::stable_sort(infos.begin(), infos.end(), RowBefore);

    for (OnlineGameInfo& info : infos) {
        Section section = Section::Received;
        if (info.gameState == AsynchGameState::COMPLETE) {
            section = Section::Completed;
        } else if (info.gameState == AsynchGameState::RUNNING) {
            const AsynchGame& game = *info.game;
            const bool mine = input.localId && game.Owner && game.Owner->id == *input.localId;
            if (game.HasSentScore())
                section = Section::Waiting;
            else if ((input.started && input.started(game)) || mine)
                section = Section::ToPlay;
            else
                section = Section::None;
        }
        // A row without a section is still kept below, but no header counts it.
        if (section != Section::None) ++plan.counts[static_cast<size_t>(section)];
        plan.rows.push_back({std::move(info), section});
    }

    for (size_t s = 0; s < kSections; ++s) plan.headerShown[s] = plan.counts[s] > 0;
    const auto shown = [&](Section s) { return plan.headerShown[static_cast<size_t>(s)]; };
    // A separator depends on the headers above its section, not on its own. With counts {0, 2, 1,
    // 0}, Completed has none and Received has one.
    plan.separatorShown[static_cast<size_t>(Section::Completed)] = shown(Section::ToPlay);
    plan.separatorShown[static_cast<size_t>(Section::Received)] =
        shown(Section::ToPlay) || shown(Section::Completed);
    plan.separatorShown[static_cast<size_t>(Section::Waiting)] =
        shown(Section::ToPlay) || shown(Section::Completed) || shown(Section::Received);
    // Rows without a section count here too, so the notice can stay off while every header is
    // hidden.
    plan.noGames = plan.rows.empty();
    return plan;
}

// The order of the tests decides. A complete game opens its results even if the score was sent,
// and a saved match outranks a foreign owner; a foreign game that is neither complete, sent nor
// started opens as invited.
TapOpens ForTap(const TapFacts& facts) {
    if (!facts.online) return TapOpens::DetailsUnfinished;
    if (facts.state == AsynchGameState::COMPLETE) return TapOpens::Results;
    if (facts.hasSentScore) return TapOpens::DetailsWaiting;
    if (facts.started) return TapOpens::DetailsUnfinished;
    if (!facts.ownerIsMe) return TapOpens::DetailsInvited;
    return TapOpens::DetailsUnfinished;
}

}  // namespace CustomGamesPlan
