#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/GenericPopup.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/SceneSteps.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/CreateScoreAttack.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/LeaderBoard.h"
#include "lobbies/ScoreAttackLobby.h"
#include "match/AutoPlayer.h"
#include "match/ZEVBridge.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/RectLayout.h"

// The game booted headless (or in a window, through Base), with the score-attack pages reached by taps, and
// score-attack matches played by taps on the gameplay scene.
template <class Base = BootFixture>
class ScoreAttackScene : public SceneSteps<Base> {
protected:
    using GameObject = platform::GameObject;
    using SceneSteps<Base>::Tap;
    using SceneSteps<Base>::Labelled;
    using SceneSteps<Base>::Menu;
    using SceneSteps<Base>::StepUntil;

    ScoreAttackScene() { this->framePause = std::chrono::microseconds(200); }

    // From the main menu.
    ScoreAttackLobby* OpenLobby() {
        Tap(Labelled("Score attack"));
        this->Seconds(0.5);
        lobby = ScoreAttackLobby::Find();
        EXPECT_TRUE(lobby);
        return lobby;
    }
    GameObject& Part(const std::string& path) {
        GameObject* node = lobby->gameObject().FindChild(path);
        EXPECT_TRUE(node) << path;
        return node ? *node : lobby->gameObject();
    }
    bool Shown(const std::string& path) { return Part(path).activeInHierarchy(); }

    // The shown page has drawn the lobby's current state, its rows too (they follow the friend list).
    bool BoardDrawn() {
        return StepUntil(
            [this] {
                LeaderBoard* page = lobby->ShownPage();
                if (!page || page->loading->activeSelf() || !lobby->switchLeaderboard->interactable())
                    return false;
                if (page->isEmpty) return true;
                const size_t expected =
                    std::min(page->pageSlots.size(), lobby->leaderboardLogic->CurrentPageList().size());
                size_t shown = 0;
                for (const auto& slot : page->pageSlots) shown += slot && slot->gameObject().activeSelf();
                return shown == expected;
            },
            120);
    }
    // The shown page's rows as "#rank name score".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        LeaderBoard* page = lobby->ShownPage();
        if (!page) return rows;
        for (const auto& slot : page->pageSlots)
            if (slot && slot->gameObject().activeSelf())
                rows.push_back(slot->rankText->text() + " " + slot->displayName->text() + " " +
                               slot->scoreText->text());
        return rows;
    }
    // A swipe over a scroll view, one page on (or back).
    void Swipe(const GameObject& view, bool next) {
        platform::LayoutRebuilder::RebuildAll();
        const auto bounds = platform::rect::WorldBounds(view);
        const float y = bounds.center().y, x = bounds.center().x;
        platform::Input::SimulateDrag({next ? x + 150 : x - 150, y}, {next ? x - 150 : x + 150, y}, 5);
        this->Seconds(1.5);
    }

    // From the lobby: the setup page, Play, and the match played by taps to its end; then the score on the
    // backend (when logged in) and the way back to the lobby. Gives the match's total.
    int32_t PlayScoreAttack(uint32_t seed) {
        Tap(Labelled("New score attack"));
        this->Seconds(1);
        auto* setup = platform::Object::FindObjectOfType<CreateScoreAttack>();
        EXPECT_TRUE(setup);
        if (!setup) return 0;
        // A fixed game, so that the scripted player's score is the same at every run.
        setup->newGameInstance.config.randomSeed = static_cast<int32_t>(seed);
        setup->AddGoalsToGame({ZEV::Rules::GoalType::FiveCentralSpaces, ZEV::Rules::GoalType::CircularPath,
                               ZEV::Rules::GoalType::FullRowOrColumn});
        Tap(setup->playButton->gameObject());
        if (GameObject* question = Menu().currentPopupInstance())
            if (auto* replace = question->GetComponent<CustomGameDetails>())
                Tap(replace->playButton->gameObject());
        EXPECT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }));
        AutoPlayer player(seed);
        bool started = false;
        ZEVBridge* bridge = nullptr;
        const bool over = StepUntil(
            [&] {
                bridge = platform::Object::FindObjectOfType<ZEVBridge>();
                ZEVInteractionManager* controls = bridge ? bridge->interactions.Get() : nullptr;
                if (!controls || !bridge->rulebook) return false;
                if (!started && controls->startGameButton && controls->startGameButton->interactable() &&
                    controls->startGameButton->gameObject().activeInHierarchy()) {
                    Tap(controls->startGameButton->gameObject());
                    started = true;
                    return false;
                }
                if (AutoPlayer::Over(*bridge->rulebook)) return !bridge->HasConsequenceInBuffer();
                if (auto action = player.Next(*controls, *bridge->rulebook))
                    AutoPlayer::Perform(*action, *this->engine, Boot::kFrameSeconds);
                return false;
            },
            600);
        EXPECT_TRUE(over) << "the match did not end";
        if (!over || !bridge) return 0;
        const int32_t score = ZEVBridge::ScoreOf(bridge->rulebook->matchState);
        const auto e = bridge->rulebook->matchState.MatchStateConfig().availableExpansion;
        if (OnlineManager::HasAuthenticatedPlayer()) {
            const std::string me = OnlineManager::AuthenticatedPlayFabID().value_or("");
            const std::string name =
                Verdax::LeaderboardManager::GetShortCode(Verdax::LeaderboardType::AllTime, e);
            // The answers may come after a wait gave up: they write to state that outlives it.
            auto posted = std::make_shared<bool>(false), asking = std::make_shared<bool>(false);
            EXPECT_TRUE(StepUntil([&] {
                if (!*asking) {
                    *asking = true;
                    Verdax::LeaderboardManager::GetRanks(
                        name, -1, 0, 100, [posted, asking, me](const auto& entries, PelkorResult) {
                            for (const auto& entry : entries) *posted = *posted || entry.id == me;
                            *asking = false;
                        });
                }
                return *posted;
            }));
        }
        this->Seconds(1);
        bridge->Quit();
        EXPECT_TRUE(StepUntil([] { return Boot::MainMenuShown(); }));
        this->Seconds(1.2);
        OpenLobby();
        return score;
    }

    ScoreAttackLobby* lobby = nullptr;
};
