/*
 * Plays random matches to their end, copies the data folder at random moments, and checks that a
 * match resumed from each copy goes on exactly like the original. The vector "after" ties the two
 * together: entry n is the fingerprint after n accepted causes. The resumed match is compared at
 * the entry for its own count. JUNCTION_DATA_DIR selects the folder, so it must be set before
 * ResetDataManager, and the game must be in CurrentGame before the Session begins. The fixed seed
 * of the generator gives the same draws on each run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "match/tests/BridgeTestSupport.h"

namespace MatchTest {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// Fewer matches under the address sanitizer, which slows the code down a lot. Four are still
// enough to reach each of the three kinds.
constexpr int kMatches = 4;
#else
constexpr int kMatches = 12;
#endif

enum class Kind { Custom, ScoreAttack, Online };

struct Copy {
    fs::path folder;
    size_t resumeAt;  // causes accepted up to the last pass, which the save holds
};

// A folder of its own per match, with the data folder's copies beside it.
class Folders {
public:
    explicit Folders(int match)
        : root_(fs::temp_directory_path() /
                ("junction-reload-" + std::to_string(::getpid()) + "-" + std::to_string(match))) {
        // Clears what an earlier process with the same id may have left. The process id and the
        // match number in the name keep test runs side by side out of each other's folders.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Folders() {
        // The overload with an error code doesn't throw, which matters in a destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        ::unsetenv("JUNCTION_DATA_DIR");
    }
    // Creates the folder and makes it the data folder. Path below only builds the name, because
    // the copy creates its target itself.
    fs::path Use(const std::string& name) const {
        const fs::path data = root_ / name;
        fs::create_directories(data);
        ::setenv("JUNCTION_DATA_DIR", data.c_str(), 1);
        return data;
    }
    fs::path Path(const std::string& name) const { return root_ / name; }

private:
    fs::path root_;
};

GameInstance GameFor(Kind kind, const ZEVRulesConfig& config) {
    GameInstance game =
        NewGame(kind == Kind::ScoreAttack ? MatchType::ScoreAttack : MatchType::CustomGame, config);
    // An online match is a custom game that is then marked as online.
    if (kind == Kind::Online) MakeOnline(game);
    return game;
}

// The game a player finds when the game starts again on that folder: offline, the lobby's listing of the
// saves; online, the same record.
std::optional<GameInstance> Reopened(Kind kind, const ZEVRulesConfig& config) {
    GameInstance game = GameFor(kind, config);
    if (kind == Kind::Online) return game;
    auto listed = DataManager::Instance().GetGameList(game.type);
    // No listing means that nothing had been saved when the folder was copied. The caller accepts
    // this only if no turn had been passed.
    if (listed.empty()) return std::nullopt;
    EXPECT_EQ(listed.size(), 1u);
    return listed.front();
}

TEST(ReloadDeterminism, AMatchResumedFromACopyOfItsDataGoesOnAlike) {
    const Expansion expansions[] = {Expansion::None, Expansion::Classic, Expansion::Wood, Expansion::Desert};
    std::mt19937 rng(20240521);
    for (int match = 0; match < kMatches; ++match) {
        const Kind kind = static_cast<Kind>(match % 3);
        const Expansion expansion = expansions[(match / 3 + match) % 4];
        const int32_t seed = static_cast<int32_t>(rng() % 100000);
        // Kept for the whole match: the resumed player gets the same seed.
        const uint32_t playerSeed = static_cast<uint32_t>(rng());
        SCOPED_TRACE("match " + std::to_string(match) + " kind " + std::to_string(static_cast<int>(kind)) +
                     " expansion " + ZEV::Rules::EnumName(expansion) + " seed " + std::to_string(seed));
        const ZEVRulesConfig config = BaseConfig(seed, expansion);
        Folders folders(match);

        // The match played through, its data folder copied at random moments, as a kill would leave it.
        std::vector<std::string> after;  // the match after each number of accepted causes
        std::vector<Copy> copies;
        {
            const fs::path live = folders.Use("live");
            ResetDataManager();
            DataManager::Instance().CurrentGame = GameFor(kind, config);
            Session s;
            s.Begin();
            // Entry 0 is the state before any cause, so the index equals the number of accepted
            // causes and the vector ends up one longer than the save list.
            after.push_back(Fingerprint(s.State()));
            // One copy at a step from 0 to 59 and one from 60 to 179. A match that ends before
            // such a step simply gives fewer copies.
            std::vector<int> copyAt = {static_cast<int>(rng() % 60), static_cast<int>(60 + rng() % 120)};
            LegalPlayer player(playerSeed);
            size_t lastPass = 0;
            int attempt = 0;
            for (int step = 0; step < 5000; ++step) {
                const size_t accepted = DataManager::Instance().saveList.size();
                CausePtr cause = player.Next(*s.bridge->rulebook, accepted, attempt);
                if (!cause) break;
                s.bridge->EnqueueCause(cause);
                // A refused cause doesn't lengthen the save list, so growth is the sign that it
                // was accepted.
                const bool took = DataManager::Instance().saveList.size() > accepted;
                // The pass itself is part of the save: with 7 causes accepted before it, the copy
                // must resume at 8.
                if (took && cause->causeId == CauseId::PassTurn) lastPass = accepted + 1;
                if (std::find(copyAt.begin(), copyAt.end(), step) != copyAt.end()) {
                    s.Frames(static_cast<int>(rng() % 4));  // somewhere in the animations
                    const fs::path copy = folders.Path("copy" + std::to_string(copies.size()));
                    fs::copy(live, copy, fs::copy_options::recursive);
                    copies.push_back({copy, lastPass});
                }
                s.Settle();
                // Counts refusals in a row and starts again at 0 after an accepted cause; the
                // player receives it with its next turn to choose.
                attempt = took ? 0 : attempt + 1;
                if (took) after.push_back(Fingerprint(s.State()));
            }
            // The loop also ends after 5000 steps, so this tells a finished match from one that
            // got stuck.
            ASSERT_TRUE(s.State().possibleCauses.empty())
                << "the match did not end: turn " << s.State().TurnIndex() << ", "
                << s.State().GetPossibleCausesAsString() << DataManager::Instance().saveList.size();
        }

        for (const Copy& copy : copies) {
            SCOPED_TRACE("resumed at " + std::to_string(copy.resumeAt));
            ::setenv("JUNCTION_DATA_DIR", copy.folder.c_str(), 1);
            ResetDataManager();
            auto game = Reopened(kind, config);
            if (!game) {
                ASSERT_EQ(copy.resumeAt, 0u) << "a passed turn left no save";
                game = GameFor(kind, config);
            }
            DataManager::Instance().CurrentGame = *game;
            Session s;
            s.Begin();
            ASSERT_EQ(DataManager::Instance().saveList.size(), copy.resumeAt);
            ASSERT_EQ(Fingerprint(s.State()), after[copy.resumeAt]);
            // The states are compared by number of accepted causes, which only makes sense if the
            // resumed player chooses as the first one did. Hence the same seed.
            LegalPlayer player(playerSeed);
            PlayToEnd(s, player, [&after, &s](size_t accepted) {
                // Guards the index on the next line: a resumed match that runs longer than the
                // original fails here instead of reading past the end.
                ASSERT_LT(accepted, after.size());
                EXPECT_EQ(Fingerprint(s.State()), after[accepted]);
            });
            EXPECT_EQ(DataManager::Instance().saveList.size() + 1, after.size());
        }
    }
}

}  // namespace
}  // namespace MatchTest
