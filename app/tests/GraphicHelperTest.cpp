/*
 * Checks the helper that picks rotation triggers, avatar names, digit sprites and palette colours,
 * and the components that tint images and texts from that palette. The first two tests call plain
 * lookups. The others use a scene fixture that points resource loading at the asset folder and
 * resets the colour map around each test; they build objects, call the helper or start a
 * component, and read the sprite, colour or active flag back. Fades and delayed colouring need
 * engine frames, so those tests step time by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ColorComponents.h"
#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "platform/Resources.h"
#include "platform/tests/TestSupport.h"

namespace {

using platform::Color;
using platform::GameObject;
using ZEV::Rules::Expansion;

// Orientations 0 to 3 and 4 to 7 form two groups of quarter turns. Inside the first, 0 to 1 is CW;
// inside the second the sense is mirrored, so 4 to 5 is CCW. Crossing between the groups gives FV
// whatever the turn, as from 0 to 6, and staying put gives nothing.
TEST(GraphicHelper, RotationTriggersFollowTheWholeTable) {
    // Rows from, columns to; CW, CCW, 180, FV, "" for none.
    const char* table[8][8] = {
        {"", "CW", "180", "CCW", "FV", "FV", "FV", "FV"}, {"CCW", "", "CW", "180", "FV", "FV", "FV", "FV"},
        {"180", "CCW", "", "CW", "FV", "FV", "FV", "FV"}, {"CW", "180", "CCW", "", "FV", "FV", "FV", "FV"},
        {"FV", "FV", "FV", "FV", "", "CCW", "180", "CW"}, {"FV", "FV", "FV", "FV", "CW", "", "CCW", "180"},
        {"FV", "FV", "FV", "FV", "180", "CW", "", "CCW"}, {"FV", "FV", "FV", "FV", "CCW", "180", "CW", ""},
    };
    auto full = [](const std::string& shortName) -> std::string {
        if (shortName == "CW") return "RotateClockwise";
        if (shortName == "CCW") return "RotateCounterClockwise";
        if (shortName == "180") return "Rotate180";
        if (shortName == "FV") return "FlipVertical";
        return "";
    };
    for (int from = 0; from < 8; ++from)
        for (int to = 0; to < 8; ++to) {
            const auto trigger =
                ZEVGraphicHelper::GetRotationString(static_cast<Rotations>(from), static_cast<Rotations>(to));
            EXPECT_EQ(trigger.value_or(""), full(table[from][to])) << from << " to " << to;
        }
    // Values one past either end of 0 to 7 must give an empty optional, not a trigger name.
    EXPECT_FALSE(ZEVGraphicHelper::GetRotationString(static_cast<Rotations>(8), Rotations::Base));
    EXPECT_FALSE(ZEVGraphicHelper::GetRotationString(Rotations::Base, static_cast<Rotations>(-1)));
}

// With the flag set, index 5 still gives 00. Without it the number is the index plus one in two
// digits: 0 gives 01, 9 gives 10, 29 gives 30.
TEST(GraphicHelper, AvatarsAndDigitSprites) {
    EXPECT_EQ(ZEVGraphicHelper::GetPlayerAvatar(5, true), "DIGITAL_AVATAR-00");
    EXPECT_EQ(ZEVGraphicHelper::GetPlayerAvatar(0, false), "DIGITAL_AVATAR-01");
    EXPECT_EQ(ZEVGraphicHelper::GetPlayerAvatar(9, false), "DIGITAL_AVATAR-10");
    EXPECT_EQ(ZEVGraphicHelper::GetPlayerAvatar(29, false), "DIGITAL_AVATAR-30");
}

class GraphicHelperScene : public platform::testing::EngineTest {
protected:
    // The root has to be set before the first ColorMap call loads the palette; the reset makes the
    // helper forget a map kept from an earlier test.
    GraphicHelperScene() {
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        ZEVGraphicHelper::ResetColorMap();
    }
    ~GraphicHelperScene() override { ZEVGraphicHelper::ResetColorMap(); }
    static const std::vector<std::string> kDigits;
};
const std::vector<std::string> GraphicHelperScene::kDigits{"Digit/0", "Digit/1", "Digit/2", "Digit/3",
                                                           "Digit/4", "Digit/5", "Digit/6", "Digit/7",
                                                           "Digit/8", "Digit/9"};

TEST_F(GraphicHelperScene, NumbersDrawnWithDigitSprites) {
    GameObject* minus = GameObject::Create("Minus");
    auto* one = GameObject::Create("One")->AddComponent<platform::Image>();
    ZEVGraphicHelper::SetNumberWithSprites(-7, kDigits, one, minus);
    EXPECT_EQ(one->sprite, "Digit/7");
    EXPECT_TRUE(minus->activeSelf());
    ZEVGraphicHelper::SetNumberWithSprites(12, kDigits, one, minus);  // too wide for one image
    // Still the 7 from the call with -7, since 12 was refused as a whole.
    EXPECT_EQ(one->sprite, "Digit/7");

    std::vector<platform::Image*> three;
    for (const char* name : {"H", "T", "U"})
        three.push_back(GameObject::Create(name)->AddComponent<platform::Image>());
    ZEVGraphicHelper::SetNumberWithSprites(305, kDigits, three, minus);
    EXPECT_EQ(three[0]->sprite + three[1]->sprite + three[2]->sprite, "Digit/3Digit/0Digit/5");
    EXPECT_FALSE(minus->activeSelf());
    ZEVGraphicHelper::SetNumberWithSprites(-42, kDigits, three, minus);
    EXPECT_TRUE(minus->activeSelf());
    // Digits fill from the left: -42 puts 4 and 2 in the first two images and switches off the
    // object of the unused third.
    EXPECT_EQ(three[0]->sprite + three[1]->sprite, "Digit/4Digit/2");
    EXPECT_FALSE(three[2]->gameObject().activeSelf());
    ZEVGraphicHelper::SetNumberWithSprites(1000, kDigits, three, minus);  // past 999: nothing changes
    EXPECT_EQ(three[0]->sprite, "Digit/4");
}

TEST_F(GraphicHelperScene, ColourComponentsTakeThePaletteAndKeepTheirAlpha) {
    const ColorMap* palette = ZEVGraphicHelper::ColorMap();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(ZEVGraphicHelper::ColorMap(), palette);
    const Color target = palette->UiColor(Expansion::Wood, "Secondary");

    GameObject* node = GameObject::Create("Tinted");
    auto* image = node->AddComponent<platform::Image>();
    image->color = Color{1, 1, 1, 0.5f};
    auto* dynamic = node->AddComponent<DynamicImageColorComponent>();
    dynamic->imageComponent = image;
    dynamic->colorType = "Secondary";
    auto* label = GameObject::Create("Label")->AddComponent<platform::Text>();
    label->color = Color{0, 0, 0, 0.25f};
    auto* text = label->gameObject().AddComponent<DynamicTextColorComponent>();
    text->textComponent = label;
    text->colorType = "Secondary";
    auto* helper = GameObject::Create("Helper")->AddComponent<DynamicColorsHelper>();
    helper->dynamicImageColors = {dynamic};
    helper->dynamicTmpColors = {text};

    // With false the colour is set at once; no frame runs before the checks.
    helper->InitColors(Expansion::Wood, false);
    EXPECT_EQ(image->color, (Color{target.r, target.g, target.b, 0.5f}));
    EXPECT_EQ(label->color, (Color{target.r, target.g, target.b, 0.25f}));

    // A fade blends alpha as well, over one second; it ends on its last step at most one second in, so
    // it may stop one frame's share short of the target.
    image->color = Color{0, 0, 0, 0};
    dynamic->Init(Expansion::Wood, true);
    Frames(5, 0.1);
    // Five steps of 0.1 s count as about 0.4 of the fade. With a target alpha of 1 the tolerance
    // accepts 0.29 to 0.51, so one step more or less still passes.
    EXPECT_NEAR(image->color.a, 0.4f * target.a, 0.11f);
    Frames(10, 0.1);
    const Color ended = image->color;
    // The red started at 0, so one missed step of 0.1 s leaves it at most a tenth of the target
    // short, plus rounding.
    EXPECT_NEAR(ended.r, target.r, 0.1f * target.r + 1e-4);
    EXPECT_NEAR(ended.a, target.a, 0.1f + 1e-4);
    // Fifteen steps have run, well past the one second, so further frames must leave the colour
    // exactly as it ended.
    Frames(3, 0.1);
    EXPECT_EQ(image->color, ended);
}

TEST_F(GraphicHelperScene, ASelfColouredImageTakesTheCurrentGamesExpansionAFrameAfterItStarts) {
    DataManager::Instance().CurrentGame = GameInstance{};
    DataManager::Instance().CurrentGame->config.availableExpansion = Expansion::Desert;
    GameObject* node = GameObject::Create("Self");
    auto* image = node->AddComponent<platform::Image>();
    image->color = Color{1, 1, 1, 0.3f};
    auto* component = node->AddComponent<ImageColorComponent>();
    component->imageComponent = image;
    component->colorType = "Dice";
    Frames(1, 0.1);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0.3f}));  // started; the colour comes a frame later
    Frames(2, 0.1);
    const Color dice = ZEVGraphicHelper::ColorMap()->UiColor(Expansion::Desert, "Dice");
    EXPECT_EQ(image->color, (Color{dice.r, dice.g, dice.b, 0.3f}));
    // DataManager is a single shared instance, so the game set here would otherwise be seen by
    // later tests.
    DataManager::Instance().CurrentGame.reset();
}

}  // namespace
