/*
 * Plays online matches on the rules engine, so that tests send the same kind of game texts and
 * scores as a real match. SeededMatch and ConfigText make the configuration that goes into a
 * game's metadata; OnlineMatch reads it back, picks causes step by step and reports each
 * consequence through the facade. ReplayScore plays a finished text again and gives a score to
 * compare with. Answers come later than the steps that caused them, so frames must be run until
 * the match is Settled.
 */
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/GameText.h"
#include "backend/OnlineManager.h"
#include "engine/ZEVCauseManager.h"
#include "engine/ZEVRules.h"
#include "rules/ZEVConstants.h"
#include "rules/assets/JsonAssetSource.h"

namespace backend::testing {

inline std::shared_ptr<ZEV::Rules::IAssetSource> MatchAssets() {
    // Made on first use and then shared by all matches of the process, so the assets are not set
    // up anew for each one.
    static auto source = std::make_shared<ZEV::Rules::FileAssetSource>(JUNCTION_ASSETS_DIR);
    return source;
}

// A seeded Classic custom game of seven turns, as the game-creation screen sets it up.
inline DataManager::GameInstance SeededMatch(int32_t seed) {
    DataManager::GameInstance game;
    auto& c = game.config;
    c.gameType = ZEV::Rules::GameType::Custom;
    c.randomSeed = seed;
    c.boardLayoutName = "Classic";
    for (auto name : ZEVConstants::BaseDiceSetup) c.baseDiceNames.emplace_back(name);
    for (auto name : ZEVConstants::SpecialDiceSetup) c.specialDiceNames.emplace_back(name);
    c.availableExpansion = ZEV::Rules::Expansion::Classic;
    c.availableGoals = {ZEV::Rules::GoalType::ThreeConnectedExits, ZEV::Rules::GoalType::HighwaySixLength,
                        ZEV::Rules::GoalType::FourStationsSameNetwork};
    c.turnCount = 7;
    c.earlyGoalValue = 4;
    c.lateGoalValue = 1;
    c.networkScoreMultiplier = c.centralScoreMultiplier = c.highwayScoreMultiplier = 1;
    c.railwayScoreMultiplier = c.villagesScoreMultiplier = c.expansionScoreMultiplier = 1;
    c.errorScoreMultiplier = c.goalScoreMultiplier = 1;
    game.playerInstanceList = {PlayerInstance("Ann", PlayerType::Online, 0, 0),
                               PlayerInstance("Bob", PlayerType::Online, 1, 0)};
    game.isOnline = true;
    game.type = MatchType::CustomGame;
    return game;
}

// The configuration text the lobbies keep in an online game's metadata.
inline std::string ConfigText(const DataManager::GameInstance& game) {
    return GameText::ConfigAsString(game, 0);
}

// The driver's events, its final score and ReplayScore all use this one sum, which is what makes
// them comparable.
inline int32_t ScoreOf(const ZEV::Rules::ZEVMatchState& state) {
    return state.player.playerScore.TotalScore() + state.player.playerScore.ErrorScore();
}

// A game text played on the rules engine; the final score, or none when it does not read.
inline std::optional<int32_t> ReplayScore(std::string_view text) {
    DataManager::GameInstance game;
    // The configuration has to be read first: the causes are parsed with its random seed, and the
    // rules are built from it.
    if (!GameText::StringToConfig(text, game)) return std::nullopt;
    auto causes = GameText::StringToCauses(text, game.config.randomSeed);
    if (!causes) return std::nullopt;
    ZEV::Rules::ZEVRules rules(game.config, nullptr, MatchAssets());
    rules.Prepare();
    for (const auto& cause : causes.causes) rules.CauseManager().CauseValidator(*cause, true);
    return ScoreOf(rules.matchState);
}

// The match of an online game as the gameplay scene plays it, with causes picked from the possible causes:
// each turn's route dice drawn on the first cells that take them, then the turn passed. Every
// consequence sends the game text as a game event (marked final on the last turn); the end sends the final
// board through SendScore.
class OnlineMatch {
public:
    // lastCellsFirst: the routes go on the last cells that take them, for a different board.
    explicit OnlineMatch(std::shared_ptr<AsynchGame> online, bool lastCellsFirst = false)
        : online_(std::move(online)), lastCellsFirst_(lastCellsFirst) {
        // The current game, the current online game and an emptied save list must be in place
        // before the rules are prepared, because Prepare's consequences are sent at once with a
        // text taken from DataManager. A match has therefore usually sent events before its first
        // Step.
        DataManager& data = DataManager::Instance();
        DataManager::GameInstance game;
        auto text = online_->gameData
                        ? online_->gameData->CustomMeta.NamedString(DedicatedMetadata::kConfigKey)
                        : std::nullopt;
        EXPECT_TRUE(text) << "the game carries no configuration";
        const auto read = GameText::StringToConfig(text.value_or(""), game);
        EXPECT_TRUE(read) << read.error << " in " << text.value_or("");
        game.isOnline = true;
        game.savePath = online_->Id;
        game.type = MatchType::CustomGame;
        data.CurrentGame = game;
        data.CurrentOnlineGame = online_;
        data.saveList.clear();
        data.GetChallengeSnapshot(online_->Id);  // the first save of the match
        rules_ = std::make_unique<ZEV::Rules::ZEVRules>(game.config, nullptr, MatchAssets());
        Send(rules_->Prepare());
    }

    // One accepted cause; false once the match has ended.
    bool Step() {
        using namespace ZEV::CauseManagement;
        if (ended_) return false;
        auto& state = rules_->matchState;
        const auto& possible = state.possibleCauses;
        auto can = [&](CauseId id) {
            return std::find(possible.begin(), possible.end(), id) != possible.end();
        };
        // Dice and cells are tried in a fixed order until the rules accept a placement, so the
        // same seed and direction lead to the same board. With lastCellsFirst the indexes are
        // mirrored: i = 1 and j = 1 give cell 7,7, then 7,6 and so on.
        if (can(CauseId::PlaceTile))
            for (int32_t die = 0; die < 4; ++die)
                for (int32_t i = 1; i <= 7; ++i)
                    for (int32_t j = 1; j <= 7; ++j) {
                        const int32_t x = lastCellsFirst_ ? 8 - i : i, y = lastCellsFirst_ ? 8 - j : j;
                        // Used dice and filled cells are passed over without asking the rules.
                        // Whether a route fits its neighbours is left to Accept.
                        if (!state.dices.baseDiceAvailable[die] ||
                            !state.board.IsCellEmpty(ZEV::PublicAndInterfaces::CellIndex(x, y)))
                            continue;
                        auto cause = std::make_unique<GeneralCauseWithIndexes>(
                            0, CauseId::PlaceTile, std::vector<int32_t>{die},
                            std::vector<ZEV::PublicAndInterfaces::CellIndex>{{x, y}});
                        if (Accept(std::move(cause))) return true;
                    }
        // Reached when no die could be placed. Passing is then the one move left, and if it is not
        // possible the match stops here instead of looping.
        EXPECT_TRUE(can(CauseId::PassTurn)) << "no cause the driver knows is possible";
        if (!can(CauseId::PassTurn)) return false;
        const bool accepted =
            Accept(std::make_unique<GeneralCause>(0, CauseId::PassTurn, std::vector<int32_t>{0}));
        EXPECT_TRUE(accepted);
        DataManager::Instance().Save(0, false, true);
        // The pass that ends the match is accepted and still gives false, so a loop over Step
        // stops right there.
        return accepted && !ended_;
    }

    bool Ended() const { return ended_; }
    int32_t Score() const { return ScoreOf(rules_->matchState); }
    int sentEvents = 0;
    int answers = 0;
    int failures = 0;
    // Failed answers count too. The callbacks hold a pointer to this match, so it must stay alive,
    // and must not be moved, until this is true.
    bool Settled() const { return answers == sentEvents; }

private:
    bool Accept(std::unique_ptr<ZEV::CauseManagement::GeneralCause> cause) {
        auto out = rules_->CauseManager().CauseValidator(*cause, true);
        // One invalid consequence refuses the whole cause, and it is then neither saved nor sent.
        for (const auto& c : out)
            if (c->invalidType != ZEV::CauseManagement::InvalidType::None) return false;
        // Saved before sending, so that the game text built in Send can include this cause.
        DataManager::Instance().saveList.push_back(std::move(cause));
        Send(out);
        return true;
    }

    void Send(const ZEV::CauseManagement::ConsequenceList& out) {
        DataManager& data = DataManager::Instance();
        for (const auto& c : out) {
            // A consequence may carry the state it led to; without one the engine's present state
            // is used. Turn and score of an event come from that snapshot, so several consequences
            // of one cause can differ in them.
            const auto& snapshot = c->linkedSnapshot ? *c->linkedSnapshot : rules_->matchState;
            const bool last = snapshot.turnIndex == snapshot.maxTurnIndex;
            const std::string text = (last ? "1%" : "") + data.GetSaveString();
            // Raised before the call, so Settled cannot be true while this event is still waiting
            // for its answer.
            ++sentEvents;
            auto answered = [this](const OnlineManager::LegacyResponse&, PelkorResult error) {
                ++answers;
                if (error) ++failures;
            };
            if (c->consequenceId == ZEV::CauseManagement::ConsequenceId::GameEnded) {
                ended_ = true;
                // On the last turn the text already has its 1% mark, which SendScore leaves as it
                // is.
                OnlineManager::SendScore(online_->Id, 0, ScoreOf(snapshot), 2, text, answered);
            } else {
                OnlineManager::Gameplay::SendGameEvent(online_->Id, text, "RUNNING", ScoreOf(snapshot),
                                                       answered);
            }
        }
    }

    std::shared_ptr<AsynchGame> online_;
    std::unique_ptr<ZEV::Rules::ZEVRules> rules_;
    bool lastCellsFirst_ = false;
    bool ended_ = false;
};

}  // namespace backend::testing
