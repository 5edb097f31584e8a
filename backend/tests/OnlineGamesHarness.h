/*
 * Gives online-game tests a recorder for callback answers and a fixture that runs the facade
 * against the built-in service. After the base fixture is up, SetUp clears the shared game state,
 * makes the facade and then the store. A test signs up players, logs one in and starts facade
 * calls; their answers arrive while Wait steps frames, so helpers such as Create or Active read
 * like plain calls. Stored and Group ask the service as the signed-in player, so what they show
 * depends on who logged in last.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "backend/ChallengeList.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/ServerTime.h"
#include "backend/tests/FacadeHarness.h"

namespace backend::testing {

// The arguments of one callback, kept for the test once it came.
template <class... Args>
struct Reply {
    int count = 0;
    std::tuple<std::decay_t<Args>...> values;
    // The function keeps a pointer to this Reply, so the Reply must stay at its address until the
    // answer has come. A second answer overwrites the first, but count then stands at 2 and shows
    // it.
    std::function<void(Args...)> Callback() {
        return [this](Args... args) {
            ++count;
            values = std::make_tuple(std::decay_t<Args>(args)...);
        };
    }
    template <size_t I>
    const auto& Get() const {
        return std::get<I>(values);
    }
};

using GameReply = Reply<OnlineManager::Game, PelkorResult>;
using GamesReply = Reply<OnlineManager::GameList, PelkorResult>;
using ErrorReply = Reply<PelkorResult>;
using ScoreReply = Reply<const OnlineManager::LegacyResponse&, PelkorResult>;

// The facade over the built-in service, with the store the menu makes and players who sign in in turn.
class OnlineGamesTest : public FacadeTest {
protected:
    struct Account {
        std::string id;
        std::string email;
        std::string name;
    };

    void SetUp() override {
        FacadeTest::SetUp();
        ResetGames();
        facade = MakeFacade();
        Frames();
        MenuLogic::staticManager = std::make_shared<Verdax::PlayFabManager>();
    }
    void TearDown() override {
        MenuLogic::staticManager.reset();
        ResetGames();
        FacadeTest::TearDown();
    }
    // This state is process-wide and outlives a fixture, so it is cleared both before and after a
    // test; otherwise games seen in one test would be skipped in the next.
    static void ResetGames() {
        Verdax::PlayFabManager::seenScoresThisRound.clear();
        DataManager& data = DataManager::Instance();
        data.CurrentGame.reset();
        data.CurrentOnlineGame.reset();
        data.saveList.clear();
    }

    // The address is built from the name, so names must differ within a test. LogIn relies on the
    // password used here.
    Account NewPlayer(const std::string& name) {
        Account account{"", name + "@example.com", name};
        account.id = SignUp(account.email, "secret1", name);
        return account;
    }

    void LogIn(const Account& account) {
        Answered answered;
        OnlineManager::Authentication::Login(account.email, "secret1", answered.Callback());
        ASSERT_TRUE(StepUntil([&] { return answered.count > 0; })) << "no login answer";
        ASSERT_TRUE(answered.Succeeded());
        Frames(2);
    }
    void LogOut() {
        Answered answered;
        facade->StartCoroutine(OnlineManager::Authentication::Logout(answered.Callback()));
        ASSERT_TRUE(StepUntil([&] { return answered.count > 0; }));
        OnlineManager::LogoutPlayFabSes();
        Frames();
    }

    // The frame limit doubles as an upper bound in timing tests. A second answer that comes after
    // Wait has returned is not noticed here.
    template <class R>
    void Wait(const R& reply, int frames = 600) {
        ASSERT_TRUE(StepUntil([&] { return reply.count > 0; }, frames)) << "no answer";
        EXPECT_EQ(reply.count, 1);
    }

    // players counts the owner, the invited and the bots: one invitation and no bot make 2. The
    // signed-in player becomes the owner, and minutes sets how long the game lives.
    OnlineManager::Game Create(const std::vector<std::string>& invites, int32_t players, int32_t bots = 0,
                               int32_t minutes = 1440) {
        NewGameConfig config;
        config.randomSeed = 4242;
        config.playerCount = players;
        config.botCount = bots;
        config.maxWaitingTimeInMinutes = 2880;
        config.maxPlayerGameTimeInMinutes = minutes;
        config.isRanked = true;
        DedicatedMetadata meta;
        meta.NamedStringProperties(
            std::map<std::string, std::string>{{DedicatedMetadata::kConfigKey, configText}});
        GameReply reply;
        OnlineManager::CreateGame(config, invites, &meta, reply.Callback());
        Wait(reply);
        return reply.Get<0>();
    }

    OnlineManager::GameList Active() {
        GamesReply reply;
        OnlineManager::GetRunningGamesList(reply.Callback());
        Wait(reply);
        return reply.Get<0>();
    }
    OnlineManager::GameList Invites() {
        GamesReply reply;
        OnlineManager::GetInvitesList(reply.Callback());
        Wait(reply);
        return reply.Get<0>();
    }

    // The signed-in player's list as stored; "<none>" without an entry.
    std::string Stored(const char* key) {
        // An absent key and a list stored as empty text are different states, so the answer
        // travels as an optional and the two give different results.
        Reply<std::optional<std::string>> reply;
        auto callback = reply.Callback();
        CallRunner::Call(
            "GetUserData", json{{"Keys", {key}}},
            [callback, key](const json& answer) {
                const json& data = answer["Data"];
                callback(data.contains(key)
                             ? std::optional<std::string>(data[key]["Value"].get<std::string>())
                             : std::nullopt);
            },
            nullptr);
        Wait(reply);
        return reply.Get<0>().value_or("<none>");
    }
    // A shared group as the signed-in player reads it.
    json Group(const std::string& id) {
        Reply<json> reply;
        auto callback = reply.Callback();
        CallRunner::Call(
            "GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}},
            [callback](const json& answer) { callback(answer); }, nullptr);
        Wait(reply);
        return reply.Get<0>();
    }
    static std::string Entry(const json& group, const std::string& key) {
        return group["Data"].contains(key) ? group["Data"][key]["Value"].get<std::string>() : "<none>";
    }

    int64_t NowTicks() const { return ServerTime::TicksFromUnixMillis(clock->NowMillis()); }

    // Sorted, so two listings compare equal whatever their order; a null game shows up as text
    // instead of being dereferenced.
    static std::vector<std::string> Ids(const OnlineManager::GameList& games) {
        std::vector<std::string> ids;
        for (const auto& game : games) ids.push_back(game ? game->Id : "<null>");
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    OnlineManager* facade = nullptr;
    // Goes into the metadata of the games Create makes. A test that plays one with OnlineMatch
    // must first set text that GameText::StringToConfig can read.
    std::string configText = "config$";
};

}  // namespace backend::testing
