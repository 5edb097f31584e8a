/*
 * Plays short matches without a view, turns them into save text, then replays that text through
 * the rules, board and tray and checks single pixels of the captured window. The seed search finds
 * a save whose board has the art the checks look for; the replay stops before the last pass so the
 * board can animate it, then draws one more die. Two states stay apart from there: the snapshot
 * the pass left, which the tile checks read, and the later draw, which the box and tray check
 * reads. Pixel positions come from fixed screen arithmetic, so they hold just for a 540 by 960
 * picture and this board offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GameText.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "view/art/TileArt.h"
#include "view/board/BoardCellPlan.h"
#include "view/tests/ScreenshotSupport.h"
#include "view/tests/ViewTestSupport.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace ViewTest {
namespace {

using namespace ViewShot;

// The list element takes over the pointer that release() gives up, so the recorded cause doesn't
// depend on the caller's object staying alive.
GameText::CauseList::value_type Copy(const GeneralCause& cause) {
    return GameText::CauseList::value_type(static_cast<GeneralCause*>(cause.DeepCopy().release()));
}

// Distance is counted in steps along x and y from (4, 4). The stable sort keeps equal distances in
// the order they were added, x first and then y, so after (4, 4) come (3, 4), (4, 3), (4, 5) and
// (5, 4). That fixed order keeps the choice of cells the same from run to run.
std::vector<CellIndex> ByDistanceFromTheCentre() {
    std::vector<CellIndex> cells;
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 7; ++y) cells.emplace_back(x, y);
    std::stable_sort(cells.begin(), cells.end(), [](CellIndex a, CellIndex b) {
        return std::abs(a.x - 4) + std::abs(a.y - 4) < std::abs(b.x - 4) + std::abs(b.y - 4);
    });
    return cells;
}

// A few turns of a match, each die on the open cell nearest the centre that takes it, as its save text.
std::string PlayMidGame(const ZEVRulesConfig& config, int turns) {
    auto rules = MakeRules(config);
    GameText::CauseList causes;
    // Records a cause only once the rules have taken it. Refused attempts stay out of the save,
    // which matters because the replay expects no refusal before the final pass.
    auto tryCause = [&](const std::shared_ptr<GeneralCause>& cause) {
        if (Refused(Apply(*rules, *cause))) return false;
        causes.push_back(Copy(*cause));
        return true;
    };
    const std::vector<CellIndex> cells = ByDistanceFromTheCentre();
    // Reads the list from the match state at each call, so the answer follows the last applied
    // cause.
    auto possible = [&](CauseId id) {
        const auto& list = rules->matchState.possibleCauses;
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // Leaves it to the rules whether a die fits: the empty cells are offered from the centre
    // outwards, and the first accepted one ends the search. False means no empty cell took the
    // die.
    auto drawOnFirstCell = [&](CauseId id, int32_t die) {
        for (CellIndex cell : cells)
            if (rules->matchState.board.IsCellEmpty(cell) && tryCause(CellCause(id, {die}, cell)))
                return true;
        return false;
    };
    for (int turn = 0; turn < turns; ++turn) {
        if (possible(CauseId::AcceptExpansionMalus)) tryCause(Cause(CauseId::AcceptExpansionMalus, {0}));
        // Expansion dice get one try each, ahead of the route dice. The cause is looked up again
        // for each die because placing one may withdraw it for the next.
        for (int32_t die = 0;
             die < static_cast<int32_t>(rules->matchState.dices.expansionDiceAvailable.size()); ++die)
            if (rules->matchState.dices.expansionDiceAvailable[static_cast<size_t>(die)] &&
                possible(CauseId::PlaceExpansionTile))
                drawOnFirstCell(CauseId::PlaceExpansionTile, die);
        // A die that fits nowhere may fit once another has been drawn, so the four dice are tried
        // again until a full round places none. If die 0 fails and die 2 is placed, the next round
        // offers die 0 again.
        for (bool progress = true; progress;) {
            progress = false;
            for (int32_t die = 0; die < 4; ++die)
                if (rules->matchState.dices.baseDiceAvailable[static_cast<size_t>(die)] &&
                    rules->matchState.dices.baseDiceUsable[static_cast<size_t>(die)])
                    progress |= drawOnFirstCell(CauseId::PlaceTile, die);
        }
        // The pass closes the turn, so an accepted one is the last cause in the save. The replay
        // counts on this when it takes the final cause as the pass to animate.
        tryCause(Cause(CauseId::PassTurn, {0}));
    }
    GameInstance game;
    // The config travels in the save with its random seed, which is needed again to read the
    // causes back.
    game.config = config;
    game.playerInstanceList = {PlayerInstance("Tester", PlayerType::Human, 2, 0)};
    return GameText::GetSaveString(game, causes);
}

// A portrait match screen: the board above, lifted clear of the tray along the bottom.
class BoardScreenshot : public ViewEngineTest {
protected:
    static void SetUpTestSuite() { display_.Start(); }
    static void TearDownTestSuite() { display_.Stop(); }
    // Closes the window before the members go. The controls are declared after it and would
    // otherwise be destroyed first.
    ~BoardScreenshot() override { window.reset(); }
    // A fatal failure here keeps the test body from running, so the test never works without a
    // display or a window.
    void SetUp() override {
        ASSERT_TRUE(display_.error().empty()) << display_.error();
        window = OpenWindow(engine, false, Color{0.1f, 0.12f, 0.18f, 1});
        ASSERT_TRUE(window);
        canvas->AddComponent<platform::Canvas>();
    }

    static constexpr int kLift = 200;  // the board's centre above the screen's

    // Holds what the checks need from one replay. An early return leaves the later members null,
    // so the caller has to test them before use. The board and tray are plain pointers to scene
    // objects, which the test destroys itself at the end of each round.
    struct MidGame {
        std::unique_ptr<ZEVRules> rules;
        ZEVGraphicBoardManager* board = nullptr;
        std::shared_ptr<const ZEVMatchState> consolidated;  // the board the last pass left
        ZEVGraphicDiceManager* tray = nullptr;
        ConsequencePtr pending;  // the route die drawn after it
    };

    // Replays the save up to its last pass, draws the board from there and animates that pass's
    // consolidation to its end, as the match screen would on reloading a game in its last turn; then builds
    // the tray for the new turn and draws its first route die that fits onto the open cell nearest the
    // centre, through the tray and the board.
    MidGame ReplayAndDraw(const std::string& save) {
        // The ASSERT macros need a function returning void, so here each result that later steps
        // depend on gets an EXPECT and then its own early return.
        MidGame mid;
        GameInstance game;
        EXPECT_TRUE(GameText::StringToConfig(save, game));
        auto read = GameText::StringToCauses(save, game.config.randomSeed);
        EXPECT_TRUE(read);
        EXPECT_FALSE(read.causes.empty());
        if (read.causes.empty()) return mid;
        mid.rules = MakeRules(game.config);
        // Leaves out the final cause: of nine causes, indices 0 to 7 are applied here and index 8
        // waits until the board exists. Applying it now would build the board already
        // consolidated, with nothing left to animate.
        for (size_t i = 0; i + 1 < read.causes.size(); ++i)
            EXPECT_FALSE(Refused(Apply(*mid.rules, *read.causes[i])));
        mid.board = MakeBoard(*mid.rules->CreateSnapshot());
        if (!mid.board) return mid;
        mid.board->gameObject().transform.anchoredPosition = {0, kLift};
        ConsequencePtr turn;
        for (const auto& c : Apply(*mid.rules, *read.causes.back()))
            if (c->consequenceId == ConsequenceId::TurnPassed) turn = c;
        EXPECT_TRUE(turn);
        if (!turn) return mid;
        mid.board->StartCoroutine(mid.board->ConsolidateTurn(turn));
        Step(0.05, 24);
        // Taken from the pass itself, because the draw further down moves the rules on to a newer
        // state.
        mid.consolidated = turn->linkedSnapshot;

        GameObject* source = platform::Resources::LoadTemplate("DiceTrayPortrait");
        EXPECT_TRUE(source);
        if (!source) return mid;
        mid.tray = platform::Object::Instantiate(*source, canvas)->GetComponent<ZEVGraphicDiceManager>();
        // The fake controls learn their tray before Init hands them to it.
        controls.tray = mid.tray;
        const auto definitions = DiceTest::DefinitionsOf(game.config);
        mid.tray->Init(mid.rules->CreateSnapshot(), &controls, mid.board, definitions.base,
                       definitions.special, definitions.expansion);
        mid.tray->UpdateGraphicWithSnapshot(mid.rules->CreateSnapshot(), true);
        Step(0.05);
        // The rules take the draw first; the tray and the board then both animate the one
        // consequence it produced.
        mid.pending = DrawNearTheCentre(*mid.rules);
        EXPECT_TRUE(mid.pending);
        if (!mid.pending) return mid;
        const auto move = mid.tray->StartCoroutine(mid.tray->PlaceBaseTile(mid.pending));
        const auto place = mid.board->StartCoroutine(mid.board->PlaceBaseTile(mid.pending));
        // Both coroutines share the same frames. The loop ends as soon as neither runs, or after
        // 30 frames of 1/30, one second, so a stuck animation fails the check below instead of
        // hanging the test.
        for (int frame = 0;
             frame < 30 && (engine.scheduler().IsRunning(move) || engine.scheduler().IsRunning(place));
             ++frame)
            Step(1.0 / 30);
        EXPECT_FALSE(engine.scheduler().IsRunning(move) || engine.scheduler().IsRunning(place));
        Step(1.0 / 30);
        return mid;
    }

    // Cells are the outer loop, so the nearest cell that any die fits wins, whichever die that is.
    // Returns null if no die fits anywhere.
    static ConsequencePtr DrawNearTheCentre(ZEVRules& rules) {
        for (CellIndex cell : ByDistanceFromTheCentre())
            for (int32_t die = 0; die < 4; ++die) {
                if (!rules.matchState.board.IsCellEmpty(cell)) continue;
                // The attempt runs on a copy of the rules, so refused tries leave the real match
                // alone; only an accepted one is repeated on it.
                const auto out = Apply(*rules.CopyRulebook(), *CellCause(CauseId::PlaceTile, {die}, cell));
                if (Refused(out)) continue;
                for (const auto& c : Apply(rules, *CellCause(CauseId::PlaceTile, {die}, cell)))
                    if (c->consequenceId == ConsequenceId::TilePlaced) return c;
            }
        return nullptr;
    }

    // The picture pixel of a point of cell (x, y), in tile units across its 60-pixel tile.
    static int PixelX(int x, float u) { return 270 + (x - 4) * 64 - 30 + static_cast<int>(u * 60); }
    // Tiles are 60 pixels wide at a pitch of 64, and the board's centre is 270 across and 480 -
    // 200 = 280 down. The middle of cell (4, 4), u = v = 0.5, is therefore (270, 250 + 30) = (270,
    // 280), and the west edge of column 1 is at 270 - 192 - 30 = 48. The lift is subtracted
    // because picture rows count downwards.
    static int PixelY(int y, float v) { return 480 - kLift + (y - 4) * 64 - 30 + static_cast<int>(v * 60); }

    // Looks at confirmed cells only, so a die drawn this turn is never picked. With several
    // matches the lowest x wins, then the lowest y.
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
        // Tries seeds 1 to 59, four turns each. The save is replayed in full, last pass included,
        // so the search judges the same board that the checks later read.
        for (int32_t seed = 1; seed < 60; ++seed) {
            ZEVRulesConfig config = BaseConfig(seed, expansion);
            const std::string save = PlayMidGame(config, 4);
            GameInstance game;
            GameText::StringToConfig(save, game);
            auto read = GameText::StringToCauses(save, game.config.randomSeed);
            auto rules = MakeRules(game.config);
            for (const auto& cause : read.causes) Apply(*rules, *cause);
            const auto& state = rules->matchState;
            // Only the forest match must have a group; for the other expansions this is true from
            // the start.
            const bool forest =
                expansion != Expansion::Wood || !state.player.playerScore.ExpansionScoreLists().empty();
            if (FindArt(state, "HighwayStraight_") && FindArt(state, "RailwayStraight_") && forest)
                return save;
        }
        // The empty string makes the test stop before it tries to replay anything.
        ADD_FAILURE() << "no seed gives the wanted board";
        return {};
    }

    // Expects the state after the pass. The tiles are found by art name, and the name's ending
    // gives the direction, so the sample points turn with the tile.
    void CheckRoadAndRail(const Picture& shot, ZEVGraphicBoardManager& board, const ZEVMatchState& state) {
        const Rgb grey = ToRgb(ViewArt::kRoadGrey), rail = ToRgb(ViewArt::kRail);
        const auto road = FindArt(state, "HighwayStraight_");
        ASSERT_TRUE(road);
        const bool roadAcross =
            BoardPlan::ArtOf(*state.Board().GetCell(*road)).name.ends_with("_1");  // west–east
        // Samples 6 pixels to either side of the road's centre line, a little off the tile's
        // middle along its length.
        for (float across : {-0.1f, 0.1f}) {
            const float u = roadAcross ? 0.42f : 0.5f + across, v = roadAcross ? 0.5f + across : 0.42f;
            EXPECT_TRUE(ColourNear(shot, PixelX(road->x, u), PixelY(road->y, v), grey))
                << "road " << road->ToCompactString();
        }

        const auto rails = FindArt(state, "RailwayStraight_");
        ASSERT_TRUE(rails);
        const bool railAcross = BoardPlan::ArtOf(*state.Board().GetCell(*rails)).name.ends_with("_1");
        // Maps a distance along the track and one across it to a pixel. For 0.1 and 0.1, a
        // west–east rail gives u = 0.4, v = 0.6 and an upright one u = 0.6, v = 0.4.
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
        // The plate lets the ground show through, so the expected colour is the two blended, both
        // read from the live board.
        const Color plate = slot.stripe->stripeToColors.at(0)->color;
        const Color ground = board.backgroundSprite->color;
        auto [gx, gy] = at(0.1f, 0);
        EXPECT_TRUE(ColourNear(shot, gx, gy, ToRgb(Over(plate, ground)))) << "between the rails";
    }

    // The die drawn this turn stands on its cell in its box: the plate at the box's edge, its face inked
    // black where the art is solid; its tray slot is empty while another route die waits there.
    void CheckPendingBox(const Picture& shot, const MidGame& mid) {
        const CellIndex at = Cells(mid.pending).front();
        const int die = mid.pending->parameters.front();
        const ZEVGraphicDieBox* box = mid.board->SlotAt(at).diceBox.Get();
        ASSERT_TRUE(box) << at.ToCompactString();
        const Rgb plate = ToRgb(ZEVGraphicHelper::ColorMap()->UiColor(Expansion::None, "Dice"));
        const Pixel edge = WestEdgeOf(shot, box->gameObject());
        EXPECT_TRUE(ColourNear(shot, edge.x, edge.y, plate)) << "pending box on " << at.ToCompactString();
        // Less than 6 pixels from the cell's west edge: with columns 64 apart, the box can't be
        // mistaken for one in the next column.
        EXPECT_LT(std::abs(edge.x - PixelX(at.x, 0)), 6);
        const platform::Image* face = box->FaceImage();
        ASSERT_TRUE(face);
        EXPECT_EQ(face->color, (Color{0, 0, 0, 1}));
        const auto ink = SolidPointOf(shot, *face);
        ASSERT_TRUE(ink) << face->sprite;
        EXPECT_TRUE(DarkNear(shot, ink->x, ink->y, 12)) << face->sprite;

        const Pixel slot = WestEdgeOf(shot, *mid.tray->baseDiceParents[static_cast<size_t>(die)]);
        EXPECT_FALSE(ColourNear(shot, slot.x, slot.y, plate)) << "the drawn die's tray slot";
        // Counts the other route dice whose plate does show in the tray. Without this, the empty
        // slot check above would also pass on a tray that was never drawn.
        int waiting = 0;
        for (const auto& other : mid.tray->baseDiceGos)
            if (other && other.Get() != box) {
                const Pixel p = WestEdgeOf(shot, other->gameObject());
                waiting += ColourNear(shot, p.x, p.y, plate) ? 1 : 0;
            }
        EXPECT_GT(waiting, 0);
    }

    static inline Display display_;
    std::unique_ptr<platform::GameWindow> window;
    // The tray is given this object's address, so it has to outlive the replay function and is
    // kept in the fixture.
    DiceTest::FakeControls controls;
};

// The three expansions share one window, one round each. A failed ASSERT ends the whole test, so
// the remaining expansions are then not drawn.
TEST_F(BoardScreenshot, MidGameBoardAndTrayOfEachExpansionDrawnFromReplayedSaves) {
    for (Expansion expansion : {Expansion::Classic, Expansion::Wood, Expansion::Desert}) {
        const std::string name = ZEV::Rules::EnumName(expansion);
        SCOPED_TRACE(name);
        const std::string save = FindSave(expansion);
        ASSERT_FALSE(save.empty());
        const MidGame mid = ReplayAndDraw(save);
        ASSERT_TRUE(mid.board && mid.tray && mid.pending);
        const ZEVMatchState& state = *mid.consolidated;
        const Picture shot = Capture(*window, "board-" + name + ".png");
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);

        CheckRoadAndRail(shot, *mid.board, state);
        CheckPendingBox(shot, mid);

        // A border: a consolidated tile on the board's west edge shows its outline there.
        const Rgb ink{56, 51, 71};
        // Counts tiles, not pixels: a strip from 3 pixels outside the west edge to 1 inside,
        // columns 45 to 49, must hold more than 4 ink pixels for its tile to add one.
        int outlined = 0;
        for (int y = 1; y <= 7; ++y) {
            const auto& cell = *state.Board().GetCell({1, y});
            if (!cell.IsConfirmed()) continue;
            outlined += CountNear(shot, PixelX(1, 0) - 3, PixelY(y, 0.6f), PixelX(1, 0) + 1, PixelY(y, 0.9f),
                                  ink, 30) > 4;
        }
        EXPECT_GT(outlined, 0);

        if (expansion == Expansion::Wood) {
            // The forests the pass consolidated lie on their group's green.
            const auto& groups = state.Player().PlayerScoreRef().ExpansionScoreLists();
            int tinted = 0;
            // Only the first two groups are checked, one for each of the two group colours asked
            // for here.
            for (size_t g = 0; g < groups.size() && g < 2; ++g) {
                const Color green = ZEVGraphicHelper::ColorMap()->GroupColor(
                    Expansion::Wood, g == 0 ? ExpansionGroup::Primary : ExpansionGroup::Secondary);
                for (const CellIndex& forest : groups[g]) {
                    // The matrix counts from 0 and cells from 1. Forests whose mask isn't fully
                    // opaque are passed over, and the count after the loops makes sure that not
                    // all of them were.
                    if (mid.board->maskingCanvasGroupsMatrix[forest.x - 1][forest.y - 1]->alpha != 1)
                        continue;
                    // Looks inside a margin of 3 pixels, an area of roughly 54 by 54, and wants
                    // over 300 pixels of the green, about a tenth, since the art covers part of
                    // it.
                    EXPECT_GT(CountNear(shot, PixelX(forest.x, 0.05f), PixelY(forest.y, 0.05f),
                                        PixelX(forest.x, 0.95f), PixelY(forest.y, 0.95f), ToRgb(green), 6),
                              300)
                        << forest.ToCompactString();
                    ++tinted;
                }
            }
            EXPECT_GT(tinted, 0);
        }
        // Removes both at once so that the next round's picture holds only its own board and tray.
        // The tray goes first, as it was set up with a pointer to the board.
        platform::Object::DestroyImmediate(&mid.tray->gameObject());
        platform::Object::DestroyImmediate(&mid.board->gameObject());
    }
}

}  // namespace
}  // namespace ViewTest
