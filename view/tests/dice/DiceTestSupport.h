#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "view/art/DiceArt.h"
#include "view/art/TileArt.h"
#include "view/dice/DiceComponents.h"
#include "view/dice/DiceTrayPlan.h"
#include "view/dice/IDiceTrayBoard.h"
#include "view/dice/IDiceTrayControls.h"
#include "view/dice/ZEVGraphicDiceManager.h"
#include "view/tests/ViewTestSupport.h"

namespace DiceTest {

using namespace EngineTest;
using platform::GameObject;
using Snapshot = ZEV::PublicAndInterfaces::Snapshot;

// The tray's die definitions for a configuration, loaded as the match screen loads them.
inline DiceTrayPlan::Definitions DefinitionsOf(const ZEVRulesConfig& config) {
    DiceTrayPlan::Definitions definitions;
    for (const auto& name : config.baseDiceNames)
        definitions.base.push_back(*Assets()->LoadDice("Dice/" + name));
    for (const auto& name : config.specialDiceNames)
        definitions.special.push_back(*Assets()->LoadDiceFace("DiceFaces/Base/" + name));
    if (DiceTrayPlan::HasExpansionDice(config.availableExpansion))
        for (const auto& name : config.expansionDiceNames)
            definitions.expansion.push_back(*Assets()->LoadDice("Dice/" + name));
    return definitions;
}

// A match driven through the cause engine, with the snapshot the last accepted cause left.
struct Match {
    explicit Match(ZEVRulesConfig configuration)
        : config(std::move(configuration)), rules(MakeRules(config)) {}

    ConsequenceList Do(CauseId id, std::vector<int32_t> parameters, CellIndex cell) {
        auto out = Apply(*rules, *CellCause(id, std::move(parameters), cell));
        EXPECT_FALSE(Refused(out)) << out.front()->ToString();
        return out;
    }
    ConsequenceList Do(CauseId id, std::vector<int32_t> parameters) {
        auto out = Apply(*rules, *Cause(id, std::move(parameters)));
        EXPECT_FALSE(Refused(out)) << out.front()->ToString();
        return out;
    }
    // The first inner cell that takes the die, or (-1, -1).
    CellIndex FirstCellFor(CauseId id, int32_t index, CellIndex besides = CellIndex(-1, -1)) {
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y) {
                if (!rules->matchState.board.IsCellEmpty(CellIndex(x, y)) || CellIndex(x, y) == besides)
                    continue;
                auto copy = rules->CopyRulebook();
                if (!Refused(Apply(*copy, *CellCause(id, {index}, CellIndex(x, y))))) return CellIndex(x, y);
            }
        return CellIndex(-1, -1);
    }
    // Places the die on the first cell that takes it and returns the consequence that says so.
    ConsequencePtr Place(CauseId id, int32_t index, ConsequenceId expected) {
        const CellIndex cell = FirstCellFor(id, index);
        EXPECT_NE(cell.x, -1) << "no cell takes die " << index;
        for (const auto& c : Do(id, {index}, cell))
            if (c->consequenceId == expected) return c;
        ADD_FAILURE() << "no " << ZEV::Rules::EnumName(expected);
        return nullptr;
    }
    Snapshot Now() const { return rules->CreateSnapshot(); }
    DiceTrayPlan::Definitions Definitions() const { return DefinitionsOf(config); }

    ZEVRulesConfig config;
    std::unique_ptr<ZEVRules> rules;
};

// The 7×7 cells a tray moves boxes onto, laid out as a square of 60-pixel cells.
class FakeBoard : public IDiceTrayBoard {
public:
    explicit FakeBoard(GameObject* parent) {
        root = GameObject::Create("Board", parent);
        root->transform.anchoredPosition = {0, 240};
        root->transform.sizeDelta = {420, 420};
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j) {
                GameObject* cell = GameObject::Create("Cell" + std::to_string(i) + std::to_string(j), root);
                cell->transform.anchoredPosition = {60.0f * (i - 3), 60.0f * (3 - j)};
                cell->transform.sizeDelta = {56, 56};
                cells[i][j] = cell;
            }
    }
    GameObject* DiceParent(int i, int j) const override { return Inside(i, j) ? cells[i][j].Get() : nullptr; }
    platform::Ref<ZEVGraphicDieBox> GetDiceBox(int i, int j) const override {
        return Inside(i, j) ? boxes[i][j] : platform::Ref<ZEVGraphicDieBox>{};
    }
    void SetDiceBox(int i, int j, platform::Ref<ZEVGraphicDieBox> box) override {
        if (Inside(i, j)) boxes[i][j] = box;
    }
    static bool Inside(int i, int j) { return i >= 0 && j >= 0 && i < kCells && j < kCells; }

    GameObject* root = nullptr;
    platform::Ref<GameObject> cells[kCells][kCells];
    platform::Ref<ZEVGraphicDieBox> boxes[kCells][kCells];
};

// The interaction side: forwards the factory refresh to the tray as the match flow does and counts calls.
class FakeControls : public IDiceTrayControls {
public:
    void UpdateFactory(const Snapshot& snapshot) override {
        ++factoryUpdates;
        if (tray) tray->UpdateFactory(snapshot, isFactoryModeActive);
    }
    void UpdateInteractions(const Snapshot&) override { ++interactionUpdates; }

    ZEVGraphicDiceManager* tray = nullptr;
    int factoryUpdates = 0;
    int interactionUpdates = 0;
};

// The view's headless engine with a fake board and a portrait tray built from its template.
class TrayTest : public ViewTest::ViewFixture {
protected:
    explicit TrayTest(const char* trayTemplate = "DiceTrayPortrait") {
        canvas->AddComponent<platform::Canvas>();
        board = std::make_unique<FakeBoard>(canvas);
        GameObject* source = platform::Resources::LoadTemplate(trayTemplate);
        EXPECT_TRUE(source) << trayTemplate;
        if (source)
            tray = platform::Object::Instantiate(*source, canvas)->GetComponent<ZEVGraphicDiceManager>();
        controls.tray = tray;
        subscriber = platform::Debug::AddSubscriber([this](platform::LogType type, std::string_view line) {
            if (type == platform::LogType::Error) errors.emplace_back(line);
        });
        engine.Step(0.05);  // Awake and Start, and a frame time for the first step of a move
    }
    ~TrayTest() override { platform::Debug::RemoveSubscriber(subscriber); }

    void Init(Match& match) {
        ASSERT_TRUE(tray);
        tray->Init(match.Now(), &controls, board.get(), match.Definitions().base, match.Definitions().special,
                   match.Definitions().expansion);
    }
    // Runs a routine of the tray to its end in frames of dt.
    void Run(platform::Routine routine, double dt = 0.05) {
        const auto running = tray->StartCoroutine(std::move(routine));
        for (int frame = 0; frame < 200 && engine.scheduler().IsRunning(running); ++frame) engine.Step(dt);
        ASSERT_FALSE(engine.scheduler().IsRunning(running));
    }

    std::unique_ptr<FakeBoard> board;
    FakeControls controls;
    ZEVGraphicDiceManager* tray = nullptr;
    std::vector<std::string> errors;
    int subscriber = 0;
};

inline int StateOf(const ZEVGraphicDieBox* box) {
    return box && box->animmyAnimator ? box->animmyAnimator->GetInteger("State") : -1;
}
inline bool BoolOf(const ZEVGraphicDieBox* box, const char* name) {
    return box && box->animmyAnimator && box->animmyAnimator->GetBool(name);
}

}  // namespace DiceTest
