#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameText.h"
#include "engine/tests/rules/GoldenMatch.h"
#include "platform/ui/EventSystem.h"
#include "view/tests/ScreenshotSupport.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

namespace fs = std::filesystem;
using namespace ViewShot;

constexpr Color kBackground{0.05f, 0.06f, 0.09f, 1};

// A desert match on the challenge board, saved after its golden script and replayed from the save text up to
// its fourth turn, where a route die has just been drawn.
struct MidGame {
    std::unique_ptr<ZEVRules> rules;
    ConsequencePtr lastPlacement;  // the TilePlaced of the last cause replayed
    ZEVRulesConfig config;
};

MidGame ReplayToTurn(int32_t turn) {
    const GoldenMatchRun golden = PlayGoldenMatch();
    GameInstance game;
    game.config = golden.config;
    game.playerInstanceList = {PlayerInstance("Tester", PlayerType::Human, 2, 0)};
    const std::string text = GameText::GetSaveString(game, golden.causes);

    GameInstance read;
    EXPECT_TRUE(GameText::StringToConfig(text, read));
    auto causes = GameText::StringToCauses(text, read.config.randomSeed);
    EXPECT_TRUE(causes);
    MidGame mid;
    mid.config = read.config;
    mid.rules = MakeRules(read.config);
    for (const auto& cause : causes.causes) {
        const bool route = cause->causeId == CauseId::PlaceTile;
        if (mid.rules->matchState.turnIndex == turn && route && mid.lastPlacement) break;
        const auto out = Apply(*mid.rules, *cause);
        if (mid.rules->matchState.turnIndex == turn && route)
            for (const auto& c : out)
                if (c->consequenceId == ConsequenceId::TilePlaced) mid.lastPlacement = c;
    }
    return mid;
}

class TrayScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_.Start(); }
    static void TearDownTestSuite() { display_.Stop(); }

    TrayScreenshotTest() {
        platform::Debug::SetEchoToStderr(false);
        data_ = fs::temp_directory_path() / ("junction-tray-screenshot-" + std::to_string(::getpid()));
        ::setenv("JUNCTION_DATA_DIR", (data_ / "data").c_str(), 1);
    }
    ~TrayScreenshotTest() override {
        window.reset();
        platform::Debug::SetEchoToStderr(true);
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }
    void SetUp() override { ASSERT_TRUE(display_.error().empty()) << display_.error(); }

    // Opens the window, builds the board's cells (centred at boardAt from the screen's centre) and the tray,
    // initialises the tray from the replayed fourth turn before its last route die went, and moves that die
    // onto its cell.
    void Draw(const char* trayTemplate, bool landscape, platform::Vector2 boardAt, const char* file) {
        window = OpenWindow(engine, landscape, kBackground);
        ASSERT_TRUE(window);
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        ZEVGraphicHelper::ResetColorMap();
        ViewTest::RegisterEverything();

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->transform.sizeDelta = {0, 0};
        canvas->AddComponent<platform::Canvas>();
        GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        board = std::make_unique<FakeBoard>(canvas);
        board->root->transform.anchoredPosition = boardAt;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) board->cells[i][j]->AddComponent<platform::Image>()->color = kCell;
        tray = platform::Object::Instantiate(*platform::Resources::LoadTemplate(trayTemplate), canvas)
                   ->GetComponent<ZEVGraphicDiceManager>();
        ASSERT_TRUE(tray);
        controls.tray = tray;

        mid = ReplayToTurn(3);
        ASSERT_TRUE(mid.lastPlacement);
        before = mid.lastPlacement->linkedSnapshot;
        const auto definitions = DefinitionsOf(mid.config);
        tray->Init(before, &controls, board.get(), definitions.base, definitions.special,
                   definitions.expansion);
        die = mid.lastPlacement->parameters.front();
        cell = Cells(mid.lastPlacement).front();
        auto lifted = std::make_shared<ZEV::Rules::ZEVMatchState>(*before);
        lifted->dices.baseDiceAvailable[static_cast<size_t>(die)] = true;
        tray->UpdateGraphicWithSnapshot(lifted, true);
        const auto move = tray->StartCoroutine(tray->PlaceBaseTile(mid.lastPlacement));
        for (int frame = 0; frame < 30 && engine.scheduler().IsRunning(move); ++frame) engine.Step(1.0 / 30);
        ASSERT_FALSE(engine.scheduler().IsRunning(move));
        engine.Step(1.0 / 30);
        shot = Capture(*window, file);
    }

    // The box's plate at its west edge and the ink of its face where the face's art is solid.
    void ExpectPlateAndInk(const ZEVGraphicDieBox* box, Rgb plate) {
        ASSERT_TRUE(box);
        const Pixel edge = WestEdgeOf(shot, box->gameObject());
        EXPECT_TRUE(ColourNear(shot, edge.x, edge.y, plate)) << box->gameObject().name();
        const platform::Image* face = box->FaceImage();
        ASSERT_TRUE(face);
        const auto ink = SolidPointOf(shot, *face);
        ASSERT_TRUE(ink) << face->sprite;
        EXPECT_TRUE(DarkNear(shot, ink->x, ink->y)) << face->sprite;
    }

    static constexpr Color kCell{0.3f, 0.33f, 0.4f, 1};
    static inline Display display_;
    fs::path data_;
    platform::Engine engine;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<FakeBoard> board;
    FakeControls controls;
    ZEVGraphicDiceManager* tray = nullptr;
    MidGame mid;
    Snapshot before;
    int die = 0;
    CellIndex cell;
    Picture shot;
};

// A 540 × 960 portrait screen: the board's cells above, the tray along the bottom.
TEST_F(TrayScreenshotTest, PortraitTrayOfAReplayedMidGame) {
    ASSERT_NO_FATAL_FAILURE(Draw("DiceTrayPortrait", false, {0, 240}, "tray-screenshot.png"));
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    const Rgb plate = ToRgb(ZEVGraphicHelper::ColorMap()->UiColor(Expansion::None, "Dice"));

    // The pending box stands on its cell, its face inked; the cell beside it is bare.
    const ZEVGraphicDieBox* pending = board->GetDiceBox(cell.x - 1, cell.y - 1).Get();
    ASSERT_EQ(pending, tray->baseDiceGos[static_cast<size_t>(die)].Get())
        << "die " << die << " on " << cell.ToCompactString();
    ExpectPlateAndInk(pending, plate);
    const int beside = cell.x == 1 ? 1 : cell.x - 2;
    const auto bare = platform::rect::WorldBounds(*board->cells[beside][cell.y - 1]).center();
    const Pixel b = PixelOf(shot, bare);
    EXPECT_TRUE(ColourNear(shot, b.x, b.y, ToRgb(kCell)));

    // Its tray slot is empty and its undo slot shows only a dashed outline.
    const Pixel slot = WestEdgeOf(shot, *tray->baseDiceParents[static_cast<size_t>(die)]);
    EXPECT_FALSE(ColourNear(shot, slot.x, slot.y, plate));
    const auto undo = platform::rect::WorldBounds(*tray->undoBaseDiceParents[static_cast<size_t>(die)]);
    const Pixel top = PixelOf(shot, {undo.x, undo.y + undo.height});
    const int dashed = CountNear(shot, top.x, top.y, top.x + 8, top.y + 64, Rgb{140, 145, 161}, 30);
    EXPECT_GT(dashed, 40);
    EXPECT_LT(dashed, 64 * 8 * 3 / 4);  // broken, not a solid ring

    // Another route die still in the tray.
    const int other = die == 0 ? 1 : 0;
    ExpectPlateAndInk(tray->baseDiceGos[static_cast<size_t>(other)].Get(), plate);

    // Three special faces were drawn in the first turns: their undo boxes carry the red cross.
    ASSERT_EQ(before->Dices().UsedSpecialCounter(), 3);
    for (int face = 0; face < 3; ++face) {
        const ZEVGraphicDieBox* box = tray->undoSpecialDiceGos[static_cast<size_t>(face)].Get();
        ASSERT_TRUE(box);
        const Pixel c = PixelOf(shot, platform::rect::WorldBounds(box->gameObject()).center());
        const uint8_t* p = shot.at(c.x, c.y);
        EXPECT_GT(p[0], p[1] + 40) << "face " << face;
    }
    // The three counter marks are lit.
    for (int j = 0; j < 3; ++j) {
        const Pixel c = PixelOf(
            shot, platform::rect::WorldBounds(*tray->specialCounters[static_cast<size_t>(j)]).center());
        EXPECT_TRUE(ColourNear(shot, c.x, c.y, ToRgb(Color{0.95f, 0.75f, 0.25f, 1}), 20)) << j;
    }
}

// A 960 × 540 landscape screen: the board on the left, the tray standing on the right.
TEST_F(TrayScreenshotTest, LandscapeTrayShowsTheExpansionFrame) {
    ASSERT_NO_FATAL_FAILURE(Draw("DiceTrayLandscape", true, {-200, 0}, "tray-screenshot-landscape.png"));
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    const Rgb plate = ToRgb(ZEVGraphicHelper::ColorMap()->UiColor(Expansion::None, "Dice"));
    ExpectPlateAndInk(board->GetDiceBox(cell.x - 1, cell.y - 1).Get(), plate);
    const int other = die == 0 ? 1 : 0;
    ExpectPlateAndInk(tray->baseDiceGos[static_cast<size_t>(other)].Get(), plate);
    const Pixel slot = WestEdgeOf(shot, *tray->baseDiceParents[static_cast<size_t>(die)]);
    EXPECT_FALSE(ColourNear(shot, slot.x, slot.y, plate));
    // The desert match's frame, beside its two expansion places.
    ASSERT_TRUE(tray->landscapeExpansionParent && tray->landscapeExpansionParent->activeSelf());
    const Pixel frame = WestEdgeOf(shot, *tray->landscapeExpansionParent);
    EXPECT_TRUE(ColourNear(shot, frame.x, frame.y, ToRgb(Color{0.22f, 0.25f, 0.32f, 1})));
}

}  // namespace
}  // namespace DiceTest
