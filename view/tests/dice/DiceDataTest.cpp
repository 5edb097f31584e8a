#include <filesystem>
#include <set>

#include "view/dice/ZEVGraphicDie3D.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

namespace fs = std::filesystem;
using platform::SpriteRegistry;

std::set<std::string> DataSetArtNames() {
    std::set<std::string> names;
    for (const auto& folder :
         {"DiceFaces/Base", "DiceFaces/Route", "DiceFaces/Wood", "DiceFaces/Desert", "DiceFaces/Mountain"})
        for (const auto& path : Assets()->List(folder))
            for (const auto& [rotation, graphic] : Assets()->LoadDiceFace(path)->prefabNameDictionary)
                names.insert(graphic.prefabName);
    return names;
}

int Ink(const platform::Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) count += picture.at(x, y)[3] > 0;
    return count;
}

class DiceDataTest : public TrayTest {
protected:
    DiceDataTest() {
        SpriteRegistry::RegisterBuiltins();
        ViewArt::RegisterTileArt(*Assets());
        RegisterDiceArt(DataSetAtlas());
    }

    // Every image under the node names a sprite that is registered (or none, a plain rectangle).
    void ExpectSpritesRegistered(const GameObject& root) {
        for (auto* image : root.GetComponentsInChildren<platform::Image>(true))
            EXPECT_TRUE(image->sprite.empty() || SpriteRegistry::Contains(image->sprite))
                << image->gameObject().name() << ": " << image->sprite;
    }
};

TEST_F(DiceDataTest, EveryArtNameHasADieTemplateShowingItsTileSprite) {
    const auto names = DataSetArtNames();
    ASSERT_GT(names.size(), 20u);
    for (const auto& art : names) {
        SCOPED_TRACE(art);
        GameObject* source = ZEVGraphicHelper::GetDice(art);
        ASSERT_TRUE(source);
        ASSERT_GT(source->childCount(), 0);
        GameObject* face = source->GetChild(0)->FindChild("Face");
        ASSERT_TRUE(face);
        auto* image = face->GetComponent<platform::Image>();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->sprite, TileSpriteName(art));
        EXPECT_TRUE(SpriteRegistry::Contains(image->sprite));
    }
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
        EXPECT_EQ(static_cast<bool>(box->factoryCounter),
                  std::string(name) == DiceTrayPlan::kDieBoxFactoryButton);
        const auto& controller = box->animmyAnimator->controller;
        ASSERT_TRUE(controller);
        for (const char* parameter :
             {"State", "Unavailable", "Consumed", "Disabled", "Consolidate", "Destroy", "RotateClockwise",
              "Rotate180", "RotateCounterClockwise", "FlipVertical"})
            EXPECT_TRUE(controller->FindParameter(parameter)) << parameter;
        for (const char* state : {"Unavailable", "SpecialConsumed"})
            EXPECT_GE(controller->StateIndex(state), 0);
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
        EXPECT_EQ(static_cast<bool>(manager->landscapeExpansionParent),
                  std::string(name) == "DiceTrayLandscape");
        EXPECT_FLOAT_EQ(manager->rotationSwitchDelay, 0.035f);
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

TEST_F(DiceDataTest, TheAtlasHasACellForEveryFace) {
    const auto atlas = DataSetAtlas();
    std::set<std::pair<int, int>> cells;
    for (const auto& entry : atlas) cells.insert({entry.cell[0], entry.cell[1]});
    EXPECT_EQ(cells.size(), atlas.size()) << "two faces share a cell";
    size_t faces = 0;
    for (const auto& folder :
         {"DiceFaces/Base", "DiceFaces/Route", "DiceFaces/Wood", "DiceFaces/Desert", "DiceFaces/Mountain"})
        faces += Assets()->List(folder).size();
    EXPECT_EQ(atlas.size(), faces);
    for (const auto& entry : atlas) {
        SCOPED_TRACE(DiceAtlasSpriteName(entry.cell[0], entry.cell[1]));
        auto sprite = SpriteRegistry::Find(DiceAtlasSpriteName(entry.cell[0], entry.cell[1]));
        ASSERT_TRUE(sprite);
        const auto& picture = sprite->picture;
        // A white plate, with the face's art in the middle.
        const uint8_t* plate = picture.at(8, picture.height / 2);
        EXPECT_EQ(plate[0], 255);
        const uint8_t* middle = picture.at(picture.width / 2, picture.height / 2);
        EXPECT_LT(middle[0], 128);
    }
    // Without its tile art a cell still draws: the plate and the missing mark.
    RegisterDiceArt({{{15, 15}, "NoSuchArt"}});
    auto lonely = SpriteRegistry::Find(DiceAtlasSpriteName(15, 15));
    ASSERT_TRUE(lonely);
    const uint8_t* p = lonely->picture.at(64, 30);
    EXPECT_EQ(p[0], 255);
    EXPECT_LT(p[1], 64);  // magenta
    for (const char* name :
         {kDieBoxPlateSprite, kDieBoxOutlineSprite, kDieBoxDashedSprite, kDieBoxUnavailableSprite,
          kDieBoxConsumedSprite, kDieBoxUniversitySprite, kDieBoxFactorySprite, kDieBoxVillageSprite,
          kDieBoxResearchSprite, kMissingDieSprite})
        EXPECT_GT(Ink(SpriteRegistry::Find(name)->picture), 200) << name;
}

}  // namespace
}  // namespace DiceTest
