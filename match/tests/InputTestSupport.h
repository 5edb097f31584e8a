#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/AutoPlayer.h"
#include "match/ControlsPlan.h"
#include "match/tests/BridgeTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace MatchTest {

// The controller and the real input side over a recording display, with every control of the match screen
// a real button on a 1000 × 1600 canvas: the 7×7 board cells, the tray's boxes, the three confirm sliders
// with their plain buttons, the veil with the start button above it. Taps go through the event system at a
// control's centre, one frame at 1/60 s.
class InputRig {
public:
    using ButtonRef = ZEVInteractionManager::ButtonRef;
    static constexpr double kFrame = 1.0 / 60;

    // A fresh data folder, unless the test keeps its own across several rigs (a match resumed from its save);
    // an inspected match reads the board text `inspect`.
    explicit InputRig(GameInstance game, bool freshDataFolder = true, std::string inspect = {}) {
        if (freshDataFolder) data = std::make_unique<platform::testing::DataFolder>();
        ResetDataManager();
        DataManager::Instance().inspectLoad = std::move(inspect);
        DataManager::Instance().CurrentGame = std::move(game);
        session = std::make_unique<Session>();
        platform::RegisterUiComponents();
        platform::Screen::SetResolution(1000, 1600);
        canvas = platform::GameObject::Create("Canvas");
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->transform.sizeDelta = {0, 0};
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();

        auto& c = *session->controls;
        c.confirmText = Label("ConfirmText", {-300, -700});
        c.preTurnText = Label("PreTurnText", {300, -700});
        c.hintText = Label("Hint", {0, 770});
        c.confirmArrow = Node("ConfirmArrow", canvas, {-450, -700}, {20, 20});
        c.preTurnArrow = Node("PreTurnArrow", canvas, {450, -700}, {20, 20});
        c.passTurnButton = Slider("PassSlider", {-250, -550});
        c.resetTurnButton = Slider("ResetSlider", {250, -550});
        c.preTurnButton = Slider("PreTurnSlider", {0, -450});
        c.passTurnButton2 = MakeButton("PassButton2", {-250, -620}, {200, 40});
        c.resetTurnButton2 = MakeButton("ResetButton2", {250, -620}, {200, 40});
        c.preTurnButton2 = MakeButton("PreTurnButton2", {0, -380}, {200, 40});
        for (auto* button : {&c.passTurnButton2, &c.resetTurnButton2, &c.preTurnButton2})
            (*button)->gameObject().SetActive(false);
        // Drawn last, above everything but the start button.
        veil = Node("Veil", canvas, {0, 0}, {1000, 1600});
        veil->AddComponent<platform::Image>();
        c.mainVelinaGo = platform::Ref<platform::GameObject>(veil);
        c.startGameButton = MakeButton("StartGame", {350, -760}, {200, 60});
        c.startGameButton->onClick.AddListener([this] { session->bridge->TriggerGameStart(); });
        session->Frames(1, kFrame);
        board = Node("Board", canvas, {0, 0}, {1000, 1600});
        // The tray and the board views fill these; here they are the rig's own.
        for (int32_t r = 0; r < 7; ++r) {
            c.boardButtons.emplace_back();
            for (int32_t col = 0; col < 7; ++col)
                c.boardButtons.back().push_back(MakeButton(
                    "Cell" + std::to_string(r + 1) + std::to_string(col + 1),
                    {-300.0f + 100 * static_cast<float>(col), 700.0f - 100 * static_cast<float>(r)}, {90, 90},
                    board));
        }
        for (int32_t i = 0; i < 4; ++i) {
            c.normalDiceButton[static_cast<size_t>(i)] =
                MakeButton("Die" + std::to_string(i), {-300.0f + 120 * i, -100});
            c.undoNormalDiceButton[static_cast<size_t>(i)] =
                MakeButton("UndoDie" + std::to_string(i), {-300.0f + 120 * i, -200});
        }
        for (int32_t i = 0; i < 6; ++i) {
            c.specialDiceButton[static_cast<size_t>(i)] =
                MakeButton("Special" + std::to_string(i), {-300.0f + 110 * i, -300});
            c.undoSpecialDiceButton[static_cast<size_t>(i)] =
                MakeButton("UndoSpecial" + std::to_string(i), {-300.0f + 110 * i, -360}, {90, 40});
        }
        for (size_t i = 0; i < c.expansionDiceButton.size(); ++i) {
            c.expansionDiceButton[i] = MakeButton("Expansion" + std::to_string(i), {200.0f + 110 * i, -100});
            c.undoExpansionDiceButton[i] =
                MakeButton("UndoExpansion" + std::to_string(i), {200.0f + 110 * i, -200});
        }
        c.factoryDiceButton = MakeButton("FactoryButton", {-400, -760}, {120, 60});
        // The tray makes the copy boxes in factory mode only; the rig keeps them all along.
        for (int32_t i = 0; i < 4; ++i)
            c.factoryDiceButtons[static_cast<size_t>(i)] =
                MakeButton("Copy" + std::to_string(i), {-300.0f + 120 * i, 0}, {100, 60});
        // The veil and the start button draw above the controls made since.
        veil->SetAsLastSibling();
        c.startGameButton->gameObject().SetAsLastSibling();
    }

    // The scene starts: the start consequences play and the controls are bound.
    void Begin() {
        Tap(session->controls->startGameButton->gameObject());
        Settle();
    }
    void Settle() { session->Settle(); }

    void Tap(const platform::GameObject& node) {
        platform::Input::SimulateTap(platform::rect::WorldBounds(node).center());
        session->Frames(1, kFrame);
    }
    void Tap(const ButtonRef& button) { Tap(button->gameObject()); }
    void TapCell(CellIndex cell) { Tap(session->controls->boardButtons[cell.x - 1][cell.y - 1]); }

    // A tap on the slider's handle.
    void TapHandle(const ZEVInteractionManager::SliderRef& slider) { Tap(*slider->handleRect); }
    // The rules accept the first placement of each route die that fits, until the turn may be passed.
    void PlaceUntilPassIsPossible() {
        ZEVRules& rules = *session->bridge->rulebook;
        for (int round = 0; round < 4 && !ControlsPlan::IsPossible(State(), CauseId::PassTurn); ++round)
            for (int32_t die = 0; die < 4; ++die) {
                if (!State().dices.baseDiceAvailable[static_cast<size_t>(die)]) continue;
                for (int32_t x = 1; x <= 7; ++x)
                    for (int32_t y = 1; y <= 7; ++y) {
                        if (!State().board.IsCellEmpty({x, y})) continue;
                        auto copy = rules.CopyRulebook();
                        if (Refused(Apply(*copy, *CellCause(CauseId::PlaceTile, {die}, CellIndex(x, y)))))
                            continue;
                        session->Play(CellCause(CauseId::PlaceTile, {die}, CellIndex(x, y)));
                        x = y = 8;
                    }
            }
        ASSERT_TRUE(ControlsPlan::IsPossible(State(), CauseId::PassTurn));
    }

    // A press on the slider's handle, a move past the drag threshold, a move by `fraction` of the track from
    // where the drag began, then the release unless `release` is false.
    void Drag(const ZEVInteractionManager::SliderRef& slider, float fraction, bool release = true) {
        const platform::Vector2 start = platform::rect::WorldBounds(*slider->handleRect).center();
        platform::Input::SimulatePress(start);
        session->Frames(1, kFrame);
        platform::Input::SimulateMove({start.x + 10, start.y});
        session->Frames(1, kFrame);
        const platform::Vector2 to = AlongTrack(slider, fraction);
        platform::Input::SimulateMove(to);
        session->Frames(1, kFrame);
        if (release) Release(to);
    }
    // The point `fraction` of the way from where a drag of Drag begins to the track's right end.
    static platform::Vector2 AlongTrack(const ZEVInteractionManager::SliderRef& slider, float fraction) {
        const platform::Vector2 start = platform::rect::WorldBounds(*slider->handleRect).center();
        const float begun = start.x + 10;
        const float right = platform::rect::WorldBounds(slider->gameObject()).max().x;
        return {begun + fraction * (right - begun), start.y};
    }
    void Release(platform::Vector2 at) {
        platform::Input::SimulateRelease(at);
        session->Frames(1, kFrame);
    }
    // Seconds of frames until the condition holds (at most `limit`).
    double Until(const std::function<bool()>& done, double limit = 5) {
        double t = 0;
        while (!done() && t < limit) {
            session->Frames(1, kFrame);
            t += kFrame;
        }
        return t;
    }

    const ZEVMatchState& State() const { return session->State(); }
    ZEVInteractionManager& Controls() const { return *session->controls; }
    // The causes the match has taken, as the save stores them.
    const GameText::CauseList& Accepted() const { return DataManager::Instance().saveList; }

    std::unique_ptr<platform::testing::DataFolder> data;
    std::unique_ptr<Session> session;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* veil = nullptr;
    platform::GameObject* board = nullptr;

private:
    static platform::GameObject* Node(const std::string& name, platform::GameObject* parent,
                                      platform::Vector2 at, platform::Vector2 size) {
        platform::GameObject* node = platform::GameObject::Create(name, parent);
        node->transform.anchoredPosition = at;
        node->transform.sizeDelta = size;
        return node;
    }
    ButtonRef MakeButton(const std::string& name, platform::Vector2 at, platform::Vector2 size = {100, 80},
                         platform::GameObject* parent = nullptr) {
        platform::GameObject* node = Node(name, parent ? parent : canvas, at, size);
        node->AddComponent<platform::Image>();
        return ButtonRef(node->AddComponent<platform::Button>());
    }
    platform::Ref<platform::Text> Label(const std::string& name, platform::Vector2 at) {
        return platform::Ref<platform::Text>(
            Node(name, canvas, at, {300, 40})->AddComponent<platform::Text>());
    }
    ZEVInteractionManager::SliderRef Slider(const std::string& name, platform::Vector2 at) {
        platform::GameObject* node = Node(name, canvas, at, {400, 50});
        node->AddComponent<platform::Image>();
        platform::GameObject* area = Node("Handle Slide Area", node, {0, 0}, {400, 50});
        platform::GameObject* handle = Node("Handle", area, {-190, 0}, {20, 50});
        handle->AddComponent<platform::Image>();
        Node("RightSide", node, {200, 0}, {2, 2})->AddComponent<QuickRef>();
        auto* slider = node->AddComponent<DraggableConfirmButton>();
        slider->handleRect = platform::Ref<platform::GameObject>(handle);
        return ZEVInteractionManager::SliderRef(slider);
    }
};

// Plays the rig's match by the scripted player's taps and drags, to its end or until `passes` more turns were
// passed; false when the player found nothing to do.
inline bool PlayByTaps(InputRig& rig, AutoPlayer& player, double dt, int passes = -1) {
    ZEVRules& rules = *rig.session->bridge->rulebook;
    const auto passed = [&rig] {
        return std::count_if(rig.Accepted().begin(), rig.Accepted().end(),
                             [](const auto& c) { return c->causeId == CauseId::PassTurn; });
    };
    const auto goal = passed() + passes;
    int idle = 0;
    for (int step = 0; step < 20000 && !AutoPlayer::Over(rules); ++step) {
        if (passes >= 0 && passed() >= goal) {
            rig.Settle();
            return true;
        }
        if (auto action = player.Next(rig.Controls(), rules)) {
            AutoPlayer::Perform(*action, platform::Engine::Current(), dt);
            idle = 0;
        } else if (++idle > 400) {
            ADD_FAILURE() << "the player found nothing to do; possible: "
                          << rules.matchState.GetPossibleCausesAsString();
            return false;
        } else {
            rig.session->Frames(1, dt);
        }
    }
    rig.Settle();
    return AutoPlayer::Over(rules) || (passes >= 0 && passed() >= goal);
}

// The same causes on the rules alone.
inline std::unique_ptr<ZEVRules> Replayed(const ZEVRulesConfig& config, const GameText::CauseList& causes) {
    auto rules = MakeRules(config);
    for (const auto& cause : causes) EXPECT_FALSE(Refused(Apply(*rules, *cause))) << cause->ToString();
    return rules;
}

// The board, turn and score of the match against its causes on the rules alone.
inline void ExpectAsOnTheRulesAlone(const InputRig& rig, const ZEVRulesConfig& config) {
    const auto alone = Replayed(config, rig.Accepted());
    EXPECT_EQ(Fingerprint(rig.State()), Fingerprint(alone->matchState));
    EXPECT_EQ(rig.State().TurnIndex(), alone->matchState.TurnIndex());
    EXPECT_EQ(rig.State().player.PlayerScoreRef().TotalScore(),
              alone->matchState.player.PlayerScoreRef().TotalScore());
}

}  // namespace MatchTest
