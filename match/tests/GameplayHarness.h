#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/LoginState.h"
#include "app/ZEVGraphicHelper.h"
#include "app/startup/ZEVScenes.h"
#include "engine/tests/rules/EngineTestSupport.h"
#include "match/AutoPlayer.h"
#include "match/MatchScene.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Journal.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"

namespace MatchTest {

using namespace EngineTest;

struct GameplayOptions {
    bool landscape = false;
    bool speedMode = true;  // CI: the short animations
    bool skipDice = true;   // and no dice roll
    std::string inspect;    // the board text an inspected match replays
};

// The gameplay scene as the game loads it, headless, from a current game: the controller, the display and
// the input side of its template, over the data folder the test keeps. Taps go to a node's screen centre
// through the input system, sliders are dragged, the fake clock is stepped and the journal read.
class GameplayHarness {
public:
    static constexpr double kFrame = 1.0 / 60;

    using Options = GameplayOptions;

    explicit GameplayHarness(GameInstance game, Options options = {}) {
        const bool landscape = options.landscape;
        std::string inspect = std::move(options.inspect);
        platform::Debug::SetEchoToStderr(false);
        DataManager::OptionsPlayerPrefs::SpeedModeEnabled(options.speedMode);
        DataManager::OptionsPlayerPrefs::SkipDiceEnabled(options.skipDice);
        logId_ = platform::Debug::AddSubscriber([this](platform::LogType type, std::string_view line) {
            (type == platform::LogType::Error || type == platform::LogType::Exception ? errors : log)
                .emplace_back(line);
        });
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        ZEVGraphicHelper::ResetColorMap();
        platform::Screen::SetResolution(landscape ? 960 : 540, landscape ? 540 : 960);
        DataManager& data = DataManager::Instance();
        data.CurrentGame = std::move(game);
        data.CurrentOnlineGame.reset();
        data.saveList.clear();
        data.isTutorialMode = false;
        data.inspectLoad = std::move(inspect);
        LoginState::SignedOut();
        MatchScene::Register();
        platform::Journal::Enable(true);
        platform::Journal::Clear();
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
        for (int i = 0; i < 10 && !(bridge && bridge->rulebook); ++i) {
            engine.Step(kFrame);
            bridge = platform::Object::FindObjectOfType<ZEVBridge>(true);
        }
        if (bridge) controls = bridge->interactions.Get();
        graphic = platform::Object::FindObjectOfType<ZEVGraphicManager>(true);
        if (!bridge || !controls || !graphic) ADD_FAILURE() << "the gameplay scene did not start";
    }
    ~GameplayHarness() {
        platform::Journal::Enable(false);
        platform::Debug::RemoveSubscriber(logId_);
        platform::Debug::SetEchoToStderr(true);
        DataManager::Instance().CurrentGame.reset();
        DataManager::Instance().saveList.clear();
        DataManager::Instance().inspectLoad.clear();
    }

    void Step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    // The node at the path under the scene's display (its root), e.g. "Portrait/PassSlider".
    platform::GameObject* Node(const std::string& path) const {
        return graphic ? graphic->gameObject().FindChild(path) : nullptr;
    }
    void Tap(const platform::GameObject& node, double dt = kFrame) {
        platform::LayoutRebuilder::RebuildAll();
        platform::Input::SimulateTap(platform::rect::WorldBounds(node).center());
        engine.Step(dt);
    }
    void TapPath(const std::string& path) {
        platform::GameObject* node = Node(path);
        ASSERT_TRUE(node) << path;
        Tap(*node);
    }
    void Drag(platform::GameObject& slider, float fraction, double dt = kFrame) {
        AutoPlayer::Perform({AutoPlayer::Action::Kind::Drag, &slider, fraction, "drag"}, engine, dt);
    }
    // Until no consequence waits or plays, no sequence runs (a turn's banner rebinds the controls when it
    // ends, after it let them take input) and the controls are bound again; or until the match is over.
    void Settle(double dt = kFrame, double limit = 120) {
        for (double t = 0; t < limit; t += dt) {
            const bool playing = bridge->triggeredStart && !AutoPlayer::Over(*bridge->rulebook) &&
                                 ((controls->mainVelinaGo && controls->mainVelinaGo->activeSelf()) ||
                                  engine.scheduler().runningCount() > 0);
            if (!bridge->HasConsequenceInBuffer() && !playing) return;
            engine.Step(dt);
        }
        ADD_FAILURE() << "the scene did not settle";
    }
    // The start button, tapped as a player would.
    void Start() {
        ASSERT_TRUE(controls->startGameButton);
        Tap(controls->startGameButton->gameObject());
        Settle();
    }
    // The scripted player's taps and drags to the match's end, or until `passes` more turns were passed.
    bool PlayByTaps(AutoPlayer& player, double dt, int passes = -1,
                    const std::function<void()>& eachAction = {}) {
        ZEVRules& rules = *bridge->rulebook;
        const auto passed = [] {
            const auto& causes = DataManager::Instance().saveList;
            return std::count_if(causes.begin(), causes.end(),
                                 [](const auto& c) { return c->causeId == CauseId::PassTurn; });
        };
        const auto goal = passed() + passes;
        int idle = 0;
        for (int step = 0; step < 40000; ++step) {
            if (AutoPlayer::Over(rules) || (passes >= 0 && passed() >= goal)) {
                Settle(dt);
                return true;
            }
            if (auto action = player.Next(*controls, rules)) {
                AutoPlayer::Perform(*action, engine, dt);
                if (eachAction) eachAction();
                idle = 0;
            } else if (++idle > 3000) {
                ADD_FAILURE() << "the player found nothing to do; possible: "
                              << rules.matchState.GetPossibleCausesAsString() << " last clicked "
                              << controls->lastClicked.ToCompactString();
                return false;
            } else {
                engine.Step(dt);
            }
        }
        ADD_FAILURE() << "the match did not end";
        return false;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    const ZEVMatchState& State() const { return bridge->rulebook->matchState; }

    platform::Engine engine;
    ZEVBridge* bridge = nullptr;
    ZEVInteractionManager* controls = nullptr;
    ZEVGraphicManager* graphic = nullptr;
    std::vector<std::string> log, errors;

private:
    int logId_ = 0;
};

inline GameInstance SceneGame(MatchType type, ZEVRulesConfig config) {
    GameInstance game;
    game.type = type;
    game.config = std::move(config);
    game.playerInstanceList = {{"Ada", PlayerType::Human, 2, 0}};
    return game;
}

}  // namespace MatchTest
