/*
 * Gives popup tests two ways to the same service. What the client does passes through `calls`,
 * where a test can fail, hold or count it, while Serve and the helpers built on it ask the service
 * directly and leave those counts alone. Client answers arrive while frames are stepped, so the
 * helpers that start a request wait with StepUntil before they return. A test signs players up
 * with NewPlayer, logs one in, creates a game as that player and opens the popup with a record
 * from RecordOf.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "backend/BackendConnection.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/api/InProcessTransport.h"
#include "backend/tests/FacadeHarness.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/CustomGameDetails.h"
#include "platform/SceneManager.h"
#include "server/GameService.h"
#include "server/tests/TempDir.h"

namespace lobbies::testing {

using backend::testing::Failure;
using backend::testing::TestTransport;
using nlohmann::json;
using platform::GameObject;

// The game booted headless to its menu, with the built-in service behind the recording transport, so that
// a test can fail or hold single calls. Players sign up on the service and log in through the client.
class GameDetailsScene : public BootFixture {
protected:
    struct Account {
        std::string id, email, name;
    };

    void SetUp() override {
        Boot::Options options;
        options.headless = true;
        Boot(options);
        Seconds(1.2);
        server::ServiceConfig config;
        config.dataDir = serviceDir.path();
        // Stored and Members log in anew on each call, so the cost of the password hash is paid
        // many times in a test.
        config.passwordIterations = 1000;
        inProcess = std::make_unique<backend::api::InProcessTransport>(
            server::GameService::Open(config, clock), platform::MainThreadQueue::Main());
        auto transport = std::make_unique<TestTransport>();
        // The transport holds a plain pointer to inProcess, which therefore has to stay alive
        // until the transport is uninstalled.
        transport->target = inProcess.get();
        // Taken before the move, since the connection owns the transport afterwards. `calls` is
        // only a view of it and must not be used once TearDown has begun.
        calls = transport.get();
        BackendConnection::Install(std::move(transport));
        // These are statics that outlive a single test in the same process, so each test starts
        // them afresh.
        OnlineManager::exponentialTimer = 0;
        Verdax::PlayFabManager::seenScoresThisRound.clear();
    }
    void TearDown() override {
        // The order matters. With the transport gone nothing new reaches the service; callbacks
        // already queued run while the engine still exists; a second drain takes what the engine's
        // own end queued; only then does the service go.
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
        engine.reset();
        platform::MainThreadQueue::Main().Drain();
        inProcess.reset();
        // DataManager is a singleton, so a game left here would be the current one in the next
        // test.
        DataManager& data = DataManager::Instance();
        data.CurrentGame.reset();
        data.CurrentOnlineGame.reset();
    }

    json Serve(const std::string& operation, const json& request, const std::string& ticket = "") {
        // A refused call is reported as a failure but does not stop the test; the caller then
        // works with the answer's data as it is.
        server::CallAnswer answer = inProcess->service().Call(operation, ticket, request);
        EXPECT_TRUE(answer.ok) << operation << ": " << answer.error.name;
        return answer.data;
    }
    Account NewPlayer(const std::string& name) {
        // The address is built from the name, so names must differ within a test. The id comes
        // from the registration and stays empty if that gives none.
        Account account{"", name + "@example.com", name};
        account.id = Serve("RegisterPlayFabUser",
                           {{"Email", account.email}, {"Password", "secret1"}, {"DisplayName", name}})
                         .value("PlayFabId", "");
        return account;
    }
    // The player's stored lists as the service keeps them.
    json Stored(const Account& account) {
        // Uses a ticket of its own, so the result does not depend on who is signed in on the
        // client.
        const std::string ticket =
            Serve("LoginWithEmailAddress", {{"Email", account.email}, {"Password", "secret1"}})
                .value("SessionTicket", "");
        return Serve("GetUserData", json::object(), ticket)["Data"];
    }
    std::string Listed(const Account& account, const char* key) {
        const json data = Stored(account);
        return data.contains(key) ? data[key]["Value"].get<std::string>() : "<none>";
    }
    // `reader` only supplies the ticket for the request and need not be a member: the tests read
    // the group as Bea after she has declined.
    json Members(const Account& reader, const std::string& id) {
        const std::string ticket =
            Serve("LoginWithEmailAddress", {{"Email", reader.email}, {"Password", "secret1"}})
                .value("SessionTicket", "");
        return Serve("GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}}, ticket)["Members"];
    }

    // The condition is tested before each frame and once more at the end, so it may run again
    // after it was true and should have no side effects. If it holds at the start, no frame is
    // stepped.
    bool StepUntil(const std::function<bool()>& condition, int frames = 900) {
        for (int i = 0; i < frames && !condition(); ++i) Frames(1);
        return condition();
    }
    void LogIn(const Account& account) {
        // Signs the previous player out first, so a test can switch players by calling this again.
        OnlineManager::LogoutPlayFabSes();
        backend::testing::Answered answered;
        OnlineManager::Authentication::Login(account.email, "secret1", answered.Callback());
        ASSERT_TRUE(StepUntil([&] { return answered.count > 0; }));
        ASSERT_TRUE(answered.Succeeded());
        Frames(2);
    }

    // A two-player game of the creation page's record, made by the signed-in player for `invited`.
    std::shared_ptr<AsynchGame> CreateFor(const Account& owner, const Account& invited) {
        // `owner` gives the record its name but does not sign in; the creator is whoever the
        // client is logged in as.
        DataManager::GameInstance record = CreateGameCore::DefaultRecord(4242, owner.name, 1);
        GenericFriendsServices::Friend friend_;
        friend_.id = invited.id;
        friend_.displayName = invited.name;
        friend_.avatarCode = "2";
        CreateGameCore::ApplyFriends(record, owner.name, 1, {friend_});
        record.isOnline = true;
        DedicatedMetadata meta;
        // Written only after the friends and the online flag are in the record, because the text
        // is a snapshot of it. RecordOf reads the configuration back under the same key.
        meta.NamedStringProperties(std::map<std::string, std::string>{
            {DedicatedMetadata::kConfigKey, DataManager::Instance().ConfigAsString(record)}});
        std::shared_ptr<AsynchGame> made;
        // Answers are counted because a failed creation leaves `made` null, which could not be
        // told from no answer yet.
        int answers = 0;
        OnlineManager::CreateGame(CreateGameCore::OnlineGameConfig(record, 1), {invited.id}, &meta,
                                  [&](OnlineManager::Game game, PelkorResult) {
                                      made = std::move(game);
                                      ++answers;
                                  });
        EXPECT_TRUE(StepUntil([&] { return answers > 0; }));
        return made;
    }
    OnlineManager::GameList Listing(bool invites) {
        OnlineManager::GameList games;
        // An empty list is a valid answer, so the wait looks at the counter and not at the list.
        int answers = 0;
        auto callback = [&](OnlineManager::GameList list, PelkorResult) {
            games = std::move(list);
            ++answers;
        };
        if (invites)
            OnlineManager::GetInvitesList(callback);
        else
            OnlineManager::GetRunningGamesList(callback);
        EXPECT_TRUE(StepUntil([&] { return answers > 0; }));
        return games;
    }
    // The game record a lobby row hands the popup for an online game.
    static DataManager::GameInstance RecordOf(const AsynchGame& game) {
        DataManager::GameInstance record;
        record.isOnline = true;
        record.savePath = game.Id;
        // A game without data still yields a record with its id and the online flag; the
        // configuration then keeps its defaults.
        if (game.gameData) {
            record.onlineConfig =
                game.gameData->CustomMeta.NamedString(DedicatedMetadata::kConfigKey).value_or("");
            DataManager::Instance().StringToConfig(record.onlineConfig, record);
        }
        return record;
    }

    // Opens the popup as a row's tap does.
    CustomGameDetails* Open(const DataManager::GameInstance& game, std::shared_ptr<AsynchGame> online,
                            GameDetailsMode mode) {
        // Both are set before the popup is created, and `online` is copied here before Init
        // receives it by move.
        DataManager::Instance().CurrentGame = game;
        DataManager::Instance().CurrentOnlineGame = online;
        CustomGameDetails* popup = CustomGameDetails::OpenCustomGameDetailsPopup();
        EXPECT_TRUE(popup);
        if (popup) popup->Init(game, std::move(online), mode);
        Frames(2);
        return popup;
    }

    MenuLogic& Menu() { return *MenuLogic::Instance(); }
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    template <class T>
    void Tap(const platform::Ref<T>& control) {
        // A missing control is a failure, but it ends this function only; the calling test
        // continues.
        ASSERT_TRUE(control);
        Tap(control->gameObject());
    }
    // Confirms the question on top (the delete question).
    void Confirm() {
        GameObject* top = Menu().currentPopupInstance();
        ASSERT_TRUE(top);
        auto* question = top->GetComponent<GenericPopup>();
        ASSERT_TRUE(question);
        // An error popup is a GenericPopup as well, so the title makes sure that the delete
        // question is the one being confirmed.
        EXPECT_EQ(ui_probe::TextOf(*ui_probe::FindNamed(*top, "Title")), "Delete game");
        Tap(question->confirmButton);
    }
    // The error popup's text, "" when none is open.
    std::string ErrorShown() {
        // A details popup has no GenericPopup and the delete question has another title, so both
        // read as "no error". Only the top popup is looked at.
        GameObject* top = Menu().currentPopupInstance();
        if (!top || !top->GetComponent<GenericPopup>()) return "";
        if (ui_probe::TextOf(*ui_probe::FindNamed(*top, "Title")) != "Error") return "";
        return ui_probe::TextOf(*ui_probe::FindNamed(*top, "Description"));
    }
    static std::string ErrorText(PelkorError error) {
        // The key is the prefix and the enum's name: TIMEOUT gives ONLINE_ERROR_TIMEOUT.
        return LocalizationManager::LocalizedString("ONLINE_ERROR_" +
                                                    std::string(ZEV::Rules::EnumName(error)));
    }
    static bool InGameplay() { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }
    // A null node counts as hidden, and so does an active one below an inactive parent.
    static bool Shown(const platform::GameObject* node) { return node && node->activeInHierarchy(); }
    template <class T>
    static bool Shown(const platform::Ref<T>& control) {
        return control && control->gameObject().activeInHierarchy();
    }

    // Declared before inProcess and so destroyed after it, which keeps the directory in place for
    // as long as the service may use it.
    server::test_support::TempDir serviceDir;
    std::shared_ptr<server::ManualClock> clock = std::make_shared<server::ManualClock>(1709294400000);
    std::unique_ptr<backend::api::InProcessTransport> inProcess;
    TestTransport* calls = nullptr;
};

}  // namespace lobbies::testing
