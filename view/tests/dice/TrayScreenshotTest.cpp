#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameText.h"
#include "engine/tests/rules/GoldenMatch.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/EventSystem.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

namespace fs = std::filesystem;
using platform::Color;
using platform::Picture;

constexpr Color kBackground{0.05f, 0.06f, 0.09f, 1};

struct Rgb {
    int r, g, b;
};

Rgb Of(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

::testing::AssertionResult Near(const Picture& picture, int x, int y, Rgb want, int tolerance = 8) {
    const uint8_t* p = picture.at(x, y);
    if (std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
        std::abs(p[2] - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
           << ", expected " << want.r << "," << want.g << "," << want.b;
}

int Count(const Picture& picture, int x0, int y0, int x1, int y1, Rgb want, int tolerance) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = picture.at(x, y);
            count += std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
                     std::abs(p[2] - want.b) <= tolerance;
        }
    return count;
}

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
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }

    TrayScreenshotTest() {
        platform::Debug::SetEchoToStderr(false);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        data_ = fs::temp_directory_path() / ("junction-tray-screenshot-" + std::to_string(::getpid()));
        ::setenv("JUNCTION_DATA_DIR", (data_ / "data").c_str(), 1);
    }
    ~TrayScreenshotTest() override {
        window.reset();
        platform::Debug::SetEchoToStderr(true);
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }
    void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }

    // Opens the window, builds the board's cells (centred at boardAt from the screen's centre) and the tray,
    // initialises the tray from the replayed fourth turn before its last route die went, and moves that die
    // onto its cell.
    void Draw(const char* trayTemplate, bool landscape, platform::Vector2 boardAt, const char* file) {
        platform::GameWindow::Options options;
        options.window.softwareRenderer = true;
        options.window.hidden = false;
        options.window.landscape = landscape;
        options.background = kBackground;
        std::string error;
        window = platform::GameWindow::Open(engine, options, error);
        ASSERT_TRUE(window) << error;
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        ZEVGraphicHelper::ResetColorMap();
        RegisterDiceComponents();
        ViewArt::RegisterTileArt(*Assets());
        RegisterDiceArt(DataSetAtlas());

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
        shot = window->Capture();
        if (auto png = platform::EncodePng(shot))
            std::ofstream(file, std::ios::binary) << *png;  // to look at
    }

    static constexpr Color kCell{0.3f, 0.33f, 0.4f, 1};
    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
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

// A 540 × 960 portrait screen: the board's cells above, the tray along the bottom. Rows count from the top.
TEST_F(TrayScreenshotTest, PortraitTrayOfAReplayedMidGame) {
    ASSERT_NO_FATAL_FAILURE(Draw("DiceTrayPortrait", false, {0, 240}, "tray-screenshot.png"));
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    const auto* palette = ZEVGraphicHelper::ColorMap();
    const Rgb plate = Of(palette->UiColor(Expansion::None, "Dice"));
    const Rgb ink = Of(Color{0.13f, 0.14f, 0.18f, 1});

    // The pending box fills its 56-pixel cell: the plate at its edge, the die's ink in the middle.
    const int cx = 270 + 60 * (cell.x - 1 - 3), cy = 60 + 60 * (cell.y - 1);
    EXPECT_TRUE(Near(shot, cx - 18, cy, plate))
        << "pending box of die " << die << " on " << cell.ToCompactString();
    EXPECT_TRUE(Near(shot, cx, cy, ink));
    EXPECT_TRUE(Near(shot, cx, cy - 40, Of(kCell)));  // the empty cell above it

    // Its tray slot is empty and its undo slot shows only a dashed outline.
    const int slotX = 60 + 72 * die;
    EXPECT_FALSE(Near(shot, slotX - 26, 632, plate));
    EXPECT_FALSE(Near(shot, slotX - 26, 708, plate));
    const Rgb dashes{140, 145, 161};
    const int dashed = Count(shot, slotX - 32, 676, slotX - 24, 740, dashes, 30);
    EXPECT_GT(dashed, 40);
    EXPECT_LT(dashed, 64 * 8 * 3 / 4);  // broken, not a solid ring

    // Another route die still in the tray.
    const int other = die == 0 ? 1 : 0;
    ASSERT_TRUE(tray->baseDiceGos[static_cast<size_t>(other)]);
    EXPECT_TRUE(Near(shot, 60 + 72 * other - 26, 632, plate));
    EXPECT_TRUE(Near(shot, 60 + 72 * other, 632, ink));

    // Three special faces were drawn in the first turns: their undo boxes carry the red cross.
    ASSERT_EQ(before->Dices().UsedSpecialCounter(), 3);
    for (int face = 0; face < 3; ++face) {
        const uint8_t* p = shot.at(65 + 66 * face, 868);
        EXPECT_GT(p[0], p[1] + 40) << "face " << face;
    }
    // The three counter marks are lit.
    for (int j = 0; j < 3; ++j)
        EXPECT_TRUE(Near(shot, 70 + 26 * j, 922, Of(Color{0.95f, 0.75f, 0.25f, 1}), 20)) << j;
}

// A 960 × 540 landscape screen: the board on the left, the tray standing on the right.
TEST_F(TrayScreenshotTest, LandscapeTrayShowsTheExpansionFrame) {
    ASSERT_NO_FATAL_FAILURE(Draw("DiceTrayLandscape", true, {-200, 0}, "tray-screenshot-landscape.png"));
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    const Rgb plate = Of(ZEVGraphicHelper::ColorMap()->UiColor(Expansion::None, "Dice"));
    const int cx = 280 + 60 * (cell.x - 1 - 3), cy = 90 + 60 * (cell.y - 1);
    EXPECT_TRUE(Near(shot, cx - 18, cy, plate));
    const int other = die == 0 ? 1 : 0;
    EXPECT_TRUE(Near(shot, 600 + 74 * other - 26, 60, plate));
    EXPECT_FALSE(Near(shot, 600 + 74 * die - 26, 60, plate));
    EXPECT_TRUE(Near(shot, 858, 174, Of(Color{0.22f, 0.25f, 0.32f, 1})));  // the desert match's frame
}

}  // namespace
}  // namespace DiceTest
