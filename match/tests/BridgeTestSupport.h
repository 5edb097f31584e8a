#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/LoginState.h"
#include "engine/tests/rules/EngineTestSupport.h"
#include "match/IMatchDisplay.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Routine.h"

namespace MatchTest {

using namespace EngineTest;
using Snapshot = ZEV::PublicAndInterfaces::Snapshot;
using CausePtr = ZEVBridge::CausePtr;

// The match display as the controller sees it: every consequence plays for `seconds` of game time.
class RecordingDisplay : public IMatchDisplay {
public:
    float seconds = 0.5f;
    int inits = 0;
    Snapshot initSnapshot;
    std::vector<ConsequencePtr> applied;   // in the order they started
    std::vector<ConsequencePtr> finished;  // in the order they ended
    std::vector<ConsequencePtr> redrawn;
    int running = 0;

    void Init(IMatchController&, Snapshot snapshot) override {
        ++inits;
        initSnapshot = std::move(snapshot);
    }
    void UpdateGraphic(ConsequencePtr cons) override { redrawn.push_back(std::move(cons)); }
    platform::Routine ApplyConsequence(ConsequencePtr cons) override {
        applied.push_back(cons);
        ++running;
        co_await platform::WaitForSeconds(seconds);
        --running;
        finished.push_back(cons);
    }
    bool IsLandscape() const override { return false; }
    ZEVGraphicDiceManager* CurrentDiceManager() const override { return nullptr; }
    ZEVGraphicBoardManager* BoardManager() const override { return nullptr; }

    // What the input side showed: each highlight list, the refused actions, the score bar switches.
    std::vector<std::vector<CellIndex>> highlights;
    std::vector<ConsequencePtr> invalid;
    std::vector<int32_t> scoreViewSwitches;
    bool inverted = false;
    void SetPlacementHighlights(const ZEVMatchState&,
                                const std::vector<const ZEV::Rules::Cell*>& cells) override {
        std::vector<CellIndex> indexes;
        for (const auto* cell : cells) indexes.push_back(cell->Index());
        highlights.push_back(std::move(indexes));
    }
    bool Inverted() const override { return inverted; }
    void SetInverted(bool value) override { inverted = value; }
    platform::Routine ApplyInvalidConsequence(ConsequencePtr cons) override {
        invalid.push_back(std::move(cons));
        co_return;
    }
    void SwitchScoreView(int32_t turnIndex) override { scoreViewSwitches.push_back(turnIndex); }

    std::vector<ConsequenceId> AppliedIds() const {
        std::vector<ConsequenceId> ids;
        for (const auto& c : applied) ids.push_back(c->consequenceId);
        return ids;
    }
};

// The real input side, noting every rebind.
class CountingControls : public ZEVInteractionManager {
public:
    std::vector<Snapshot> rebinds;
    void UpdateInteractions(const Snapshot& snapshot) override {
        rebinds.push_back(snapshot);
        ZEVInteractionManager::UpdateInteractions(snapshot);
    }
};

// The controller, noting the consequences its end-of-match hooks see.
class ObservedBridge : public ZEVBridge {
public:
    std::vector<ConsequencePtr> hooked;

protected:
    void RunConsequenceHooks(const ConsequencePtr& consequence) override { hooked.push_back(consequence); }
};

// Every piece of DataManager state a match reads, back to how a run starts.
inline void ResetDataManager() {
    DataManager& data = DataManager::Instance();
    data.CurrentGame.reset();
    data.CurrentOnlineGame.reset();
    data.saveList.clear();
    data.isTutorialMode = false;
    data.tutorialStep = 0;
    data.inspectLoad.clear();
    LoginState::SignedOut();
    ZEVBridge::clock = [] { return ZEVBridge::Clock::now(); };
}

inline GameInstance NewGame(MatchType type, ZEVRulesConfig config) {
    GameInstance game;
    game.type = type;
    game.config = std::move(config);
    game.playerInstanceList = {{"Ada", PlayerType::Human, 2, 0}};
    return game;
}

// A desert seed whose first roll shows an arid face, so the second turn opens with the pre-turn choice (and,
// with no special face left, with its malus taken at once).
inline int32_t AridSeed() {
    for (int32_t seed = 1; seed < 2000; ++seed) {
        auto rules = MakeRules(BaseConfig(seed, Expansion::Desert));
        for (auto& available : rules->matchState.dices.specialDiceAvailable) available = false;
        for (auto& usable : rules->matchState.dices.baseDiceUsable) usable = false;
        rules->CauseManager().SetPossibleCauses(false);
        if (Ids(Apply(*rules, *Cause(CauseId::PassTurn, {0}))) ==
            std::vector{ConsequenceId::TurnPassed, ConsequenceId::ExpansionTriggered,
                        ConsequenceId::ExpansionMalusAccepted})
            return seed;
    }
    ADD_FAILURE() << "no desert seed rolls an arid face first";
    return 1;
}

// An online game of the signed-in player "player-1", whose board lives in the snapshot file of "game-1".
inline void MakeOnline(GameInstance& game) {
    game.isOnline = true;
    game.savePath = "game-1";
    LoginState::SignedIn("player-1");
    DataManager::Instance().CurrentOnlineGame = std::make_shared<AsynchGame>(AsynchGame::WithId("game-1"));
}

// The gameplay scene's three match components on a fresh engine (or the engine alone); the data folder is
// the environment's.
class Session {
public:
    explicit Session(bool withScene = true) : engine_(std::make_unique<platform::Engine>()) {
        platform::Debug::SetEchoToStderr(false);
        logId_ = platform::Debug::AddSubscriber([this](platform::LogType type, std::string_view line) {
            (type == platform::LogType::Log ? log : errors).emplace_back(line);
        });
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        if (!withScene) return;
        platform::GameObject* root = platform::GameObject::Create("Gameplay");
        display = root->AddComponent<RecordingDisplay>();
        platform::GameObject* input = platform::GameObject::Create("Input", root);
        controls = input->AddComponent<CountingControls>();
        veil = platform::GameObject::Create("Veil", input);
        controls->mainVelinaGo = veil;
        bridge = root->AddComponent<ObservedBridge>();
        bridge->graphic = display;
        bridge->interactions = platform::Ref<ZEVInteractionManager>(controls);
        bridge->assets = Assets();
        controls->bridge = platform::Ref<ZEVBridge>(bridge);
    }
    ~Session() {
        engine_.reset();
        platform::Debug::RemoveSubscriber(logId_);
        platform::Debug::SetEchoToStderr(true);
    }

    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) engine_->Step(dt);
    }
    // Until no consequence plays or waits.
    void Settle() {
        for (int i = 0; i < 100000 && (display->running > 0 || bridge->HasConsequenceInBuffer()); ++i)
            engine_->Step(0.1);
        ASSERT_EQ(display->running, 0) << "a consequence never ended";
    }
    // The scene starts and the start gate opens.
    void Begin() {
        Frames(1);
        bridge->TriggerGameStart();
        Settle();
    }
    // Hands the cause over as the input side does; true when the rules took it.
    bool Play(const CausePtr& cause) {
        const size_t before = DataManager::Instance().saveList.size();
        bridge->EnqueueCause(cause);
        Settle();
        return DataManager::Instance().saveList.size() > before;
    }
    const ZEVMatchState& State() const { return bridge->rulebook->matchState; }
    bool Logged(const std::string& part) const {
        for (const auto* lines : {&log, &errors})
            for (const auto& line : *lines)
                if (line.find(part) != std::string::npos) return true;
        return false;
    }

    RecordingDisplay* display = nullptr;
    CountingControls* controls = nullptr;
    ObservedBridge* bridge = nullptr;
    platform::GameObject* veil = nullptr;
    std::vector<std::string> log, errors;

private:
    std::unique_ptr<platform::Engine> engine_;
    int logId_ = 0;
};

// Plays legal causes chosen at random. A choice depends only on the seed, the causes accepted so far and
// the attempts since the last one, so a match resumed from its save goes on with the same causes.
class LegalPlayer {
public:
    explicit LegalPlayer(uint32_t seed) : seed_(seed) {}

    // None once the match is over.
    CausePtr Next(ZEVRules& rules, size_t accepted, int attempt) {
        const auto& s = rules.matchState;
        if (s.possibleCauses.empty()) return nullptr;
        rng_.seed(seed_ ^ static_cast<uint32_t>(accepted * 0x9E3779B1u) ^
                  static_cast<uint32_t>(attempt * 0x85EBCA77u));
        // Now and then a cause the rules refuse: it is shown and never stored.
        if (attempt == 0 && Roll(20) == 0) return CellCause(CauseId::PlaceTile, {Roll(4)}, CellIndex(0, 0));
        // Once the turn may end, it often does.
        if (IsPossible(s, CauseId::PassTurn) && Roll(3) == 0) return Cause(CauseId::PassTurn, {0});
        for (int tries = 0; tries < 16; ++tries)
            if (CausePtr cause = Candidate(s); cause && Valid(rules, *cause)) return cause;
        // Nothing found by chance: the first placement that fits, else anything the rules take.
        for (int32_t die : Dice(s.dices.baseDiceAvailable))
            for (CellIndex cell : EmptyCells(s))
                if (CausePtr c = CellCause(CauseId::PlaceTile, {die}, cell); Valid(rules, *c)) return c;
        for (CauseId id : s.possibleCauses)
            for (int32_t p = 0; p < 6; ++p) {
                if (CausePtr c = Cause(id, {p}); Valid(rules, *c)) return c;
                for (CellIndex cell : EmptyCells(s))
                    if (CausePtr c = CellCause(id, {p}, cell); Valid(rules, *c)) return c;
            }
        ADD_FAILURE() << "no legal cause among " << s.GetPossibleCausesAsString();
        return nullptr;
    }

private:
    int32_t Roll(int n) { return static_cast<int32_t>(rng_() % static_cast<unsigned>(n)); }
    template <class T>
    T Pick(const std::vector<T>& from, T fallback) {
        return from.empty() ? fallback : from[static_cast<size_t>(Roll(static_cast<int>(from.size())))];
    }

    static bool IsPossible(const ZEVMatchState& s, CauseId id) {
        return std::find(s.possibleCauses.begin(), s.possibleCauses.end(), id) != s.possibleCauses.end();
    }
    static bool Valid(ZEVRules& rules, const GeneralCause& cause) {
        ConsequenceList out;
        rules.Simulator()->ForceState(rules.matchState);
        rules.Simulator()->SimulateCause(cause, out);
        if (out.empty()) return false;
        for (const auto& c : out)
            if (c->invalidType != InvalidType::None) return false;
        return true;
    }

    template <size_t N>
    static std::vector<int32_t> Dice(const std::array<bool, N>& available, bool wanted = true) {
        std::vector<int32_t> dice;
        for (size_t i = 0; i < N; ++i)
            if (available[i] == wanted) dice.push_back(static_cast<int32_t>(i));
        return dice;
    }
    static std::vector<CellIndex> EmptyCells(const ZEVMatchState& s) {
        std::vector<CellIndex> cells;
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y)
                if (s.board.IsCellEmpty(CellIndex(x, y))) cells.emplace_back(x, y);
        return cells;
    }
    // Empty cells beside a drawn face or an exit, where a face may link.
    static std::vector<CellIndex> Targets(const ZEVMatchState& s) {
        std::vector<CellIndex> cells;
        for (CellIndex cell : EmptyCells(s))
            for (CellIndex n : s.board.GetCell(cell)->Surrounding())
                if (n.x != -1 && s.board.GetCell(n)->Type() != FaceType::Empty &&
                    s.board.GetCell(n)->Type() != FaceType::Border) {
                    cells.push_back(cell);
                    break;
                }
        return cells;
    }
    static std::vector<CellIndex> Unconfirmed(const ZEVMatchState& s) {
        std::vector<CellIndex> cells;
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y)
                if (!s.board.IsCellEmpty(CellIndex(x, y)) && !s.board.GetCell(CellIndex(x, y))->IsConfirmed())
                    cells.emplace_back(x, y);
        return cells;
    }

    CausePtr Candidate(const ZEVMatchState& s) {
        const auto& possible = s.possibleCauses;
        const CauseId id = possible[static_cast<size_t>(Roll(static_cast<int>(possible.size())))];
        const auto& dice = s.dices;
        const CellIndex target = Pick(Targets(s), CellIndex(1 + Roll(7), 1 + Roll(7)));
        // Taking back is rarer than drawing, so the match moves on.
        const bool takesBack = id == CauseId::RemoveTile || id == CauseId::RemoveSpecialTile ||
                               id == CauseId::RemoveExpansionTile || id == CauseId::RemoveFactoryDuplicated ||
                               id == CauseId::RemoveUniversity || id == CauseId::RotateTile;
        if (takesBack && Roll(8) != 0) return nullptr;
        // A removal is the first half of a move now and then.
        auto removal = [&](int32_t index) {
            return Roll(3) == 0 ? std::vector<int32_t>{index, -1} : std::vector<int32_t>{index};
        };
        switch (id) {
            case CauseId::PlaceTile:
                return CellCause(id, {Pick(Dice(dice.baseDiceAvailable), 0)}, target);
            case CauseId::PlaceFactoryDuplicated:
                return CellCause(id, {Roll(4)}, target);
            case CauseId::PlaceSpecialTile:
            case CauseId::PlaceUniversity:
                return CellCause(id, {Pick(Dice(dice.specialDiceAvailable), 0)}, target);
            case CauseId::PlaceExpansionTile:
                return CellCause(id, {Pick(Dice(dice.expansionDiceAvailable), 0)},
                                 Pick(EmptyCells(s), CellIndex(1, 1)));
            case CauseId::RotateTile:
                return CellCause(id, {0}, Pick(Unconfirmed(s), CellIndex(1, 1)));
            case CauseId::RemoveFactoryDuplicated:
                return CellCause(id, {0}, Pick(s.board.FindFactory(), CellIndex(1, 1)));
            case CauseId::RemoveTile:
                return Cause(id, removal(Pick(Dice(dice.baseDiceAvailable, false), 0)));
            case CauseId::RemoveSpecialTile:
            case CauseId::RemoveUniversity:
                return Cause(id, removal(Pick(Dice(dice.specialDiceAvailable, false), 0)));
            case CauseId::RemoveExpansionTile:
                return Cause(id, {Pick(Dice(dice.expansionDiceAvailable, false), 0)});
            case CauseId::DiscardSpecial:
                return Cause(id, {Pick(Dice(dice.specialDiceAvailable), 0)});
            case CauseId::ResetTurn:
                // Rarely: a turn that keeps being reset never ends.
                return Roll(8) == 0 ? Cause(id, {0}) : nullptr;
            default:
                return Cause(id, {0});
        }
    }

    uint32_t seed_;
    std::mt19937 rng_;
};

// Plays the match in the session to its end, one legal cause at a time; `after` runs after every cause
// with the number of causes accepted so far.
inline void PlayToEnd(Session& session, LegalPlayer& player, const std::function<void(size_t)>& after = {}) {
    int attempt = 0;
    for (int step = 0; step < 5000; ++step) {
        const size_t accepted = DataManager::Instance().saveList.size();
        CausePtr cause = player.Next(*session.bridge->rulebook, accepted, attempt);
        if (!cause) return;
        attempt = session.Play(cause) ? 0 : attempt + 1;
        if (after) after(DataManager::Instance().saveList.size());
    }
    ADD_FAILURE() << "the match did not end";
}

}  // namespace MatchTest
