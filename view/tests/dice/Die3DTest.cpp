/*
 * Checks one 3D die, instantiated from its template: which material it gets, which atlas cell each
 * face shows, and how far it is tilted. Init settles all three and can be repeated on the same
 * die. The material depends on the current game held by the DataManager singleton, so the material
 * test sets that game before each Init.
 */
#include <cmath>
#include <set>

#include "app/DataManager.h"
#include "platform/Random.h"
#include "platform/ui/RectLayout.h"
#include "view/dice/ZEVGraphicDie3D.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

using platform::Material;

class Die3DTest : public platform::testing::EngineTest {
protected:
    Die3DTest() {
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        RegisterDiceComponents();
        platform::Screen::SetResolution(540, 960);
        GameObject* source = platform::Resources::LoadTemplate("Die3D");
        // A fatal assertion can't be used in a constructor, so a failed load is reported here and
        // leaves die null.
        EXPECT_TRUE(source);
        if (source) die = platform::Object::Instantiate(*source)->GetComponent<ZEVGraphicDie3D>();
        platform::Random::InitState(20240611);
    }
    // The singleton outlives the test, so a game left in it would reach the next one.
    ~Die3DTest() override { DataManager::Instance().CurrentGame.reset(); }

    void PlayExpansion(Expansion e) {
        GameInstance game;
        game.config.availableExpansion = e;
        DataManager::Instance().CurrentGame = game;
    }

    ZEVGraphicDie3D* die = nullptr;
    const std::vector<std::array<int32_t, 2>> atlas{{0, 0}, {3, 5}, {7, 1}, {2, 2}, {5, 0}, {1, 4}};
};

TEST_F(Die3DTest, MaterialsFollowTheGameAndOnlyExpansionDiceChange) {
    ASSERT_TRUE(die);
    ASSERT_EQ(die->faces.size(), 6u);
    struct Case {
        Expansion game;
        bool isExpansion;
        const char* material;
    };
    // The same die goes through the rows in order, so Wood's material has to give way to the base
    // one in the row after it. Classic keeps the base material even for expansion dice.
    const Case cases[] = {{Expansion::None, false, "Die3D_BAS"},   {Expansion::Classic, true, "Die3D_BAS"},
                          {Expansion::Wood, false, "Die3D_BAS"},   {Expansion::Wood, true, "Die3D_WOO"},
                          {Expansion::Desert, false, "Die3D_BAS"}, {Expansion::Desert, true, "Die3D_DES"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        PlayExpansion(c.game);
        die->Init(atlas, c.isExpansion);
        const auto material = Material::Load(c.material);
        ASSERT_TRUE(material);
        EXPECT_EQ(die->body->sharedMaterial, material);
        for (const auto& face : die->faces) EXPECT_EQ(face->sharedMaterial, material);
        EXPECT_EQ(die->image->material, c.material);
    }
}

TEST_F(Die3DTest, FaceOffsetsSelectTheAtlasCellAndTheFlatImageShowsIt) {
    die->Init(atlas, false);
    platform::MaterialPropertyBlock block;
    die->faces[1]->GetPropertyBlock(block);
    // Scale 1, 1, then the offset in sixteenths of the texture: cell {3, 5} gives 3 × 0.0625 =
    // 0.1875 and 5 × 0.0625 = 0.3125.
    EXPECT_EQ(block.GetVector("_BaseMap_ST"), (platform::Vector4{1, 1, 0.1875f, 0.3125f}));
    for (size_t i = 0; i < 6; ++i) {
        const auto st = die->faces[i]->GetVector("_BaseMap_ST");
        EXPECT_FLOAT_EQ(st.z, atlas[i][0] * 0.0625f);
        EXPECT_FLOAT_EQ(st.w, atlas[i][1] * 0.0625f);
        EXPECT_EQ(st.x, 1);
        EXPECT_EQ(st.y, 1);
    }
    EXPECT_EQ(die->image->sprite, "DiceAtlas/0_0");
    die->ShowFace(1);
    EXPECT_EQ(die->image->sprite, "DiceAtlas/3_5");
    // The six faces are 0 to 5, so 9 has to fall back to the missing sprite.
    die->ShowFace(9);
    EXPECT_EQ(die->image->sprite, kMissingDieSprite);
}

TEST_F(Die3DTest, TiltIsWholeDegreesWithinSixAndTheZTurnIsDrawn) {
    std::set<int> seen;
    for (int roll = 0; roll < 300; ++roll) {
        die->Init(atlas, false);
        const auto angles = die->gameObject().transform.localEulerAngles;
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_EQ(a, std::round(a));
            EXPECT_GE(a, -6);
            EXPECT_LE(a, 6);
            seen.insert(static_cast<int>(a));
        }
    }
    // -6 to 6 inclusive is 13 whole values, so both ends must turn up among the 900 angles
    // collected.
    EXPECT_EQ(seen.size(), 13u);

    die->gameObject().transform.localEulerAngles = {2, -3, 5};
    const auto corners =
        platform::rect::WorldCorners(die->gameObject());  // lower left first, lower right last
    // Direction of the lower edge in degrees. The x and y tilts of 2 and -3 must not disturb it,
    // so it comes out as the z angle, 5.
    const float drawn =
        std::atan2(corners[3].y - corners[0].y, corners[3].x - corners[0].x) * 180 / 3.14159265f;
    EXPECT_NEAR(drawn, 5, 1e-3);
}

}  // namespace
}  // namespace DiceTest
