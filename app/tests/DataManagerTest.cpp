/*
 * Checks how games are saved, listed, reloaded and deleted, using real files in a temporary
 * folder. Tests put a game into CurrentGame and its causes into saveList, call DataManager, and
 * then look at the files themselves. Offline saves go to a folder named after the mode, while
 * online snapshots go to a folder named after the signed-in player. So savePath holds a file path
 * for the first kind and a game id for the second. The fixture supplies the clock, which makes
 * file times predictable.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/DataManager.h"
#include "app/LoginState.h"
#include "app/PlatformBindings.h"
#include "platform/Debug.h"

namespace fs = std::filesystem;
using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::GeneralCause;
using ZEV::CauseManagement::GeneralCauseWithIndexes;
using ZEV::PublicAndInterfaces::CellIndex;
using Clock = std::chrono::system_clock;

namespace {

// The seed tells one game from another after saving and listing. savePath is not set here, so it
// is up to Save to choose a file or refuse.
GameInstance SmallGame(MatchType type, int32_t seed) {
    GameInstance game;
    game.type = type;
    game.playerInstanceList = {{"Ada", PlayerType::Human, 1, 0}};
    auto& c = game.config;
    c.randomSeed = seed;
    c.baseDiceNames = {"Base0", "Base0", "Base0", "Base1"};
    c.specialDiceNames = {"Special0", "Special1", "Special2", "Special3", "Special4", "Special5"};
    c.expansionDiceNames = {"None", "None"};
    c.availableGoals = {ZEV::Rules::GoalType::None, ZEV::Rules::GoalType::None, ZEV::Rules::GoalType::None};
    c.turnCount = 7;
    return game;
}

class DataManagerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side apart. The folder is
        // removed first because an interrupted run may have left files under the same name.
        root = fs::temp_directory_path() / ("junction-saves-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        ::setenv("JUNCTION_DATA_DIR", root.c_str(), 1);
        // The environment variable is set before the data folder is built, since the folder takes
        // its root from it.
        data = std::make_unique<DataManager>(std::make_shared<PlatformDataFolder>());
        // The lambda reads the member at each call, so a test moves time on by changing now.
        data->SetClock([this] { return now; });
        LoginState::SignedIn("player-1");
    }
    void TearDown() override {
        // The sign-in and the environment variable belong to the process, so both are undone for
        // the tests that follow.
        LoginState::SignedOut();
        ::unsetenv("JUNCTION_DATA_DIR");
        fs::remove_all(root);
    }

    void AddCause(int32_t x) {
        // Goes straight into the list that Save writes out, and that list owns the cause.
        data->saveList.push_back(std::make_unique<GeneralCauseWithIndexes>(
            0, CauseId::PlaceTile, std::vector{1}, std::vector{CellIndex(x, 2)}));
    }
    // A file that cannot be opened reads as empty text, so comparing it with real content still
    // fails.
    std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Plants a file without going through DataManager. The folders are made first because an
    // ofstream does not create them.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Names are relative to root, whichever folder is searched. Folders are not reported, so a
    // tree of empty folders counts as no files.
    std::set<std::string> FilesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), root).string());
        return names;
    }

    fs::path root;
    std::unique_ptr<DataManager> data;
    // A whole second, so a file time can be compared exactly even where fractions are not stored.
    Clock::time_point now = Clock::from_time_t(1700000000);
};

}  // namespace

TEST_F(DataManagerFiles, CustomGameKeepsItsFileAcrossSaves) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 5);
    ASSERT_TRUE(data->Save(0, false, false));
    const std::string path = data->CurrentGame->savePath;
    EXPECT_EQ(fs::path(path).parent_path(), root / "SaveFiles" / "CustomGame");
    EXPECT_EQ(fs::path(path).filename().string().rfind("Save", 0), 0u);
    EXPECT_EQ(fs::path(path).extension(), ".dcs");
    // Fourteen digits stand between "Save" and ".dcs". The length alone is compared, so the test
    // does not depend on the digits themselves.
    EXPECT_EQ(fs::path(path).filename().string().size(), std::string("Save20231114221320.dcs").size());

    AddCause(3);
    // If the second save made a new name from the clock, it would differ by five hours and a
    // second file would appear.
    now += std::chrono::hours(5);
    ASSERT_TRUE(data->Save(0, true, false));
    EXPECT_EQ(data->CurrentGame->savePath, path);
    EXPECT_EQ(FilesIn(root).size(), 1u);
    EXPECT_EQ(Read(path), data->GetSaveString());
    // The file's time is set from the supplied clock and not the machine's; a listing returns it
    // as lastModDate.
    EXPECT_EQ(fs::last_write_time(path), fs::file_time_type::clock::from_sys(now));
}

TEST_F(DataManagerFiles, CustomGamesSavedInTheSameSecondGetTheirOwnFiles) {
    std::set<std::string> paths;
    // The clock stands still in this loop, so a name made from the second alone would be the same
    // three times and later games would overwrite the first.
    for (int32_t seed : {1, 2, 3}) {
        data->CurrentGame = SmallGame(MatchType::CustomGame, seed);
        ASSERT_TRUE(data->Save(0, false, false));
        paths.insert(data->CurrentGame->savePath);
    }
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_EQ(data->GetGameList(MatchType::CustomGame).size(), 3u);
}

TEST_F(DataManagerFiles, ModeFilesAreOverwritten) {
    for (MatchType type : {MatchType::ScoreAttack, MatchType::Adventure}) {
        SCOPED_TRACE(ZEV::Rules::EnumName(type));
        for (int32_t seed : {10, 20}) {
            data->CurrentGame = SmallGame(type, seed);
            ASSERT_TRUE(data->Save(0, false, false));
            EXPECT_EQ(data->CurrentGame->savePath,
                      (root / "SaveFiles" / ZEV::Rules::EnumName(type) / "Save.dcs").string());
        }
        auto games = data->GetGameList(type);
        ASSERT_EQ(games.size(), 1u);
        // Seed 10 was written first and 20 over it in the same file, so 20 is what the listing
        // finds.
        EXPECT_EQ(games[0].config.randomSeed, 20);
    }
}

TEST_F(DataManagerFiles, SavingWithoutAFileNameIsRefused) {
    EXPECT_FALSE(data->Save(0, false, false));  // no current game
    // Neither mode has a file name to offer. The refusal must also leave savePath empty, since a
    // path left there would be honoured by the next save.
    for (MatchType type : {MatchType::DailyChallenge, MatchType::Inspect}) {
        data->CurrentGame = SmallGame(type, 1);
        EXPECT_FALSE(data->Save(0, false, false));
        EXPECT_TRUE(data->CurrentGame->savePath.empty());
    }
    EXPECT_TRUE(FilesIn(root).empty());

    data->CurrentGame->savePath = (root / "elsewhere.dcs").string();  // an explicit path is honoured
    EXPECT_TRUE(data->Save(0, false, false));
    EXPECT_TRUE(fs::exists(root / "elsewhere.dcs"));
}

TEST_F(DataManagerFiles, ListingFiltersAndSkipsBrokenFiles) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 7);
    AddCause(4);
    ASSERT_TRUE(data->Save(0, false, false));
    const fs::path folder = root / "SaveFiles" / "CustomGame";
    // The planted copies hold this valid text, so when one is not listed, its file name is the
    // reason.
    const std::string good = data->GetSaveString();
    Write(folder / "Other.dcs", good);             // name lacks "Save"
    Write(folder / "Save2.txt", good);             // wrong extension
    Write(folder / "Save3.dcs.AbC123", good);      // an interrupted write
    Write(folder / "SaveBroken.dcs", "0/Ada/1$");  // too few fields
    Write(folder / "SaveNaN.dcs", "x" + good);     // player type not a number
    Write(folder / "ZSave.dcs", good);             // "Save" anywhere in the name counts
    // A folder with a fitting name has to be passed over, not opened as a save.
    fs::create_directories(folder / "SaveDir.dcs");

    auto games = data->GetGameList(MatchType::CustomGame);
    std::set<std::string> names;
    for (const auto& g : games) {
        // Collected in a set, so the test does not depend on the order of the listing.
        names.insert(fs::path(g.savePath).filename().string());
        EXPECT_EQ(g.type, MatchType::CustomGame);
        EXPECT_FALSE(g.isOnline || g.isRanked);
        EXPECT_EQ(g.config.randomSeed, 7);
        ASSERT_TRUE(g.lastModDate.has_value());
    }
    EXPECT_EQ(names, (std::set<std::string>{fs::path(data->CurrentGame->savePath).filename().string(),
                                            "ZSave.dcs"}));
    // This save alone got its time from the supplied clock. ZSave.dcs was planted by Write and
    // carries the machine's time, so it cannot be compared with now.
    auto own = std::find_if(games.begin(), games.end(),
                            [&](const GameInstance& g) { return g.savePath == data->CurrentGame->savePath; });
    ASSERT_NE(own, games.end());
    EXPECT_EQ(*own->lastModDate, now);

    EXPECT_TRUE(data->GetGameList(MatchType::ScoreAttack).empty());
    // Asking for a mode without saves gives an empty list, not an error, and its folder exists
    // afterwards.
    EXPECT_TRUE(fs::is_directory(root / "SaveFiles" / "ScoreAttack"));
}

TEST_F(DataManagerFiles, ReloadedTextIsCheckedAgainstTheCurrentGame) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 99);
    AddCause(2);
    AddCause(3);
    ASSERT_TRUE(data->Save(0, false, false));
    std::string text = Read(data->CurrentGame->savePath);

    GameInstance reloaded = data->GetGameList(MatchType::CustomGame).at(0);
    // StringToCauses judges the text against CurrentGame, so the reloaded game has to be in place
    // before the call.
    data->CurrentGame = reloaded;
    auto causes = data->StringToCauses(text);
    EXPECT_EQ(causes.causes.size(), 2u);
    EXPECT_FALSE(data->CurrentGame->isCheated);

    // The verdict is a flag on the current game. The untouched text goes first, so that the flag
    // is seen to change from false to true.
    data->StringToCauses(text + "0,8,0/");  // a cause slipped in by hand
    EXPECT_TRUE(data->CurrentGame->isCheated);
}

TEST_F(DataManagerFiles, DeletingGames) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 1);
    ASSERT_TRUE(data->Save(0, false, false));
    std::string path = data->CurrentGame->savePath;
    // With false the first argument is the path of a file; with true, as further down, it is a
    // game id looked up among the signed-in player's snapshots.
    data->DeleteGame(path, false);
    EXPECT_FALSE(fs::exists(path));
    data->DeleteGame(path, false);  // already gone: nothing happens

    data->CurrentGame->savePath = "game_42";
    // No snapshot exists yet, so this call writes one from the current game and gives the deletion
    // below something to remove.
    ASSERT_EQ(data->GetChallengeSnapshot("game_42"), data->GetSaveString());
    fs::path snapshot = root / "SaveFiles" / "Challenges" / "player-1" / "game_42.dcs";
    ASSERT_TRUE(fs::exists(snapshot));
    data->DeleteGame("game_42", true);
    EXPECT_FALSE(fs::exists(snapshot));

    // A game that never had a save (the daily challenge) has nothing to delete and says nothing.
    std::vector<std::string> lines;
    // The listener refers to lines, so it has to be removed before that vector is destroyed at the
    // end of the test.
    int listener = platform::Debug::AddSubscriber(
        [&lines](platform::LogType, std::string_view line) { lines.emplace_back(line); });
    data->DeleteGame("", false);
    data->DeleteGame("", true);
    platform::Debug::RemoveSubscriber(listener);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DataManagerFiles, DeleteOldGamesSparesCurrentCustomGames) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 1);
    ASSERT_TRUE(data->Save(0, false, false));
    std::string kept = data->CurrentGame->savePath;
    data->CurrentGame = SmallGame(MatchType::CustomGame, 2);
    ASSERT_TRUE(data->Save(0, false, false));
    std::string current = data->CurrentGame->savePath;
    Write(current, "half a record");  // unreadable, yet it is the game being played

    const fs::path folder = root / "SaveFiles" / "CustomGame";
    Write(folder / "SaveOld.dcs", "an older format");
    Write(folder / "Save9.dcs.Xy12zz", "interrupted");
    Write(folder / "notes.txt", "stray");
    data->DeleteOldGames();

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().string());
    // The first save stays because it can be read, the second because it is being played. The old
    // format, the interrupted write and the stray text file are gone.
    EXPECT_EQ(left, (std::set<std::string>{kept, current}));
}

TEST_F(DataManagerFiles, OnlineSnapshots) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 3);
    data->CurrentGame->isOnline = true;
    // The snapshot's path is built from this id and the signed-in player's: player-1/g-1.dcs.
    data->CurrentGame->savePath = "g-1";
    const AsynchGame online = AsynchGame::WithId("g-1");
    fs::path file = root / "SaveFiles" / "Challenges" / "player-1" / "g-1.dcs";

    EXPECT_FALSE(data->SetChallengeSnapshot("g-1"));  // only an existing snapshot is rewritten
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(data->ChallengeStarted(online));

    // A new snapshot with no causes: the whole text, which is the configuration and "$".
    std::string first = data->GetChallengeSnapshot("g-1");
    EXPECT_EQ(first, data->ConfigAsString(*data->CurrentGame));
    EXPECT_EQ(first.back(), '$');
    EXPECT_EQ(Read(file), first);
    EXPECT_TRUE(data->ChallengeStarted(online));

    AddCause(5);
    // The last argument sends the save to the snapshot and not to the mode's folder, which is why
    // the CustomGame list below stays empty.
    ASSERT_TRUE(data->Save(0, false, true));
    EXPECT_EQ(data->GetChallengeSnapshot("g-1"), data->GetSaveString());
    EXPECT_EQ(data->StringToCauses(Read(file)).causes.size(), 1u);
    EXPECT_EQ(data->GetGameList(MatchType::CustomGame).size(), 0u);  // snapshots are not offline saves

    data->ChallengeAcknowledged(online);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(data->ChallengeStarted(online));
    // The file is already gone, so a second acknowledgement must do nothing.
    data->ChallengeAcknowledged(online);
}

TEST_F(DataManagerFiles, IdsInPathsCannotLeaveTheDataFolder) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 3);
    Write(root / "victim.dcs", "keep me");
    // One of the files a joined path could reach: from Challenges/player-1, the id "../../victim"
    // leads two folders up to SaveFiles/victim.dcs.
    Write(root / "SaveFiles" / "victim.dcs", "keep me");

    struct Case {
        // No value means signed out, which is not the same as being signed in with an empty id.
        // Both must be refused.
        std::optional<std::string> player;
        std::string game;
    };
    const Case cases[] = {
        {"player-1", "../../victim"},
        {"player-1", "../victim"},
        {"..", "victim"},
        {"a/../..", "victim"},
        {"player-1", ""},
        {std::nullopt, "g1"},
        {"", "g1"},
        {"player-1", "g 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player.value_or("<none>") + " / " + c.game);
        if (c.player)
            LoginState::SignedIn(*c.player);
        else
            LoginState::SignedOut();
        data->CurrentGame->savePath = c.game;
        EXPECT_FALSE(data->Save(0, false, true));
        EXPECT_FALSE(data->ChallengeStarted(AsynchGame::WithId(c.game)));
        // Without a usable path the text still comes from the current game; it is just not stored.
        EXPECT_EQ(data->GetChallengeSnapshot(c.game), data->GetSaveString());
        // This call and the next report nothing, so their effect is judged by the two victim files
        // after the loop.
        data->ChallengeAcknowledged(AsynchGame::WithId(c.game));
        data->DeleteGame(c.game, true);
    }
    EXPECT_EQ(Read(root / "victim.dcs"), "keep me");
    EXPECT_EQ(Read(root / "SaveFiles" / "victim.dcs"), "keep me");
    // Several cases pair the valid player-1 with a bad game id, and even then no folder is made
    // for the player.
    EXPECT_FALSE(fs::exists(root / "SaveFiles" / "Challenges" / "player-1"));
    // The path "Challenges/.." can be resolved only if Challenges exists, so this shows that not
    // even that folder was created.
    EXPECT_FALSE(fs::exists(root / "SaveFiles" / "Challenges" / ".."));
}

TEST(DataManagerIds, SafeIds) {
    for (const char* ok : {"a", "Z9", "game_1-x", "0123456789abcdefABCDEF"})
        EXPECT_TRUE(DataManager::IsSafeId(ok)) << ok;
    // Letters, digits, "_" and "-" pass. A dot is refused wherever it stands, not just in "..",
    // and so are both kinds of slash.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a.b", "é", "a b", "a\nb"})
        EXPECT_FALSE(DataManager::IsSafeId(bad)) << bad;
    // All 129 characters are allowed ones, so it is the length that is refused.
    EXPECT_FALSE(DataManager::IsSafeId(std::string(129, 'a')));
}

TEST_F(DataManagerFiles, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    PlatformDataFolder folder;
    EXPECT_EQ(fs::path(folder.Root()), root);
    std::string path = (root / "f.dcs").string();
    ASSERT_TRUE(folder.WriteAllText(path, std::string(1000, 'x')));
    // The second text is much shorter on purpose: writing over the old one in place could leave a
    // tail of x behind it.
    ASSERT_TRUE(folder.WriteAllText(path, "short"));
    EXPECT_EQ(Read(path), "short");

    fs::create_directories(root / "d.dcs");  // a target that cannot be replaced
    EXPECT_FALSE(folder.WriteAllText((root / "d.dcs").string(), "text"));
    // The parent folder does not exist, and WriteAllText fails instead of creating it.
    EXPECT_FALSE(folder.WriteAllText((root / "missing" / "f.dcs").string(), "text"));
    // Both failed writes must have removed whatever they had begun, so f.dcs is the single file
    // left.
    EXPECT_EQ(FilesIn(root), (std::set<std::string>{"f.dcs"}));
    // A missing file gives no value and not an empty text, so a caller can tell the two apart.
    EXPECT_EQ(folder.ReadAllText((root / "none").string()), std::nullopt);
}

TEST_F(DataManagerFiles, EmptyCauseSlotsDoNotMarkTheSaveAsTampered) {
    data->CurrentGame = SmallGame(MatchType::CustomGame, 11);
    AddCause(2);
    data->saveList.push_back(nullptr);
    AddCause(3);
    // Both ways of building the text have to treat the null slot alike. If one of them counted it,
    // the saved text would not match on reading and an honest game would be marked as cheated.
    EXPECT_EQ(data->ConfigAsString(*data->CurrentGame) + data->CausesToString(), data->GetSaveString());
    ASSERT_TRUE(data->Save(0, false, false));
    auto causes = data->StringToCauses(Read(data->CurrentGame->savePath));
    // Three slots were saved, but the null one leaves no cause behind.
    EXPECT_EQ(causes.causes.size(), 2u);
    EXPECT_FALSE(data->CurrentGame->isCheated);
}
