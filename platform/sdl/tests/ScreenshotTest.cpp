/*
 * Draws small scenes into a real window on an Xvfb display and compares pixels of the captured
 * picture with the expected colours. The display is started once for the suite, while each test
 * has its own engine and window. A test calls OpenWindow first, since nodes hang under the canvas
 * made there, then builds its scene and captures it, either directly or by way of a PNG file.
 * Scenes measure from the screen's centre with y up, pictures from the top left corner with rows
 * going down. SDL events and device settings take effect when the engine is stepped.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/QualitySettings.h"
#include "platform/Resources.h"
#include "platform/SystemInfo.h"
#include "platform/anim/Material.h"
#include "platform/input/Screen.h"
#include "platform/sdl/DeviceQueries.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SpriteRegistry.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Comes out near (26, 38, 77) in bytes, far enough from the colours of the test scenes that a bare
// spot is never taken for one of them.
constexpr Color kBackground{0.1f, 0.15f, 0.3f, 1};

// Channels are int, not bytes, so that signed differences and sums such as 255 + bg.r do not wrap.
struct Rgb {
    int r, g, b;
};

Rgb Expected(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

// Within a few steps of rounding.
::testing::AssertionResult ColourNear(const Picture& picture, int x, int y, Rgb want, int tolerance = 3) {
    // Only the first three bytes of the pixel are used, so an alpha byte after them makes no
    // difference.
    const uint8_t* p = picture.at(x, y);
    // Each channel is held to the tolerance by itself, with the limit included: 140 against 143
    // passes at 3, 144 does not.
    if (std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
        std::abs(p[2] - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // The casts matter: a uint8_t would be streamed as a character instead of a number.
    return ::testing::AssertionFailure()
           << "(" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
           << ", expected " << want.r << "," << want.g << "," << want.b;
}

// Pixels in a box (rows from the top) whose colour is close to want.
int CountNear(const Picture& picture, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 40) {
    int count = 0;
    // The right and bottom edges are not part of the box: 20, 500 to 520, 580 covers 500 by 80
    // pixels. The box is not clipped here, so it has to lie inside the picture. The wide default
    // tolerance also counts glyph edges that are slightly blended.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = picture.at(x, y);
            if (std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
                std::abs(p[2] - want.b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// Fixture that owns the engine and the window of one test and shares one virtual display between
// all of them.
class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<testing::XvfbDisplay>();
        std::string error;
        // A failed start is kept as text instead of asserted here, so that SetUp can report it in
        // every test.
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }

    // Runs after the engine member is built but before OpenWindow, so the environment is in place
    // by the time a window is opened.
    ScreenshotTest() {
        Debug::SetEchoToStderr(false);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        data_ = fs::temp_directory_path() / ("junction-screenshot-" + std::to_string(::getpid()));
        ::setenv("JUNCTION_DATA_DIR", (data_ / "data").c_str(), 1);
    }
    ~ScreenshotTest() override {
        // The window goes first, while the engine it was opened with is alive and before its data
        // folder is deleted.
        window.reset();
        Debug::SetEchoToStderr(true);
        // With an error code remove_all reports trouble instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }

    // A fatal failure in SetUp makes gtest skip the test body, so no test tries to open a window
    // without a display.
    void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }

    // The caller's options decide things such as the orientation; the renderer, visibility and
    // background are overridden so that pixels can be compared. A failed open is reported with the
    // window's own error text.
    void OpenWindow(WindowOptions options) {
        GameWindow::Options all;
        all.window = options;
        all.window.softwareRenderer = true;  // the same pixels on every machine
        all.window.hidden = false;
        all.background = kBackground;
        std::string error;
        window = GameWindow::Open(engine, all, error);
        ASSERT_TRUE(window) << error;
        canvas = GameObject::Create("Canvas");
        // Anchors at opposite corners with no extra size stretch the canvas over the whole screen,
        // which makes its centre the screen's centre for the nodes below it.
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->transform.sizeDelta = {0, 0};
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A node centred at `at` from the screen's centre.
    GameObject* Node(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
        // Without a parent the node goes under the canvas, so OpenWindow must have run. On the 540
        // by 960 screen, {-135, 300} with size {200, 120} starts at x 270 - 135 - 100 = 35 and row
        // 480 - 300 - 60 = 120.
        GameObject* node = GameObject::Create(name, parent ? parent : canvas);
        node->transform.anchoredPosition = at;
        node->transform.sizeDelta = size;
        return node;
    }
    // Hands back the Image, so that a test can go on to set its fill or material, or reach its
    // game object to turn it or add a Button.
    Image* Box(const char* name, GameObject* parent, Vector2 at, Vector2 size, Color color,
               const char* sprite = "") {
        auto* image = Node(name, parent, at, size)->AddComponent<Image>();
        image->color = color;
        image->sprite = sprite;
        return image;
    }
    // Text is centred both ways, and its exact glyph pixels depend on the font. Tests therefore
    // count colours inside the label's box instead of looking at single points.
    Text* Label(const char* name, GameObject* parent, Vector2 at, Vector2 size, const char* text,
                float fontSize) {
        auto* label = Node(name, parent, at, size)->AddComponent<Text>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->horizontalAlignment = HorizontalAlignment::Center;
        label->verticalAlignment = VerticalAlignment::Middle;
        return label;
    }

    // Sends the picture through the PNG encoder and the loader, so pixel checks on the result
    // cover both. It uses EXPECT because a function that returns a value cannot use ASSERT; after
    // a failure it returns an empty picture, which the caller's size check then catches.
    Picture CaptureAndReload(const char* file) {
        Picture captured = window->Capture();
        EXPECT_EQ(captured.format, PixelFormat::RGB24);
        auto png = EncodePng(captured);
        EXPECT_TRUE(png);
        if (!png) return {};
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded again.
        std::ofstream(file, std::ios::binary) << *png;  // kept in the build folder to look at
        std::string error;
        auto loaded = LoadPictureFile(file, error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? *loaded : Picture{};
    }

    void Click(int x, int yFromTop) {
        // Each event gets its own Step, so the press and the release fall into different frames,
        // as with a real click.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            // Ties the event to this window, as SDL does for real mouse events.
            event.button.windowID = window->window().id();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = yFromTop;
            SDL_PushEvent(&event);
            engine.Step(1.0 / 60);
        }
    }

    static inline std::unique_ptr<testing::XvfbDisplay> display_;
    static inline std::string startError_;
    fs::path data_;
    // Declared before window, so it is destroyed after it.
    Engine engine;
    std::unique_ptr<GameWindow> window;
    // Set by OpenWindow and not deleted by the fixture.
    GameObject* canvas = nullptr;
};

// The game reaches the capture through its engine while the window is open, and only then.
TEST_F(ScreenshotTest, TheEngineCapturesThroughTheOpenWindow) {
    // No window is open yet, so the hook has to be empty.
    ASSERT_FALSE(engine.captureScreen);
    OpenWindow(WindowOptions{});
    Box("Red", nullptr, {0, 0}, {100, 100}, Color{1, 0, 0, 1});
    ASSERT_TRUE(engine.captureScreen);
    // No Step has run since the box was added: the capture itself has to draw the current scene.
    const Picture shot = engine.captureScreen();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_EQ(shot.format, PixelFormat::RGB24);
    EXPECT_TRUE(ColourNear(shot, 270, 480, {255, 0, 0}));
    EXPECT_TRUE(ColourNear(shot, 10, 10, Expected(kBackground)));
    // Closing the window must also clear the hook, or the engine would keep a call into a
    // destroyed window.
    window.reset();
    EXPECT_FALSE(engine.captureScreen);
}

// A 540 × 960 portrait screen; centre (270, 480). Rows of the picture count from the top.
TEST_F(ScreenshotTest, SceneOfImagesTextAndAButton) {
    OpenWindow(WindowOptions{});
    ASSERT_EQ(Screen::width(), 540);
    ASSERT_EQ(Screen::height(), 960);

    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1}, yellow{1, 1, 0, 1};
    Box("Rounded", nullptr, {-135, 300}, {200, 120}, red, kRoundedBoxSprite);  // x 35..235, rows 120..240
    Box("HalfFilled", nullptr, {135, 300}, {200, 120}, green)->SetFillAmount(0.5f);  // x 305..405 of 305..505
    GameObject* faded = Node("Faded", nullptr, {-135, 100}, {200, 120});  // x 35..235, rows 320..440
    // The alpha sits on the group, not on the image, so the white child shows at half strength
    // only if it is passed down.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box("White", faded, {0, 0}, {200, 120}, white);
    GameObject* viewport = Node("Viewport", nullptr, {135, 100}, {200, 120});  // x 305..505, rows 320..440
    viewport->AddComponent<RectMask2D>();
    // Unclipped, this would cover x 205..605 and rows 180..580, far beyond the viewport and over
    // the title.
    Box("Content", viewport, {0, 0}, {400, 400}, yellow);
    Label("Title", nullptr, {0, -60}, {500, 80}, "Junction <color=#FF0000>Red</color>", 48);  // rows 500..580

    int clicks = 0;
    Image* buttonImage =
        Box("Button", nullptr, {0, -300}, {300, 100}, Color{0.2f, 0.6f, 1, 1}, kRoundedBoxSprite);
    auto* button = buttonImage->gameObject().AddComponent<Button>();
    // The listener refers to a local, which is fine because clicks are only sent from this test
    // body.
    button->onClick.AddListener([&clicks] { ++clicks; });
    // As a child of the button it is centred on it and covers it completely, so the click below
    // lands on the caption and must still count for the button.
    Label("Caption", &buttonImage->gameObject(), {0, 0}, {300, 100}, "Play", 40)->color = Color{0, 0, 0, 1};
    engine.Step(1.0 / 60);  // through the real render hook once

    const Picture shot = CaptureAndReload("screenshot.png");
    // Asserted, because the picture of a failed reload is empty and the pixel reads below need the
    // full size.
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    const Rgb bg = Expected(kBackground);

    EXPECT_TRUE(ColourNear(shot, 10, 10, bg));
    EXPECT_TRUE(ColourNear(shot, 135, 180, {255, 0, 0}));
    EXPECT_TRUE(ColourNear(shot, 36, 121, bg));           // the rounded corner is cut off
    EXPECT_TRUE(ColourNear(shot, 36, 180, {255, 0, 0}));  // its straight edge is not
    EXPECT_TRUE(ColourNear(shot, 355, 180, {0, 255, 0}));
    EXPECT_TRUE(ColourNear(shot, 455, 180, bg));  // past the fill
    // Half white over the background: (255 + 26) / 2 gives 140 for red. The integer division drops
    // a half at most, well within the tolerance.
    EXPECT_TRUE(ColourNear(shot, 135, 380, {(255 + bg.r) / 2, (255 + bg.g) / 2, (255 + bg.b) / 2}));
    EXPECT_TRUE(ColourNear(shot, 310, 380, {255, 255, 0}));
    EXPECT_TRUE(ColourNear(shot, 300, 380, bg));  // the content is clipped to the viewport
    // This point and the next lie ten rows above and below the viewport's rows 320..440, where the
    // unclipped content would be yellow.
    EXPECT_TRUE(ColourNear(shot, 405, 310, bg));
    EXPECT_TRUE(ColourNear(shot, 405, 450, bg));

    // The title: white glyphs, then red ones, nothing outside its line.
    EXPECT_GT(CountNear(shot, 20, 500, 520, 580, {255, 255, 255}), 300);
    // Only the three letters inside the colour tag are red, hence the lower bound.
    EXPECT_GT(CountNear(shot, 20, 500, 520, 580, {255, 0, 0}), 100);
    EXPECT_EQ(CountNear(shot, 20, 585, 520, 620, {255, 255, 255}), 0);

    // The button (x 120..420, rows 730..830) with its black caption.
    EXPECT_TRUE(ColourNear(shot, 130, 780, Expected(Color{0.2f, 0.6f, 1, 1})));
    // Neither the button nor the background passes for black here: their blue, 255 and about 77,
    // is beyond the tolerance of 40.
    EXPECT_GT(CountNear(shot, 170, 740, 370, 820, {0, 0, 0}), 200);

    Click(270, 780);
    EXPECT_EQ(clicks, 1);
    // Row 600 lies between the title and the button, so the count must stay where it was.
    Click(270, 600);  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenshotTest, LandscapeOptionAndPressedTint) {
    const char* argv[] = {"junction", "--landscape"};
    // The first argument is the program's name, so the option is the second of two.
    OpenWindow(ParseWindowOptions(2, argv));
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);

    Image* image = Box("Button", nullptr, {0, 0}, {200, 100}, Color{1, 1, 1, 1});
    image->gameObject().AddComponent<Button>();
    engine.Step(1.0 / 60);
    // Only a press is sent and no release follows, so the button is still held down when the
    // picture is taken.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = window->window().id();
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 480;
    press.button.y = 270;
    SDL_PushEvent(&press);
    engine.Step(1.0 / 60);

    const Picture shot = CaptureAndReload("screenshot-landscape.png");
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    // The image is white, so multiplying by the tint leaves the default pressed colour itself.
    EXPECT_TRUE(ColourNear(shot, 480, 270, Expected(ColorBlock{}.pressedColor)));
    EXPECT_TRUE(ColourNear(shot, 100, 270, Expected(kBackground)));
}

TEST_F(ScreenshotTest, MaterialColourAndInlineSprite) {
    fs::create_directories(data_ / "resources");
    std::ofstream(data_ / "resources" / "Tinted.json")
        << R"({"assetType": "Material", "vectors": {"_Color": [1, 0, 0, 1]}})";
    // The file is written and the root set before anything asks for the material by its name.
    Resources::SetRoot(data_ / "resources");
    OpenWindow(WindowOptions{});

    // The image is white, so the red can only come from the material.
    Box("Tinted", nullptr, {-135, 300}, {200, 120}, Color{1, 1, 1, 1})->material = "Tinted";  // rows 120..240
    // A green label whose check mark (one font size, 60 px) is drawn in its own white.
    Text* label =
        Label("Done", nullptr, {0, 0}, {500, 80}, "OK<sprite name=\"Icon/Check\">", 60);  // rows 440..520
    label->color = Color{0, 1, 0, 1};

    Picture shot = CaptureAndReload("screenshot-material.png");
    EXPECT_TRUE(ColourNear(shot, 135, 180, {255, 0, 0}));
    // Both counts use the label's box: green can only be the letters and white only the check
    // mark, as the label's own colour has no white in it.
    const int green = CountNear(shot, 20, 440, 520, 520, {0, 255, 0});
    const int white = CountNear(shot, 20, 440, 520, 520, {255, 255, 255});
    EXPECT_GT(green, 200);
    EXPECT_GT(white, 200);

    // The material is shared: a change shows in the next frame.
    Material::Load("Tinted")->SetVector("_Color", Vector4{0, 0, 1, 1});
    // Nothing in the scene was touched and no Step has run, so the new blue has to come from the
    // shared material alone.
    shot = window->Capture();
    EXPECT_TRUE(ColourNear(shot, 135, 180, {0, 0, 255}));
}

TEST_F(ScreenshotTest, QuarterTurnedSpritesTurnTheirPicture) {
    // A sprite opaque only in its east half: turned by a quarter it covers the north half.
    SpriteRegistry::Register("Test/EastHalf", [] {
        // The west half is never written and stays as Blank made it, which has to be clear for the
        // opposite points to show the background.
        Sprite sprite{Picture::Blank(64, 64, PixelFormat::RGBA32)};
        for (int y = 0; y < 64; ++y)
            for (int x = 32; x < 64; ++x) {
                uint8_t* p = sprite.picture.at(x, y);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        return sprite;
    });
    OpenWindow(WindowOptions{});
    const Rgb white{255, 255, 255}, bg = Expected(kBackground);
    struct Case {
        float angle;
        int x, y;  // a point that must be covered, rows from the top; the opposite one is not
    };
    // Angles turn counter-clockwise. The east point 50 pixels right of the centre moves, at 90
    // degrees, to 50 above it: column 270, row 480 - 50 = 430.
    for (const Case& c : {Case{0, 320, 480}, Case{90, 270, 430}, Case{180, 220, 480}, Case{270, 270, 530}}) {
        SCOPED_TRACE(c.angle);
        Image* image = Box("Turned", nullptr, {0, 0}, {200, 200}, Color{1, 1, 1, 1}, "Test/EastHalf");
        image->gameObject().transform.localEulerAngles = {0, 0, c.angle};
        const Picture shot = window->Capture();
        EXPECT_TRUE(ColourNear(shot, c.x, c.y, white));
        // The same point mirrored through the centre: for angle 0, (320, 480) becomes (220, 480).
        EXPECT_TRUE(ColourNear(shot, 540 - c.x, 960 - c.y, bg));
        // Removed at once, otherwise this box would still be drawn and cover points that the next
        // angle expects to be bare.
        Object::DestroyImmediate(&image->gameObject());
    }
}

TEST_F(ScreenshotTest, PlayerResizeBecomesTheScreenResolution) {
    OpenWindow(WindowOptions{});
    // Resized through SDL, behind the engine's back, as a player dragging the border would do.
    SDL_SetWindowSize(window->window().window(), 600, 400);
    // The window system reports the new size some time later. The loop gives up after 100 frames,
    // about half a second of waiting, and the checks below then fail.
    for (int frame = 0; frame < 100 && Screen::width() != 600; ++frame) {
        engine.Step(1.0 / 60);
        SDL_Delay(5);
    }
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 400);
    EXPECT_EQ(window->Capture().width, 600);

    // A resolution the game sets itself is scaled to the window.
    Screen::SetResolution(300, 200);
    // On the 300 by 200 screen it covers x 0..150 and rows 0..100. The window is twice as large,
    // so in the picture it reaches 300 by 200 and (150, 100) is its middle.
    Box("Quarter", nullptr, {-75, 50}, {150, 100}, Color{1, 0, 0, 1});  // the upper left quarter
    const Picture shot = window->Capture();
    ASSERT_EQ(shot.width, 600);
    // The window object reports the game's width, while the picture keeps the real 600 pixels.
    EXPECT_EQ(window->window().width(), 300);
    EXPECT_TRUE(ColourNear(shot, 150, 100, {255, 0, 0}));
    EXPECT_TRUE(ColourNear(shot, 450, 300, Expected(kBackground)));
}

TEST_F(ScreenshotTest, DeviceQueries) {
    OpenWindow(WindowOptions{});
    const int display = DisplayIndexOf(&window->window());
    const DisplayMode current = CurrentDisplayMode(display);
    EXPECT_GT(current.width, 0);
    EXPECT_GT(current.height, 0);
    const auto modes = SupportedDisplayModes(display);
    ASSERT_FALSE(modes.empty());
    // The mode in use has to be among the supported ones; only its size is compared.
    bool listed = false;
    for (const auto& mode : modes)
        listed = listed || (mode.width == current.width && mode.height == current.height);
    EXPECT_TRUE(listed);
    // Modes run from the smallest area to the largest, and neighbours may be equal.
    for (size_t i = 1; i < modes.size(); ++i) {
        EXPECT_LE(modes[i - 1].width * modes[i - 1].height, modes[i].width * modes[i].height);
    }
    EXPECT_GE(DisplayDpi(display), 0.0f);
    EXPECT_GT(SystemMemoryMegabytes(), 0);
    EXPECT_NE(ApplicationVersion(), "0.0.0");  // the build passes the project's version in

    // The engine's device reads the same.
    EXPECT_EQ(Screen::currentResolution(), current);
    EXPECT_EQ(Screen::resolutions(), modes);
    EXPECT_EQ(Screen::dpi(), DisplayDpi(display));
    EXPECT_EQ(SystemInfo::systemMemorySize(), SystemMemoryMegabytes());
    EXPECT_EQ(Application::version(), ApplicationVersion());
}

// Waits for the window system to report a change the window asked for.
template <class Done>
bool StepUntil(Engine& engine, Done done) {
    // Sleeps for one second at most in total. The condition is asked again after the loop, so it
    // must be free of side effects, and the result tells whether it was met or time ran out.
    for (int frame = 0; frame < 200 && !done(); ++frame) {
        engine.Step(1.0 / 60);
        SDL_Delay(5);
    }
    return done();
}

// One long session: later parts rely on the state left by earlier ones, such as the landscape
// screen on which (480, 270) is the centre.
TEST_F(ScreenshotTest, TheWindowAppliesWhatTheGameAsksOfTheDevice) {
    OpenWindow(WindowOptions{});
    SDL_Window* sdl = window->window().window();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);

    // A tablet's start: landscape only, then free rotation; the portrait window turns once.
    Screen::SetAutorotateToPortrait(false);
    // With both portrait directions off, automatic rotation has only landscape left, so switching
    // to it does not turn the window back.
    Screen::SetAutorotateToPortraitUpsideDown(false);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    // All four settings are made before this one Step, so the window acts on their combined
    // result.
    engine.Step(1.0 / 60);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    EXPECT_GT(width, height);

    // An address the opener refuses never reaches a browser.
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));

    // Sprites drawn at half size still fill their rectangle.
    QualitySettings::SetGlobalTextureMipmapLimit(1);
    Box("Disc", nullptr, {0, 0}, {200, 200}, Color{1, 0, 0, 1}, kCircleSprite);
    EXPECT_TRUE(ColourNear(window->Capture(), 480, 270, {255, 0, 0}));
    EXPECT_EQ(window->painter().textureLimit(), 1);

    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());

    // The game's own resolution, full screen: the window fills the display and the game keeps its size.
    Screen::SetResolution(480, 270, true, 30);
    // The full screen desktop mask includes SDL's plain full screen bit, so a non-zero result
    // accepts either kind.
    EXPECT_TRUE(
        StepUntil(engine, [&] { return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }));
    // Gives late size reports from the window system time to arrive; they must not replace the
    // resolution the game chose.
    for (int frame = 0; frame < 10; ++frame) engine.Step(1.0 / 60);
    EXPECT_EQ(Screen::width(), 480);
    EXPECT_EQ(Screen::height(), 270);
    EXPECT_EQ(window->window().width(), 480);

    EXPECT_FALSE(window->quitRequested());
    // No Step follows: the window has to see the request right away, and Run below depends on it
    // to return.
    Application::Quit();
    EXPECT_TRUE(window->quitRequested());
    window->Run();  // returns at once
}

}  // namespace
}  // namespace platform
