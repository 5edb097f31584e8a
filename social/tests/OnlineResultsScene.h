/*
 * Plays ranked online games between test players to their end and takes the results popup through
 * its steps. The online helpers turn callbacks into plain calls: they start a request, step frames
 * until it is answered, and fail the test if the answer does not come. PlayTwoPlayerGame makes a
 * finished game, Completed finds it among the waiting results, MarkSeen reports it as seen, and
 * OpenResults shows it. Reads and writes of stored data go to whoever is signed in, so the order
 * of logins decides whose data they touch.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/GameText.h"
#include "backend/CallRunner.h"
#include "backend/PlayFabManager.h"
#include "backend/tests/OnlineMatchDriver.h"
#include "social/AcknowledgeResults.h"
#include "social/ResultRewards.h"
#include "social/tests/ProfileSceneSupport.h"

// Online games played to their end with the rules engine on the game's built-in service, and their results
// popup opened the way the lobby row opens it.
class OnlineResultsScene : public ProfileScene {
protected:
    using Game = std::shared_ptr<AsynchGame>;

    // The seed is used twice, in the game's configuration and in the match text kept in its
    // metadata, from which InstanceOf later rebuilds the match. The time limits come to two days
    // of waiting and one day of play. Gives null, with a failed expectation, if no game was made.
    Game Create(const std::vector<std::string>& invites, int32_t players, int32_t seed) {
        NewGameConfig config;
        config.randomSeed = seed;
        config.playerCount = players;
        config.maxWaitingTimeInMinutes = 2880;
        config.maxPlayerGameTimeInMinutes = 1440;
        config.isRanked = true;
        DedicatedMetadata meta;
        meta.NamedStringProperties(std::map<std::string, std::string>{
            {DedicatedMetadata::kConfigKey,
             backend::testing::ConfigText(backend::testing::SeededMatch(seed))}});
        Game made;
        OnlineManager::CreateGame(config, invites, &meta, [&](Game game, PelkorResult) { made = game; });
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        return made;
    }
    // For an invited player's seat; the creator enters the same game through Join instead.
    Game Accept(const std::string& id) {
        Game joined;
        OnlineManager::AcceptInvite(id, [&](Game game, PelkorResult) { joined = game; });
        EXPECT_TRUE(StepUntil([&] { return joined != nullptr; }));
        return joined;
    }
    Game Join(const std::string& id) {
        Game joined;
        OnlineManager::JoinChallenge(id, [&](Game game, PelkorResult) { joined = game; });
        EXPECT_TRUE(StepUntil([&] { return joined != nullptr; }));
        return joined;
    }
    // The signed-in player's match of the game, played to its end; its final score.
    int32_t PlayOut(const Game& game, bool lastCellsFirst = false) {
        // lastCellsFirst changes the order in which the match is played, which is how two players
        // on the same seed can end with different scores.
        backend::testing::OnlineMatch match(game, lastCellsFirst);
        // One frame passes between steps, and the limit of 500 turns a match that does not finish
        // into a failed check instead of an endless loop.
        for (int step = 0; step < 500 && match.Step(); ++step) Frames(1);
        EXPECT_TRUE(match.Ended());
        EXPECT_TRUE(StepUntil([&] { return match.Settled(); }));
        EXPECT_EQ(match.failures, 0);
        return match.Score();
    }
    // Gives null when the game is not in the list. The separate flag lets that case end with the
    // answer instead of waiting for a game that will not come.
    Game Completed(const std::string& id) {
        bool answered = false;
        Game found;
        OnlineManager::GetHangingResultsList([&](OnlineManager::GameList games, PelkorResult) {
            for (const auto& game : games)
                if (game->Id == id) found = game;
            answered = true;
        });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return found;
    }
    // Rebuilds the match from the text that Create put into the metadata, then sets the online
    // fields by hand; the game's id serves as the save path.
    static GameInstance InstanceOf(const AsynchGame& game) {
        GameInstance instance;
        const auto text = game.gameData ? game.gameData->CustomMeta.NamedString(DedicatedMetadata::kConfigKey)
                                        : std::nullopt;
        EXPECT_TRUE(GameText::StringToConfig(text.value_or(""), instance));
        instance.isOnline = true;
        instance.savePath = game.Id;
        instance.type = MatchType::CustomGame;
        return instance;
    }

    // What the lobby row does before the popup: the seat's results marked seen and sent as a game event.
    // Gives whether the seat had seen them before.
    bool MarkSeen(AsynchGame& game) {
        // Read before the flag is set below, because the caller needs the state from before this
        // call.
        const bool before = game.Me() && game.Me()->hasSeenResults;
        DataManager& data = DataManager::Instance();
        // Both current games in the shared DataManager are replaced and stay so after this helper
        // returns.
        data.CurrentGame = InstanceOf(game);
        data.CurrentOnlineGame = std::make_shared<AsynchGame>(game);
        if (AsyncGamePlayer* me = data.CurrentOnlineGame->Me()) me->hasSeenResults = true;
        bool sent = false;
        OnlineManager::Gameplay::SendGameEvent(
            game.Id, "", "COMPLETED", game.Me() ? game.Me()->score : 0,
            [&](const OnlineManager::LegacyResponse&, PelkorResult) { sent = true; });
        EXPECT_TRUE(StepUntil([&] { return sent; }));
        return before;
    }

    // Opens the popup through the menu and runs the row's chain: Init, the profiles, Show.
    AcknowledgeResults* OpenResults(const AsynchGame& game, bool seenBefore) {
        const auto* popupTemplate =
            platform::Resources::Load<platform::GameObject>(AcknowledgeResults::kTemplate);
        EXPECT_TRUE(popupTemplate);
        // A popup of another type gives null here, and the helper then returns null, so callers
        // need to check the result.
        auto* popup = dynamic_cast<AcknowledgeResults*>(Menu().OpenAcknowledgeResultsPopup(*popupTemplate));
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        // The loading patch has to cover the leaderboard from the start, before the profiles have
        // been fetched.
        EXPECT_TRUE(popup->leaderboardLoadingPatch->activeSelf());
        Acknowledge(*popup, game, seenBefore);
        return popup;
    }
    // Kept apart from the opening, so the chain can also be run on a popup that is already open.
    // The order counts: Init has to be acknowledged and the profiles fetched before Show gets the
    // game.
    void Acknowledge(AcknowledgeResults& popup, const AsynchGame& game, bool seenBefore) {
        const GameInstance instance = InstanceOf(game);
        int acked = 0;
        popup.Init(
            game, instance,
            [&](PelkorResult error) {
                EXPECT_EQ(error, std::nullopt);
                ++acked;
            },
            seenBefore);
        EXPECT_TRUE(StepUntil([&] { return acked == 1; }));
        bool fetched = false;
        popup.StartCoroutine(popup.GetOnlinePlayerInfo(game, [&] { fetched = true; }));
        EXPECT_TRUE(StepUntil([&] { return fetched; }));
        popup.Show(game, instance);
    }

    // The signed-in player's stored data; "" without an entry.
    std::string Stored(const std::string& key) {
        // A failed call also counts as answered, so it gives "" just as a missing entry does.
        bool answered = false;
        std::string value;
        CallRunner::Call(
            "GetUserData", nlohmann::json{{"Keys", {key}}},
            [&](const nlohmann::json& answer) {
                const auto& data = answer["Data"];
                if (data.contains(key)) value = data[key]["Value"].get<std::string>();
                answered = true;
            },
            [&](const CallFailure&) { answered = true; });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return value;
    }
    // Without an entry the experience is 0; otherwise the text must be a number, since std::stoi
    // throws on anything else.
    int32_t StoredExp() {
        const std::string text = Stored("exp");
        return text.empty() ? 0 : std::stoi(text);
    }
    int32_t StoredDeck(const char* deck) {
        // Parsed without exceptions, so an empty or broken record is no object and gives -1, as
        // does a deck that is not listed. With {"Classic":{"Exp":1120}}, "Classic" gives 1120 and
        // "Wood" gives -1.
        const auto record = nlohmann::json::parse(Stored("Expansions"), nullptr, false);
        return record.is_object() && record.contains(deck) ? record[deck].value("Exp", -1) : -1;
    }
    // Whether the signed-in player still lists the game as his.
    bool Lists(const std::string& id) { return Stored("accepted_challenges").find(id) != std::string::npos; }

    struct Played {
        std::string id;
        int32_t annScore = 0, bobScore = 0;
    };
    // Ann invites Bob; Bob plays first, then Ann. Ann stays signed in. Bob's classic deck is one step below
    // its top. Unless asked for the same boards, Bob draws his routes from the far corner and Ann wins; with
    // the same boards they tie.
    Played PlayTwoPlayerGame(const std::string& annDecks = "", bool sameBoards = false, bool booted = false) {
        // booted is for a test that has already called Boot itself.
        if (!booted) Boot();
        SignUp("Ann");
        SignUp("Bob");
        // Bob has to log in once before the game is made, because the invitation needs the id that
        // LogIn returns.
        bob = LogIn("Bob");
        LogOut();
        ann = LogIn("Ann");
        if (!annDecks.empty()) WriteDecks(annDecks);
        Played played;
        const Game created = Create({bob}, 2, 20240301);
        EXPECT_TRUE(created);
        played.id = created ? created->Id : "";
        LogOut();
        LogIn("Bob");
        // Written after Bob's login, since the record goes to the signed-in player; Ann's decks
        // were written during her own session above.
        WriteDecks(R"({"None":{"Exp":0},"Classic":{"Exp":1120},"Wood":{"Exp":0},"Desert":{"Exp":0}})");
        // Only Bob's order of play depends on sameBoards; Ann plays in the default order either
        // way, so their scores match when Bob does too.
        played.bobScore = PlayOut(Accept(played.id), !sameBoards);
        LogOut();
        LogIn("Ann");
        played.annScore = PlayOut(Join(played.id));
        return played;
    }
    // Replaces the whole "Expansions" record, so decks left out of the text are gone. The wait
    // ends on any answer and does not look at the result.
    void WriteDecks(const std::string& record) {
        bool written = false;
        OnlineManager::UpdatePlayerInfo({{"Expansions", record}}, [&](PelkorResult) { written = true; });
        EXPECT_TRUE(StepUntil([&] { return written; }));
    }
    // The win is judged from both scores together with the chosen player's own, so the same game
    // can give different gains for Ann and Bob.
    static ResultRewards::Gains GainsOf(const Played& p, bool forAnn) {
        const int32_t own = forAnn ? p.annScore : p.bobScore;
        return ResultRewards::OnlineGains(ResultRewards::IsOnlineWin({p.annScore, p.bobScore}, own));
    }
    bool LocalCopyExists(const std::string& id) {
        // The path is optional; without one there is no local copy.
        const auto path = DataManager::Instance().ChallengePath(id);
        return path && DataManager::Instance().Folder().FileExists(*path);
    }

    // The ids from LogIn, empty until PlayTwoPlayerGame has run.
    std::string ann, bob;
};
