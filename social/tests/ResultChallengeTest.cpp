/*
 * Plays a custom match to its end, invites a friend from the result popup and checks the online
 * game made from that match. The fixture signs up two friends on a service in process, and
 * PlayAndInvite takes a test from the first move to the open invite popup. The tests then follow
 * the creation through the client's current game and the service's records, through a refused
 * request and its retry, and through a picture of the popup over the board.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "app/AsynchGame.h"
#include "app/GameText.h"
#include "app/LocalizationManager.h"
#include "match/tests/SubmissionTestSupport.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/RectLayout.h"
#include "results/GameOverPopup.h"
#include "social/FriendGraphicSlot.h"
#include "social/InvitePopup.h"
#include "social/SocialComponents.h"

namespace {

using namespace MatchTest;
using platform::GameObject;

// Forwards to the service, but refuses the first request to make a shared group.
class RefusingTransport final : public backend::api::Transport {
public:
    // The first refusal is counted before its answer goes out, so the next request of the same
    // kind passes through. Other operations are forwarded throughout, and target must be set
    // before the first call.
    void Send(const std::string& operation, const std::string& ticket, const json& request,
              backend::api::CallCallback done) override {
        if (operation == "CreateSharedGroup" && refused == 0) {
            ++refused;
            // The refusal is posted to the main thread's queue, so the caller gets it after Send
            // has returned, as with an answer that takes time.
            platform::MainThreadQueue::Main().Post([done] {
                done(backend::api::CallResult{false, nullptr, {kDown, "Forced", "forced failure", 0}});
            });
            return;
        }
        target->Send(operation, ticket, request, std::move(done));
    }
    backend::api::Transport* target = nullptr;
    int refused = 0;
};

// A custom game played by taps to its end with Ann signed in on the service in process; Bea is her friend.
class ChallengeAfterAMatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The bridge's clock stands still at 480000 hours, or 20000 days, after its epoch, so
        // times read through it do not vary between runs.
        ZEVBridge::clock = [] { return ZEVBridge::Clock::time_point(std::chrono::hours(480000)); };
        RegisterSocialComponents();
        RegisterInvitePopup();
        ann = service.SignUp("ann");
        bea = service.SignUp("bea");
        annTicket = service.Ticket("ann");
        beaTicket = service.Ticket("bea");
        // A friendship takes both sides: Ann asks for Bea with her own ticket, then Bea accepts
        // Ann with hers.
        Function("SendFriendRequest", bea, annTicket);
        Function("AcceptFriendRequest", ann, beaTicket);
    }
    void TearDown() override {
        // The clock is shared by the whole process, so it must run again before other tests use
        // it.
        ZEVBridge::clock = [] { return ZEVBridge::Clock::now(); };
    }
    void Function(const char* name, const std::string& friendId, const std::string& ticket) {
        const json answer =
            service.Serve("ExecuteCloudScript",
                          {{"FunctionName", name}, {"FunctionParameter", {{"friendId", friendId}}}}, ticket);
        ASSERT_FALSE(answer.contains("Error")) << name << ": " << answer.dump();
    }

    // Plays the match (its seed left to the clock) and opens the invite popup from the result popup.
    InvitePopup* PlayAndInvite(GameplayHarness& h) {
        SignIn(h, "ann");
        h.Start();
        AutoPlayer player(4);
        EXPECT_TRUE(h.PlayByTaps(player, 0.05));
        // The result popup comes up some time after the last move, and the search may return it
        // while it is still hidden, hence the second condition. The wait ends after 600 steps of
        // 0.05, or 30 seconds of game time.
        for (int i = 0; i < 600 && !(popup && popup->gameObject().activeInHierarchy()); ++i) {
            h.Step(1, 0.05);
            popup = platform::Object::FindObjectOfType<GameOverPopup>(true);
        }
        // Null tells the calling test to stop; each of them asserts on the result.
        if (!popup || !popup->actions.inviteButton) return nullptr;
        // The save path and the match are copied now, because creating the online game replaces
        // CurrentGame.
        offlineSave = DataManager::Instance().CurrentGame->savePath;
        finished = *DataManager::Instance().CurrentGame;
        EXPECT_TRUE(popup->actions.inviteButton->gameObject().activeInHierarchy());
        h.Tap(popup->actions.inviteButton->gameObject());
        auto* invite = platform::Object::FindObjectOfType<InvitePopup>();
        // The friend list is fetched from the service, so its rows can be relied on only after
        // this wait of at most 10 seconds.
        for (int i = 0; i < 200 && invite && invite->fetching; ++i) h.Step(1, 0.05);
        h.Step(2);
        return invite;
    }
    json Group(const std::string& id) {
        return service.Serve("GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}}, annTicket);
    }
    std::string Invitations() {
        // The data is read with Bea's ticket, so it shows what reached her and not what Ann's
        // client believes it sent. No invitation gives an empty string.
        const json data = service.Serve("GetUserData", {{"Keys", {"invited_challenges"}}}, beaTicket)["Data"];
        return data.contains("invited_challenges") ? data["invited_challenges"]["Value"].get<std::string>()
                                                   : "";
    }

    platform::testing::DataFolder data;
    ServiceRig service;
    std::string ann, bea, annTicket, beaTicket;
    // Set by PlayAndInvite and owned by the scene; null until a match has been played.
    GameOverPopup* popup = nullptr;
    std::string offlineSave;
    GameInstance finished;
};

TEST_F(ChallengeAfterAMatch, TheNewGameHasTheMatchsBoardAndAnnsScoreAndInvitesBea) {
    // A seed of -1 asks the match to draw its own, and the check below makes sure that a real one
    // took its place.
    GameplayHarness h(SceneGame(MatchType::CustomGame, EngineTest::BaseConfig(-1, Expansion::None)));
    InvitePopup* invite = PlayAndInvite(h);
    ASSERT_TRUE(invite);
    ASSERT_NE(finished.config.randomSeed, -1) << "the match drew its seed from the clock";
    ASSERT_EQ(invite->friendGraphicSlots.size(), 1u);
    FriendGraphicSlot* row = invite->friendGraphicSlots[0].Get();
    EXPECT_EQ(row->displayName->text(), "bea");
    EXPECT_FALSE(invite->confirmButton->interactable()) << "nothing chosen yet";
    EXPECT_FALSE(invite->addFriendSlot->activeSelf()) << "no menus over a match";
    EXPECT_FALSE(invite->errorText->gameObject().activeSelf());
    // Eight timer presses come back to the stored choice; one more makes it an hour.
    const TimerValues start = invite->timer;
    for (int press = 0; press < 8; ++press) h.Tap(invite->timerButton->gameObject());
    EXPECT_EQ(invite->timer, start);
    // Worked out with the same step the button uses, so the test does not fix the choice that was
    // stored at the start.
    const TimerValues chosen = TimerSetting::Next(start);
    h.Tap(invite->timerButton->gameObject());

    h.Tap(row->gameObject());
    EXPECT_TRUE(row->selected);
    ASSERT_TRUE(invite->confirmButton->interactable());
    // Taken from the finished match before confirming, to be compared with the score that reaches
    // the service.
    const int32_t score = ZEVBridge::ScoreOf(h.State());
    h.Tap(invite->confirmButton->gameObject());
    for (int i = 0; i < 200 && platform::Object::FindObjectOfType<InvitePopup>(); ++i) h.Step(1, 0.05);
    ASSERT_FALSE(platform::Object::FindObjectOfType<InvitePopup>()) << "closed once the game exists";
    h.Step(20, 0.05);  // the score on its way

    // The current game is the new online one, on the finished match's configuration.
    const auto& current = DataManager::Instance().CurrentGame;
    ASSERT_TRUE(current && DataManager::Instance().CurrentOnlineGame);
    const std::string id = DataManager::Instance().CurrentOnlineGame->Id;
    // An online game uses its shared group's id as its save path, and the same id fetches the
    // record below.
    EXPECT_EQ(current->savePath, id);
    EXPECT_TRUE(current->isOnline);
    EXPECT_EQ(current->type, MatchType::CustomGame);
    EXPECT_EQ(current->timer, chosen);
    // The record's configuration is read back from the game's text, as every online game's is.
    GameInstance expected;
    // The expected configuration takes the same trip through text as the stored one, so anything
    // the text form does not carry cannot cause a difference.
    ASSERT_TRUE(GameText::StringToConfig(GameText::ConfigAsString(finished, 0), expected));
    EXPECT_EQ(current->config, expected.config);
    // The seed must be that of the match just played, so that Bea gets the same board.
    EXPECT_EQ(current->config.randomSeed, h.State().MatchStateConfig().randomSeed);
    EXPECT_EQ(current->config.gameType, ZEV::Rules::GameType::Custom);
    ASSERT_EQ(current->playerInstanceList.size(), 2u);
    EXPECT_EQ(current->playerInstanceList[1].playerName, "bea");

    // On the service: the record's configuration, Ann's final board and score, Bea's invitation.
    const json group = Group(id);
    // The game is rebuilt from the service's raw record with Ann as the local player, so Me() is
    // her entry.
    const AsynchGame stored = AsynchGame::FromRecord(id, group, ann, false);
    ASSERT_TRUE(stored.Data());
    const auto config = stored.Data()->CustomMeta.NamedString(DedicatedMetadata::kConfigKey);
    ASSERT_TRUE(config);
    GameInstance read;
    ASSERT_TRUE(GameText::StringToConfig(*config, read));
    EXPECT_EQ(read.config, expected.config);
    ASSERT_TRUE(stored.Me());
    EXPECT_EQ(stored.Me()->score, score);
    EXPECT_TRUE(stored.Me()->hasSentScore);
    ASSERT_TRUE(group["Data"].contains(ann));
    EXPECT_TRUE(group["Data"][ann]["Value"].get<std::string>().starts_with("1%")) << "the final board";
    EXPECT_NE(Invitations().find(id), std::string::npos);

    // The result popup: the invitation is done, the offline save is gone and the feedback shows.
    EXPECT_FALSE(popup->actions.inviteButton->gameObject().activeSelf());
    // The finished match goes on as the online game, so its offline save must not remain beside
    // it.
    EXPECT_FALSE(std::filesystem::exists(offlineSave));
    EXPECT_TRUE(popup->actions.invitePopupParent->GetComponentInChildren<GenericPopup>(true));
    EXPECT_TRUE(ErrorPopups(h).empty());
}

// A creation that never answers (the invitation failed on the service) gives the popup back with the
// reason; the next confirmation creates the game.
TEST_F(ChallengeAfterAMatch, AFailedCreationShowsTheErrorAndTheNextTryWorks) {
    // A fixed seed lets the last check show that the retry still uses this match's configuration.
    GameplayHarness h(SceneGame(MatchType::CustomGame, EngineTest::BaseConfig(9, Expansion::None)));
    InvitePopup* invite = PlayAndInvite(h);
    ASSERT_TRUE(invite);
    ASSERT_EQ(invite->friendGraphicSlots.size(), 1u);
    h.Tap(invite->friendGraphicSlots[0]->gameObject());
    // The service refuses to make the game's group: the creation never answers.
    RefusingTransport refusing;
    // The refusing transport is put between the throttling one and the service: calls go to it
    // first and on to the old target.
    refusing.target = service.calls->target;
    service.calls->target = &refusing;
    // Puts the old target back when the test ends, also when an assertion returns early. It is
    // declared after refusing and so is destroyed before it, which leaves no pointer to a dead
    // local.
    struct Restore {
        ThrottlingTransport* calls;
        backend::api::Transport* target;
        ~Restore() { calls->target = target; }
    } restore{service.calls, refusing.target};
    h.Tap(invite->confirmButton->gameObject());
    EXPECT_FALSE(invite->confirmButton->interactable()) << "one creation at a time";
    EXPECT_TRUE(invite->loadingGo->activeSelf());
    // Steps through the whole timeout in quarters of a second, with 8 more steps to go 2 seconds
    // past it.
    h.Step(static_cast<int>(InvitePopup::kCreationTimeoutSeconds / 0.25) + 8, 0.25);
    ASSERT_EQ(platform::Object::FindObjectOfType<InvitePopup>(), invite) << "still open";
    EXPECT_TRUE(invite->errorText->gameObject().activeSelf());
    EXPECT_EQ(invite->errorText->text(), LocalizationManager::LocalizedString("ONLINE_ERROR_TIMEOUT"));
    EXPECT_TRUE(invite->confirmButton->interactable());
    EXPECT_FALSE(invite->loadingGo->activeSelf());
    // The invitation has not been made, so the result popup must still offer it.
    EXPECT_TRUE(popup->actions.inviteButton->gameObject().activeSelf());
    // Exactly one refusal: the popup waited out its timeout without trying again by itself, and
    // the next tap goes through.
    EXPECT_EQ(refusing.refused, 1);

    h.Tap(invite->confirmButton->gameObject());
    for (int i = 0; i < 200 && platform::Object::FindObjectOfType<InvitePopup>(); ++i) h.Step(1, 0.05);
    ASSERT_FALSE(platform::Object::FindObjectOfType<InvitePopup>());
    ASSERT_TRUE(DataManager::Instance().CurrentOnlineGame);
    EXPECT_NE(Invitations().find(DataManager::Instance().CurrentOnlineGame->Id), std::string::npos);
    EXPECT_EQ(DataManager::Instance().CurrentGame->config.randomSeed, 9);
}

// Drawn over the finished board at the match's scale: the popup's panel fits the screen, with Bea's row
// selected and the orange confirm button.
TEST_F(ChallengeAfterAMatch, ThePopupOverTheMatchIsDrawnWhole) {
    // The display must be running before a window can open, and being declared first it also
    // outlives the window.
    platform::testing::XvfbDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameplayHarness h(SceneGame(MatchType::CustomGame, EngineTest::BaseConfig(5, Expansion::None)));
    InvitePopup* invite = PlayAndInvite(h);
    ASSERT_TRUE(invite);
    ASSERT_EQ(invite->friendGraphicSlots.size(), 1u);
    h.Tap(invite->friendGraphicSlots[0]->gameObject());
    platform::GameWindow::Options options;
    // Software rendering needs no graphics hardware, and sound is left off.
    options.window.softwareRenderer = true;
    options.audio = false;
    // The window opens on the engine that has already played the match, so only the finished scene
    // is drawn.
    auto window = platform::GameWindow::Open(h.engine, options, error);
    ASSERT_TRUE(window) << error;
    h.Step(2);
    const platform::Picture shot = window->Capture();
    if (auto png = platform::EncodePng(shot)) std::ofstream("challenge-invite.png", std::ios::binary) << *png;
    // Layout positions are in screen units while the picture is in pixels; this factor turns one
    // into the other.
    const float scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
    // World y grows upwards but picture rows count from the top, so y is flipped: at scale 1 and
    // height 960, y = 0 falls on row 959. The sideways offset is added before scaling and is
    // therefore in screen units.
    auto pixelOf = [&](const GameObject& node, float dx = 0) {
        const auto c = platform::rect::WorldBounds(node).center();
        return std::pair{static_cast<int>((c.x + dx) * scale),
                         shot.height - 1 - static_cast<int>(c.y * scale)};
    };
    using platform::testing::probe::ColourNear;
    using platform::testing::probe::ToRgb;
    const GameObject* panel = invite->gameObject().FindChild("Panel");
    ASSERT_TRUE(panel);
    const auto bounds = platform::rect::WorldBounds(*panel);
    EXPECT_LE(bounds.width * scale, static_cast<float>(shot.width)) << "the panel fits the screen";
    // The lower bound catches a panel that fits only because it was drawn far too small for the
    // match's scale.
    EXPECT_GT(bounds.width * scale, static_cast<float>(shot.width) * 0.7f);
    const auto [cx, cy] = pixelOf(invite->confirmButton->gameObject(), -40);
    // The colour is about 224, 122, 47 in bytes. The tolerance of 40 is much wider than the 12
    // used for the row and the panel.
    EXPECT_TRUE(ColourNear(shot, cx, cy, ToRgb(platform::Color{0.878f, 0.478f, 0.184f, 1}), 40));
    const auto [rx, ry] = pixelOf(invite->friendGraphicSlots[0]->gameObject(), 40);
    EXPECT_TRUE(ColourNear(shot, rx, ry, {255, 255, 255}, 12)) << "Bea's row";
    const auto [px, py] = pixelOf(*panel->FindChild("Title"), -200);
    EXPECT_TRUE(ColourNear(shot, px, py, {244, 235, 217}, 12)) << "the panel";
}

}  // namespace
