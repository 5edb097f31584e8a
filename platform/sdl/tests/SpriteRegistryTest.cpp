#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SpriteRegistry.h"

namespace platform {
namespace {

uint8_t AlphaAt(const Picture& picture, int x, int y) {
    return picture.at(x, y)[3];
}

// How many pixels have any coverage.
int Ink(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) count += AlphaAt(picture, x, y) > 0 ? 1 : 0;
    }
    return count;
}

TEST(SpriteRegistryTest, DrawsOnceAndKeepsTheDrawing) {
    int draws = 0;
    SpriteRegistry::Register("Test/Counted", [&draws] {
        ++draws;
        return Sprite{Picture::Blank(4, 4, PixelFormat::RGBA32)};
    });
    auto first = SpriteRegistry::Find("Test/Counted");
    auto second = SpriteRegistry::Find("Test/Counted");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(draws, 1);

    // A new drawing under the same name is a new object, so textures made from the old one are renewed.
    SpriteRegistry::Register("Test/Counted",
                             [] { return Sprite{Picture::Blank(2, 2, PixelFormat::RGBA32)}; });
    auto replaced = SpriteRegistry::Find("Test/Counted");
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced->picture.width, 2);
    EXPECT_EQ(first->picture.width, 4);  // holders keep what they had

    EXPECT_FALSE(SpriteRegistry::Find("Test/Missing"));
}

TEST(SpriteRegistryTest, BuiltinsKeepNamesTheGameRegisteredFirst) {
    SpriteRegistry::Register("Icon/Plus", [] { return Sprite{Picture::Blank(3, 3, PixelFormat::RGBA32)}; });
    SpriteRegistry::RegisterBuiltins();
    EXPECT_EQ(SpriteRegistry::Find("Icon/Plus")->picture.width, 3);
    for (const char* name :
         {kRoundedBoxSprite, kCircleSprite, "Icon/Check", "Icon/Cross", "Icon/Minus", "Icon/ArrowLeft",
          "Icon/ArrowRight", "Digit/0", "Digit/9", "Letter/A", "Letter/Z"}) {
        SCOPED_TRACE(name);
        auto sprite = SpriteRegistry::Find(name);
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(sprite->picture.valid());
        EXPECT_EQ(sprite->picture.format, PixelFormat::RGBA32);
        EXPECT_GT(Ink(sprite->picture), 20);
    }
}

TEST(SpriteRegistryTest, RoundedBoxIsClearInItsCornersAndSlicedAtThem) {
    SpriteRegistry::RegisterBuiltins();
    auto box = SpriteRegistry::Find(kRoundedBoxSprite);
    ASSERT_TRUE(box);
    const Picture& p = box->picture;
    EXPECT_EQ(AlphaAt(p, 0, 0), 0);
    EXPECT_EQ(AlphaAt(p, p.width - 1, p.height - 1), 0);
    EXPECT_EQ(AlphaAt(p, p.width / 2, p.height / 2), 255);
    EXPECT_EQ(AlphaAt(p, p.width / 2, 0), 255);  // straight edges reach the border
    EXPECT_EQ(AlphaAt(p, 0, p.height / 2), 255);
    EXPECT_TRUE(box->sliced());
    EXPECT_EQ(box->borderLeft, 16);
    const uint8_t* centre = p.at(p.width / 2, p.height / 2);
    EXPECT_EQ(centre[0], 255);  // white, so the image's colour shows as it is
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 255);
}

TEST(SpriteRegistryTest, DistanceShapeIsAntialiasedAtItsEdge) {
    // A half plane x < 2.0: pixel centres 0.5 and 1.5 inside, 2.5 outside, and one straddling edge.
    const Picture p = DrawDistanceShape(4, 1, [](float x, float) { return x - 2.25f; });
    EXPECT_EQ(AlphaAt(p, 0, 0), 255);
    EXPECT_EQ(AlphaAt(p, 1, 0), 255);
    EXPECT_EQ(AlphaAt(p, 2, 0), 64);  // a quarter covered
    EXPECT_EQ(AlphaAt(p, 3, 0), 0);
}

}  // namespace
}  // namespace platform
