#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameText.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "view/art/TileArt.h"
#include "view/board/BoardCellPlan.h"
#include "view/tests/ViewTestSupport.h"

namespace ViewTest {
namespace {

using platform::Color;
using platform::Picture;

struct Rgb {
    int r, g, b;
};
Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}
Color Over(Color top, Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

::testing::AssertionResult ColourNear(const Picture& picture, int x, int y, Rgb want, int tolerance = 8) {
    const uint8_t* p = picture.at(x, y);
    if (std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
        std::abs(p[2] - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
           << ", expected " << want.r << "," << want.g << "," << want.b;
}

int CountNear(const Picture& picture, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 20) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = picture.at(x, y);
            count += std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
                     std::abs(p[2] - want.b) <= tolerance;
        }
    return count;
}

GameText::CauseList::value_type Copy(const GeneralCause& cause) {
    return GameText::CauseList::value_type(static_cast<GeneralCause*>(cause.DeepCopy().release()));
}

// A few turns of a match, each die on the open cell nearest the centre that takes it, as its save text.
std::string PlayMidGame(const ZEVRulesConfig& config, int turns) {
    auto rules = MakeRules(config);
    GameText::CauseList causes;
    auto tryCause = [&](const std::shared_ptr<GeneralCause>& cause) {
        if (Refused(Apply(*rules, *cause))) return false;
        causes.push_back(Copy(*cause));
        return true;
    };
    std::vector<CellIndex> cells;
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 7; ++y) cells.emplace_back(x, y);
    std::stable_sort(cells.begin(), cells.end(), [](CellIndex a, CellIndex b) {
        return std::abs(a.x - 4) + std::abs(a.y - 4) < std::abs(b.x - 4) + std::abs(b.y - 4);
    });
    auto possible = [&](CauseId id) {
        const auto& list = rules->matchState.possibleCauses;
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    auto drawOnFirstCell = [&](CauseId id, int32_t die) {
        for (CellIndex cell : cells)
            if (rules->matchState.board.IsCellEmpty(cell) && tryCause(CellCause(id, {die}, cell)))
                return true;
        return false;
    };
    for (int turn = 0; turn < turns; ++turn) {
        if (possible(CauseId::AcceptExpansionMalus)) tryCause(Cause(CauseId::AcceptExpansionMalus, {0}));
        for (int32_t die = 0;
             die < static_cast<int32_t>(rules->matchState.dices.expansionDiceAvailable.size()); ++die)
            if (rules->matchState.dices.expansionDiceAvailable[static_cast<size_t>(die)] &&
                possible(CauseId::PlaceExpansionTile))
                drawOnFirstCell(CauseId::PlaceExpansionTile, die);
        for (bool progress = true; progress;) {
            progress = false;
            for (int32_t die = 0; die < 4; ++die)
                if (rules->matchState.dices.baseDiceAvailable[static_cast<size_t>(die)] &&
                    rules->matchState.dices.baseDiceUsable[static_cast<size_t>(die)])
                    progress |= drawOnFirstCell(CauseId::PlaceTile, die);
        }
        tryCause(Cause(CauseId::PassTurn, {0}));
    }
    GameInstance game;
    game.config = config;
    game.playerInstanceList = {PlayerInstance("Tester", PlayerType::Human, 2, 0)};
    return GameText::GetSaveString(game, causes);
}

class BoardScreenshot : public ViewEngineTest {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }

    BoardScreenshot() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~BoardScreenshot() override { window.reset(); }
    void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }

    void OpenWindow() {
        platform::GameWindow::Options options;
        options.window.softwareRenderer = true;
        options.window.hidden = false;
        options.audio = false;
        options.background = Color{0.1f, 0.12f, 0.18f, 1};
        std::string error;
        window = platform::GameWindow::Open(engine, options, error);
        ASSERT_TRUE(window) << error;
    }

    // Replays the save up to its last pass, draws the board from there and animates that pass's
    // consolidation to its end, as the match screen would on reloading a game in its last turn.
    ZEVGraphicBoardManager* ReplayAndDraw(const std::string& save,
                                          std::shared_ptr<const ZEVMatchState>& last) {
        GameInstance game;
        EXPECT_TRUE(GameText::StringToConfig(save, game));
        auto read = GameText::StringToCauses(save, game.config.randomSeed);
        EXPECT_TRUE(read);
        EXPECT_FALSE(read.causes.empty());
        if (read.causes.empty()) return nullptr;
        auto rules = MakeRules(game.config);
        for (size_t i = 0; i + 1 < read.causes.size(); ++i)
            EXPECT_FALSE(Refused(Apply(*rules, *read.causes[i])));
        ZEVGraphicBoardManager* board = MakeBoard(*rules->CreateSnapshot());
        const auto passed = Apply(*rules, *read.causes.back());
        ConsequencePtr turn;
        for (const auto& c : passed)
            if (c->consequenceId == ConsequenceId::TurnPassed) turn = c;
        EXPECT_TRUE(turn);
        if (!board || !turn) return nullptr;
        board->StartCoroutine(board->ConsolidateTurn(turn));
        Step(0.05, 24);
        last = turn->linkedSnapshot;
        return board;
    }

    Picture Capture(const std::string& file) {
        Picture shot = window->Capture();
        auto png = platform::EncodePng(shot);
        EXPECT_TRUE(png);
        if (png) std::ofstream(file, std::ios::binary) << *png;  // kept in the build folder to look at
        return shot;
    }

    // The centre of cell (x, y) in picture pixels (rows from the top) and a point of its tile in tile units.
    static int PixelX(int x, float u) { return 270 + (x - 4) * 64 - 30 + static_cast<int>(u * 60); }
    static int PixelY(int y, float v) { return 480 + (y - 4) * 64 - 30 + static_cast<int>(v * 60); }

    static std::optional<CellIndex> FindArt(const ZEVMatchState& state, const std::string& prefix) {
        for (int x = 1; x <= 7; ++x)
            for (int y = 1; y <= 7; ++y) {
                const auto& cell = *state.Board().GetCell({x, y});
                if (cell.IsConfirmed() && BoardPlan::ArtOf(cell).name.starts_with(prefix))
                    return CellIndex(x, y);
            }
        return std::nullopt;
    }

    // A save whose last board holds a straight highway and a straight rail (and, in a forest match, a forest
    // group): the first seed that gives one.
    static std::string FindSave(Expansion expansion) {
        for (int32_t seed = 1; seed < 60; ++seed) {
            ZEVRulesConfig config = BaseConfig(seed, expansion);
            const std::string save = PlayMidGame(config, 4);
            GameInstance game;
            GameText::StringToConfig(save, game);
            auto read = GameText::StringToCauses(save, game.config.randomSeed);
            auto rules = MakeRules(game.config);
            for (const auto& cause : read.causes) Apply(*rules, *cause);
            const auto& state = rules->matchState;
            const bool forest =
                expansion != Expansion::Wood || !state.player.playerScore.ExpansionScoreLists().empty();
            if (FindArt(state, "HighwayStraight_") && FindArt(state, "RailwayStraight_") && forest)
                return save;
        }
        ADD_FAILURE() << "no seed gives the wanted board";
        return {};
    }

    void CheckRoadAndRail(const Picture& shot, ZEVGraphicBoardManager& board, const ZEVMatchState& state) {
        const Rgb grey = ToRgb(ViewArt::kRoadGrey), rail = ToRgb(ViewArt::kRail);
        const auto road = FindArt(state, "HighwayStraight_");
        ASSERT_TRUE(road);
        const bool roadAcross =
            BoardPlan::ArtOf(*state.Board().GetCell(*road)).name.ends_with("_1");  // west–east
        for (float across : {-0.1f, 0.1f}) {
            const float u = roadAcross ? 0.42f : 0.5f + across, v = roadAcross ? 0.5f + across : 0.42f;
            EXPECT_TRUE(ColourNear(shot, PixelX(road->x, u), PixelY(road->y, v), grey))
                << "road " << road->ToCompactString();
        }

        const auto rails = FindArt(state, "RailwayStraight_");
        ASSERT_TRUE(rails);
        const bool railAcross = BoardPlan::ArtOf(*state.Board().GetCell(*rails)).name.ends_with("_1");
        auto at = [&](float alongFromCentre, float across) {
            const float u = railAcross ? 0.5f - alongFromCentre : 0.5f + across;
            const float v = railAcross ? 0.5f + across : 0.5f - alongFromCentre;
            return std::pair{PixelX(rails->x, u), PixelY(rails->y, v)};
        };
        for (float across : {-0.1f, 0.1f}) {
            auto [x, y] = at(0.1f, across);
            EXPECT_TRUE(ColourNear(shot, x, y, rail, 30)) << "rail " << rails->ToCompactString();
        }
        // Between the rails and between two sleepers: the ground under the tile's faint plate.
        const auto& slot = board.SlotAt(*rails);
        ASSERT_TRUE(slot.stripe);
        const Color plate = slot.stripe->stripeToColors.at(0)->color;
        const Color ground = board.backgroundSprite->color;
        auto [gx, gy] = at(0.1f, 0);
        EXPECT_TRUE(ColourNear(shot, gx, gy, ToRgb(Over(plate, ground)))) << "between the rails";
    }

    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    std::unique_ptr<platform::GameWindow> window;
};

TEST_F(BoardScreenshot, MidGameBoardsOfEachExpansionDrawnFromReplayedSaves) {
    OpenWindow();
    for (Expansion expansion : {Expansion::Classic, Expansion::Wood, Expansion::Desert}) {
        const std::string name = ZEV::Rules::EnumName(expansion);
        SCOPED_TRACE(name);
        const std::string save = FindSave(expansion);
        ASSERT_FALSE(save.empty());
        std::shared_ptr<const ZEVMatchState> state;
        ZEVGraphicBoardManager* board = ReplayAndDraw(save, state);
        ASSERT_NE(board, nullptr);
        engine.Step(1.0 / 60);
        const Picture shot = Capture("board-" + name + ".png");
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);

        CheckRoadAndRail(shot, *board, *state);

        // An outline: a consolidated tile on the board's west edge shows its border there.
        const Rgb ink{56, 51, 71};
        int outlined = 0;
        for (int y = 1; y <= 7; ++y) {
            const auto& cell = *state->Board().GetCell({1, y});
            if (!cell.IsConfirmed()) continue;
            outlined += CountNear(shot, PixelX(1, 0) - 3, PixelY(y, 0.6f), PixelX(1, 0) + 1, PixelY(y, 0.9f),
                                  ink, 30) > 4;
        }
        EXPECT_GT(outlined, 0);

        if (expansion == Expansion::Wood) {
            // The forests this pass consolidated lie on their group's green.
            const auto& groups = state->Player().PlayerScoreRef().ExpansionScoreLists();
            int tinted = 0;
            for (size_t g = 0; g < groups.size() && g < 2; ++g) {
                const Color green = ZEVGraphicHelper::ColorMap()->GroupColor(
                    Expansion::Wood, g == 0 ? ExpansionGroup::Primary : ExpansionGroup::Secondary);
                for (const CellIndex& forest : groups[g]) {
                    if (board->maskingCanvasGroupsMatrix[forest.x - 1][forest.y - 1]->alpha != 1) continue;
                    EXPECT_GT(CountNear(shot, PixelX(forest.x, 0.05f), PixelY(forest.y, 0.05f),
                                        PixelX(forest.x, 0.95f), PixelY(forest.y, 0.95f), ToRgb(green), 6),
                              300)
                        << forest.ToCompactString();
                    ++tinted;
                }
            }
            EXPECT_GT(tinted, 0);
        }
        platform::Object::DestroyImmediate(&board->gameObject());
    }
}

}  // namespace
}  // namespace ViewTest
