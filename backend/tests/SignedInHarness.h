#pragma once

#include "app/menu/MenuLogic.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/tests/FacadeHarness.h"

namespace backend::testing {

// A second account of the service, reached past the client.
struct OtherPlayer {
    std::string id;
    std::string ticket;
};

// Ann signed in through the facade, the menu's games manager in place, and the leaderboard warm-up of her
// login already run out, so a test sees only the calls it makes.
class SignedInTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        annId = SignUp("ann@example.com", "secret1", "Ann");
        annTicket = Ticket("ann@example.com", "secret1");
        facade = MakeFacade();
        MenuLogic::staticManager = std::make_shared<Verdax::PlayFabManager>();
        Frames();
        Answered answered;
        OnlineManager::Authentication::Login("ann@example.com", "secret1", answered.Callback());
        Frames(4);
        ASSERT_TRUE(answered.Succeeded());
        FinishWarmUp();
        calls->Forget();
        log.clear();
    }

    void TearDown() override {
        MenuLogic::staticManager.reset();
        FacadeTest::TearDown();
    }

    void FinishWarmUp() {
        for (int second = 0; second < 10 && !Verdax::LeaderboardManager::init(); ++second) {
            engine->Step(1.0);
            Frames(2);
        }
        ASSERT_TRUE(Verdax::LeaderboardManager::init());
        Frames(2);
    }

    OtherPlayer AddPlayer(const std::string& name) {
        const std::string email = name + "@example.com";
        OtherPlayer player;
        player.id = SignUp(email, "secret1", name);
        player.ticket = Ticket(email, "secret1");
        return player;
    }
    json Function(const std::string& ticket, const std::string& name, const json& args) {
        return Serve("ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", args}}, ticket);
    }
    void Score(const std::string& ticket, const std::string& statistic, int score) {
        json answer = Function(ticket, "UpdatePlayerStats", {{"name", statistic}, {"info", score}});
        EXPECT_FALSE(answer.contains("Error")) << answer.dump();
    }
    void SetData(const std::string& ticket, const json& data) {
        Serve("UpdateUserData", {{"Data", data}, {"Permission", "Public"}}, ticket);
    }
    void SetPublisherData(const std::string& ticket, const json& data) {
        Serve("UpdateUserPublisherData", {{"Data", data}, {"Permission", "Public"}}, ticket);
    }
    // The stored text of one of Ann's player-data keys; "<none>" when missing.
    std::string Stored(const std::string& key) {
        json data = UserData(annTicket);
        return data.contains(key) ? data[key]["Value"].get<std::string>() : "<none>";
    }

    std::string annId;
    std::string annTicket;
    OnlineManager* facade = nullptr;
};

}  // namespace backend::testing
