/*
 * Checks the dice artwork, templates and atlas against the data set, so that a face, sprite or
 * part the tray relies on cannot be missing unnoticed. The names to check are gathered from the
 * die face files themselves, which means new faces are covered without touching the tests. The
 * fixture collects logged errors, and the loading tests also require that list to be empty at the
 * end.
 */
#include <algorithm>
#include <filesystem>
#include <set>

#include "view/dice/ZEVGraphicDie3D.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

namespace fs = std::filesystem;
using platform::SpriteRegistry;

// A face may name the same art for several rotations; the set keeps each name once.
std::set<std::string> DataSetArtNames() {
    std::set<std::string> names;
    for (const auto& folder :
         {"DiceFaces/Base", "DiceFaces/Route", "DiceFaces/Wood", "DiceFaces/Desert", "DiceFaces/Mountain"})
        for (const auto& path : Assets()->List(folder))
            for (const auto& [rotation, graphic] : Assets()->LoadDiceFace(path)->prefabNameDictionary)
                names.insert(graphic.prefabName);
    return names;
}

// Counts the pixels with any alpha at all, however faint. A blank picture gives 0.
int Ink(const platform::Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) count += picture.at(x, y)[3] > 0;
    return count;
}

// The base fixture has already built a tray and subscribed to error lines, so errors from that
// setup count in these tests too.
class DiceDataTest : public TrayTest {
protected:
    // Every image under the node names a sprite that is registered (or none, a plain rectangle).
    void ExpectSpritesRegistered(const GameObject& root) {
        // Inactive children are included, because many parts of a template start switched off.
        for (auto* image : root.GetComponentsInChildren<platform::Image>(true))
            EXPECT_TRUE(image->sprite.empty() || SpriteRegistry::Contains(image->sprite))
                << image->gameObject().name() << ": " << image->sprite;
    }
};

TEST_F(DiceDataTest, EveryArtNameHasADieTemplateShowingItsTileSprite) {
    const auto names = DataSetArtNames();
    // With no names the loop would check nothing and pass, so a minimum is required first.
    ASSERT_GT(names.size(), 20u);
    for (const auto& art : names) {
        SCOPED_TRACE(art);
        GameObject* source = ZEVGraphicHelper::GetDice(art);
        ASSERT_TRUE(source);
        // GetChild(0) below needs at least one child, so the count is asserted before it.
        ASSERT_GT(source->childCount(), 0);
        GameObject* face = source->GetChild(0)->FindChild("Face");
        ASSERT_TRUE(face);
        auto* image = face->GetComponent<platform::Image>();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->sprite, TileSpriteName(art));
        EXPECT_TRUE(SpriteRegistry::Contains(image->sprite));
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DiceDataTest, BoxTraysAndDieTemplatesLoadWithTheirParts) {
    for (const char* name : {DiceTrayPlan::kDieBox, DiceTrayPlan::kDieBoxAcademy,
                             DiceTrayPlan::kDieBoxFactory, DiceTrayPlan::kDieBoxFactoryButton}) {
        SCOPED_TRACE(name);
        GameObject* source = platform::Resources::LoadTemplate(name);
        ASSERT_TRUE(source);
        auto* box = source->GetComponent<ZEVGraphicDieBox>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->dieParent && box->animmyAnimator && box->bgGameobject && box->bgUndoGameobject &&
                    box->strokeCanvasGroup && box->selectedUniversity && box->selectedFactory &&
                    box->selectedVillage && box->selectedResearch && box->tutorialArrowSlot &&
                    box->canvasGroup);
        EXPECT_TRUE(box->button());
        // The counter must be present on the factory button's box and absent on the other three,
        // so both directions are compared at once.
        EXPECT_EQ(static_cast<bool>(box->factoryCounter),
                  std::string(name) == DiceTrayPlan::kDieBoxFactoryButton);
        // The one die box animator, whose vocabulary the view data's test checks.
        EXPECT_EQ(box->animmyAnimator->controller,
                  platform::Resources::Load<platform::AnimatorController>("Animators/DieBox"));
        ExpectSpritesRegistered(*source);
    }
    for (const char* name : {"DiceTrayPortrait", "DiceTrayLandscape"}) {
        SCOPED_TRACE(name);
        GameObject* source = platform::Resources::LoadTemplate(name);
        ASSERT_TRUE(source);
        auto* manager = source->GetComponent<ZEVGraphicDiceManager>();
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->baseDiceParents.size(), 4u);
        EXPECT_EQ(manager->undoSpecialDiceParents.size(), 6u);
        EXPECT_EQ(manager->expansionDiceGameobjects.size(), 2u);
        EXPECT_EQ(manager->specialCounters.size(), 4u);
        EXPECT_TRUE(manager->factoryDiceSuperParent->controller->FindParameter("Out"));
        EXPECT_TRUE(manager->expansionAnimator->controller->FindParameter("Closed"));
        // This slot belongs to the landscape tray alone, and the portrait one must leave it empty.
        EXPECT_EQ(static_cast<bool>(manager->landscapeExpansionParent),
                  std::string(name) == "DiceTrayLandscape");
        EXPECT_FLOAT_EQ(manager->rotationSwitchDelay, 0.035f);
        // A curve with a single key is constant, so a move needs at least two.
        EXPECT_GT(manager->positionCurve.length(), 1);
        for (const auto& sprite : manager->factoryCounterAsSprites)
            EXPECT_TRUE(SpriteRegistry::Contains(sprite));
        ExpectSpritesRegistered(*source);
    }
    GameObject* die = platform::Resources::LoadTemplate("Die3D");
    ASSERT_TRUE(die);
    ASSERT_TRUE(die->GetComponent<ZEVGraphicDie3D>());
    EXPECT_EQ(die->GetComponent<ZEVGraphicDie3D>()->faces.size(), 6u);
    for (const char* material : {"Die3D_BAS", "Die3D_WOO", "Die3D_DES"})
        EXPECT_TRUE(platform::Material::Load(material)) << material;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DiceDataTest, EveryTurnAndRefusalOfADieBoxMovesItsArtAndEndsAtRest) {
    GameObject* node = platform::Object::Instantiate(*platform::Resources::LoadTemplate("DieBox"), canvas);
    auto* box = node->GetComponent<ZEVGraphicDieBox>();
    ASSERT_TRUE(box && box->dieParent);
    const auto& die = box->dieParent->transform;
    // Runs one frame so the box's animator is started before the first trigger.
    engine.Step(0.02);
    for (const char* trigger : {"RotateClockwise", "Rotate180", "RotateCounterClockwise", "FlipVertical",
                                "Blocked", "Blocking", "RotateBlocked"}) {
        SCOPED_TRACE(trigger);
        box->SetTrigger(trigger);
        // The two short frames stop the animation 0.07 s in, where the die must be visibly turned
        // or scaled. Checking only the end could not tell a finished move from one that did not
        // play.
        engine.Step(0.02);
        engine.Step(0.05);
        EXPECT_TRUE(die.localEulerAngles.z != 0 || die.localScale.x != 1 || die.localScale.y != 1);
        // A further second lets the move end and the animator return to Idle. All triggers use the
        // same box, so each one must end exactly at rest or the next would start from a skewed
        // pose.
        for (int frame = 0; frame < 20; ++frame) engine.Step(0.05);
        EXPECT_TRUE(box->animmyAnimator->GetCurrentAnimatorStateInfo().IsName("Idle"));
        EXPECT_EQ(die.localEulerAngles.z, 0);
        EXPECT_EQ(die.localScale.x, 1);
        EXPECT_EQ(die.localScale.y, 1);
    }
}

TEST_F(DiceDataTest, TheAtlasHasACellForEveryFace) {
    const auto atlas = DataSetAtlas(*Assets());
    std::set<std::pair<int, int>> cells;
    for (const auto& entry : atlas) cells.insert({entry.cell[0], entry.cell[1]});
    // The set drops repeated coordinates, so it is smaller than the atlas as soon as two entries
    // use the same cell.
    EXPECT_EQ(cells.size(), atlas.size()) << "two faces share a cell";
    size_t faces = 0;
    for (const auto& folder :
         {"DiceFaces/Base", "DiceFaces/Route", "DiceFaces/Wood", "DiceFaces/Desert", "DiceFaces/Mountain"})
        faces += Assets()->List(folder).size();
    // One entry is expected for each face file over the five folders, so a face left out of the
    // atlas shows up as a difference in count.
    EXPECT_EQ(atlas.size(), faces);
    // Each cell is a white plate with its face's Base art inked on it: dark wherever the art is solid,
    // the plate wherever the art leaves it bare.
    constexpr int kSize = DiceAtlasGeometry::kSize, kInset = DiceAtlasGeometry::kInset;
    constexpr int kSpan = kSize - 2 * kInset;
    // The brightest value an inked pixel may have, taken from the ink's third channel, with one
    // added for rounding.
    const int inkMost = static_cast<int>(255 * kDiceInk[2]) + 1;
    for (const auto& entry : atlas) {
        SCOPED_TRACE(DiceAtlasSpriteName(entry.cell[0], entry.cell[1]) + " " + entry.artName);
        auto sprite = SpriteRegistry::Find(DiceAtlasSpriteName(entry.cell[0], entry.cell[1]));
        auto tile = SpriteRegistry::Find(TileSpriteName(entry.artName));
        ASSERT_TRUE(sprite && tile);
        const auto& cell = sprite->picture;
        const auto& art = tile->picture;
        ASSERT_EQ(cell.width, kSize);
        EXPECT_EQ(cell.at(8, kSize / 2)[0], 255);  // the plate's margin
        int inked = 0, bare = 0;
        // Every third pixel in each direction is enough to compare the pictures and keeps the loop
        // short.
        for (int y = 0; y < kSpan; y += 3)
            for (int x = 0; x < kSpan; x += 3) {
                // Maps the cell's pixel back to the art it was scaled from. If the art is twice as
                // wide as the span, x = 3 reads art column 6.
                const uint8_t alpha = art.at(x * art.width / kSpan, y * art.height / kSpan)[3];
                const uint8_t* p = cell.at(x + kInset, y + kInset);
                // Only solid and fully bare pixels are compared. Partly transparent edges blend
                // ink and plate, so neither bound holds for them.
                if (alpha == 255) {
                    ++inked;
                    ASSERT_LE(std::max({p[0], p[1], p[2]}), inkMost) << x << "," << y;
                } else if (alpha == 0) {
                    ++bare;
                    ASSERT_EQ(std::min({p[0], p[1], p[2]}), 255) << x << "," << y;
                }
            }
        // Both counts must be above zero, or one of the two comparisons would have passed without
        // looking at a single pixel.
        EXPECT_GT(inked, 0);
        EXPECT_GT(bare, 0);
    }
    // Without its tile art a cell still draws: the plate and the missing mark.
    RegisterDiceArt({{{15, 15}, "NoSuchArt"}});
    auto lonely = SpriteRegistry::Find(DiceAtlasSpriteName(15, 15));
    ASSERT_TRUE(lonely);
    // A point on the missing mark: full red with little green, unlike the plate, where all
    // channels are 255.
    const uint8_t* p = lonely->picture.at(64, 30);
    EXPECT_EQ(p[0], 255);
    EXPECT_LT(p[1], 64);  // magenta
    // The sprites drawn in code have no art file to compare with, so it is only checked that each
    // has more than 200 visible pixels.
    for (const char* name :
         {kDieBoxPlateSprite, kDieBoxOutlineSprite, kDieBoxDashedSprite, kDieBoxUnavailableSprite,
          kDieBoxConsumedSprite, kDieBoxUniversitySprite, kDieBoxFactorySprite, kDieBoxVillageSprite,
          kDieBoxResearchSprite, kMissingDieSprite})
        EXPECT_GT(Ink(SpriteRegistry::Find(name)->picture), 200) << name;
}

}  // namespace
}  // namespace DiceTest
