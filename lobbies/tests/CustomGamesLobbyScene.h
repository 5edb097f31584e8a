/*
 * Drives the booted game through the custom-games lobby for the tests that derive from it.
 * OpenLobby stores the page in the shared lobby pointer, which the page lookups read, so it has to
 * run before them. Games come from three sources: a save written to disk, taps on the creation
 * page, or direct backend calls that act for the signed-in player. Backend answers arrive through
 * callbacks while StepUntil runs frames, so each helper waits for its answer before it returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/DataManager.h"
#include "app/DedicatedMetadata.h"
#include "app/NewGameConfig.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/SceneSteps.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/CreateGame.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/CustomGamesLobby.h"
#include "match/AutoPlayer.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "results/GameOverPopup.h"
#include "social/InvitePopup.h"

// The game booted on the built-in service, with the custom-games page reached from the main menu by taps.
class CustomGamesLobbyScene : public SceneSteps<> {
protected:
    // From the main menu.
    CustomGamesLobby* OpenLobby() {
        // The label is looked up on the current screen, so the main menu must be showing. A
        // missing page is recorded as a failure and returned as null; tests assert on the result
        // before they use the pointer.
        Tap(Labelled("Custom games"));
        Seconds(0.5);
        lobby = CustomGamesLobby::Find();
        EXPECT_TRUE(lobby);
        return lobby;
    }
    // A wrong path fails the test but still yields a valid reference, the lobby's own object, so
    // the caller can go on without a null check.
    GameObject& Part(const std::string& path) {
        GameObject* node = lobby->gameObject().FindChild(path);
        EXPECT_TRUE(node) << path;
        return node ? *node : lobby->gameObject();
    }
    bool Shown(const std::string& path) { return Part(path).activeInHierarchy(); }

    // The rows under a section header, as the page shows them: the active siblings after the header up to
    // the next header.
    std::vector<CustomGameSlot*> RowsOf(const platform::Ref<GameObject>& header) {
        // Headers and rows are siblings in one list, so position alone decides the section. With a
        // header at index 2, active rows at 3 and 5, a hidden one at 4 and the next header at 6,
        // the result is rows 3 and 5. A hidden header gives an empty list.
        std::vector<CustomGameSlot*> rows;
        if (!header || !header->activeSelf()) return rows;
        GameObject* content = header->parent();
        for (int i = header->GetSiblingIndex() + 1; i < content->childCount(); ++i) {
            GameObject* node = content->GetChild(i);
            if (!node->activeSelf()) continue;
            auto* slot = node->GetComponent<CustomGameSlot>();
            if (!slot) break;
            rows.push_back(slot);
        }
        return rows;
    }
    static std::vector<std::string> Ids(const std::vector<CustomGameSlot*>& rows) {
        std::vector<std::string> ids;
        // A row without an online game adds an empty string, so the ids keep the same count and
        // order as the rows.
        for (const CustomGameSlot* row : rows) ids.push_back(row->onlineGame ? row->onlineGame->Id : "");
        return ids;
    }

    // A local custom game saved with the given seed, written `secondsAgo` before now.
    std::string SaveLocal(int32_t seed, int secondsAgo) {
        // Saving works on the current game, so the record is put there first, and its path is read
        // before the current game is cleared again.
        DataManager& data = DataManager::Instance();
        auto game = CreateGameCore::DefaultRecord(seed, "Ada", 1);
        game.config.availableGoals = {ZEV::Rules::GoalType::FiveCentralSpaces,
                                      ZEV::Rules::GoalType::FullRowOrColumn,
                                      ZEV::Rules::GoalType::ThreeVillagesWithStations};
        data.CurrentGame = game;
        data.saveList.clear();
        EXPECT_TRUE(data.Save(-1, true, false));
        const std::string path = data.CurrentGame->savePath;
        data.CurrentGame.reset();
        // Sets the age explicitly, so the order of saves doesn't depend on how fast they were
        // written: ages of 600 and 60 put the files 540 seconds apart.
        data.Folder().SetLastWriteTimeUtc(
            path, std::chrono::system_clock::now() - std::chrono::seconds(secondsAgo));
        return path;
    }

    // The scene index alone isn't enough, since the rulebook can still be missing after the scene
    // is active. Being static, it can be called from lambdas that capture nothing.
    static bool InMatch() {
        auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
        return platform::SceneManager::GetActiveScene().buildIndex() == 3 && bridge && bridge->rulebook;
    }
    bool InMenu() {
        return platform::SceneManager::GetActiveScene().buildIndex() == 1 && MenuLogic::Instance() &&
               MenuLogic::Instance()->initDone;
    }

    // Rows of the last rebuild once a fetch has come back with the wanted count under a header.
    bool WaitForRows(const platform::Ref<GameObject>& header, size_t count) {
        // A hidden header counts as zero rows, so waiting for 0 can succeed at once, before a
        // fetch has returned.
        return StepUntil([&] { return RowsOf(header).size() == count; }, 60);
    }
    void LeaveMatch() {
        auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
        // A failed assert leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(bridge && bridge->interactions);
        bridge->interactions->QuitGameplay();
        ASSERT_TRUE(StepUntil([this] { return InMenu(); }));
        Seconds(1.5);
    }

    // On the creation page from the lobby: the one friend invited, then Create; ends in the new match.
    std::string CreateForTheFriend() {
        Tap(Labelled("New game"));
        Seconds(1);
        auto* page = platform::Object::FindObjectOfType<CreateGame>();
        EXPECT_TRUE(page);
        // Asserts that return need a void function, so failures here are recorded and reported to
        // the caller as an empty id.
        if (!page) return "";
        Tap(*page->gameObject().FindChild("Creation/Footer/InviteButton"));
        auto* popup = platform::Object::FindObjectOfType<InvitePopup>();
        // The friend slots are counted only after the popup has finished fetching, or the list
        // could still be empty.
        EXPECT_TRUE(popup && StepUntil([popup] { return !popup->fetching; }));
        Frames(2);
        EXPECT_EQ(popup->friendGraphicSlots.size(), 1u);
        if (popup->friendGraphicSlots.empty()) return "";
        Tap(popup->friendGraphicSlots[0]->gameObject());
        Tap(popup->confirmButton->gameObject());
        Frames(2);
        Tap(*page->gameObject().FindChild("Creation/Footer/CreateRow/CreateButton"));
        EXPECT_TRUE(StepUntil([] { return InMatch(); }));
        Frames(10);
        const auto& online = DataManager::Instance().CurrentOnlineGame;
        return online ? online->Id : "";
    }

    // The running match played by taps to its end, then its result popup's menu button.
    void PlayToTheEndAndBackToMenu(uint32_t seed) {
        ASSERT_TRUE(StepUntil([] { return InMatch(); }));
        auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
        ZEVInteractionManager* controls = bridge->interactions.Get();
        ASSERT_TRUE(controls);
        ASSERT_TRUE(StepUntil(
            [controls] {
                return controls->startGameButton && controls->startGameButton->isActiveAndEnabled();
            },
            30));
        Tap(controls->startGameButton->gameObject());
        AutoPlayer player(seed);
        ZEV::Rules::ZEVRules& rules = *bridge->rulebook;
        int idle = 0;
        // Two limits stop a stuck match: 40000 steps in total, and 6000 in a row without an
        // action. Each action sets the idle count back to zero, so long animations between moves
        // are tolerated.
        for (int step = 0; step < 40000 && !AutoPlayer::Over(rules); ++step) {
            if (auto action = player.Next(*controls, rules)) {
                AutoPlayer::Perform(*action, *engine, kMatchFrame);
                idle = 0;
            } else {
                ASSERT_LT(++idle, 6000) << "nothing to do: " << rules.matchState.GetPossibleCausesAsString();
                engine->Step(kMatchFrame);
            }
        }
        // The loop also ends when its steps run out, so the end of the match is confirmed here.
        ASSERT_TRUE(AutoPlayer::Over(rules));
        GameOverPopup* end = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            end = platform::Object::FindObjectOfType<GameOverPopup>();
            return end && end->toMenuButton && end->toMenuButton->isActiveAndEnabled();
        }));
        Seconds(1);
        Tap(end->toMenuButton->gameObject());
        ASSERT_TRUE(StepUntil([this] { return InMenu(); }));
        Seconds(1.5);
    }

    // A game of the signed-in player with the invited ids, made straight on the backend.
    std::string CreateOnBackend(const std::vector<std::string>& invites, int32_t seed) {
        NewGameConfig config;
        config.randomSeed = seed;
        // The creator counts as a player too: one invited id makes a game for two.
        config.playerCount = static_cast<int32_t>(invites.size()) + 1;
        config.maxWaitingTimeInMinutes = 2880;
        config.maxPlayerGameTimeInMinutes = 1440;
        auto record = CreateGameCore::DefaultRecord(seed, "Ann", 1);
        record.isOnline = true;
        record.config.availableGoals = {ZEV::Rules::GoalType::FiveCentralSpaces,
                                        ZEV::Rules::GoalType::FullRowOrColumn,
                                        ZEV::Rules::GoalType::ThreeVillagesWithStations};
        DedicatedMetadata meta;
        // The full record, goals included, travels as a string in the metadata, beside the smaller
        // config passed to CreateGame.
        meta.NamedStringProperties(std::map<std::string, std::string>{
            {DedicatedMetadata::kConfigKey, DataManager::Instance().ConfigAsString(record)}});
        OnlineManager::Game created;
        OnlineManager::CreateGame(config, invites, &meta,
                                  [&](OnlineManager::Game g, PelkorResult) { created = g; });
        EXPECT_TRUE(StepUntil([&] { return created != nullptr; }));
        DataManager::Instance().CurrentOnlineGame.reset();
        return created ? created->Id : "";
    }
    void AcceptOnBackend(const std::string& id) {
        int answers = 0;
        OnlineManager::AcceptInvite(id, [&](OnlineManager::Game, PelkorResult) { ++answers; });
        // Waits for the answer whatever its result; a test sees the effect in the lobby.
        EXPECT_TRUE(StepUntil([&] { return answers == 1; }));
    }
    // The signed-in player's final board of the game, as the match sends it.
    void SendFinalOnBackend(const std::string& id, int32_t score) {
        DataManager& data = DataManager::Instance();
        OnlineManager::Game game;
        OnlineManager::GetChallenge(id, [&](OnlineManager::Game g, PelkorResult) { game = g; });
        // A lookup that brings no game leaves the pointer null, so the wait runs out and nothing
        // is sent.
        ASSERT_TRUE(StepUntil([&] { return game != nullptr; }));
        auto record = CreateGameCore::DefaultRecord(1, "Ann", 1);
        record.isOnline = true;
        // The record carries the game's id as its save path, and both current games are set before
        // the score goes out, as they would be in a running match.
        record.savePath = id;
        data.CurrentGame = record;
        data.CurrentOnlineGame = game;
        int answers = 0;
        OnlineManager::SendScore(id, 0, score, 2, "board",
                                 [&](const OnlineManager::LegacyResponse&, PelkorResult) { ++answers; });
        EXPECT_TRUE(StepUntil([&] { return answers == 1; }));
        // Cleared only after the answer, so the next player to sign in doesn't start with this
        // one's game.
        data.CurrentGame.reset();
        data.CurrentOnlineGame.reset();
    }

    // Seconds per step while a match is played: 20 steps make one second of game time.
    static constexpr double kMatchFrame = 0.05;
    // Null until OpenLobby runs and looked up afresh on each visit; the fixture doesn't own the
    // page.
    CustomGamesLobby* lobby = nullptr;
};
