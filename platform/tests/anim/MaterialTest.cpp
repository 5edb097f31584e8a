/*
 * Checks that a material loaded by path is one shared object, and that a property block changes
 * what a single renderer sees without touching that object. The fixture writes two materials and a
 * Die template with two faces into the test's folder, then makes it the resource root. A renderer
 * looks in its block first and falls back to the shared material, which the second test follows
 * value by value.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/anim/Material.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

class MaterialTest : public testing::EngineTest {
protected:
    MaterialTest() {
        RegisterAnimationComponents();
        root = data.path() / "resources";
        std::filesystem::create_directories(root / "Materials");
        std::ofstream(root / "Materials/Die3D_BAS.json")
            << R"({"assetType": "Material", "floats": {"Transition": 0}, "vectors": {"_BaseMap_ST": [1, 1, 0, 0]}})";
        std::ofstream(root / "Materials/Bad.json")
            << R"({"assetType": "Material", "vectors": {"v": [1, 2]}})";
        // The faces name the same material in the two accepted forms, a plain path and an asset
        // entry, and must end up with the same object.
        std::ofstream(root / "Die.json") << R"({"assetType": "Template", "root": {"name": "Die", "children": [
            {"name": "Face0", "components": [{"type": "Renderer", "fields": {"material": "Materials/Die3D_BAS"}}]},
            {"name": "Face1", "components": [{"type": "Renderer", "fields": {"material": {"asset": "Materials/Die3D_BAS"}}}]}]}})";
        Resources::SetRoot(root);
    }
    std::filesystem::path root;
};

TEST_F(MaterialTest, ALoadedMaterialIsSharedAndChangesAreSeenByEveryHolder) {
    auto material = Material::Load("Materials/Die3D_BAS");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "Die3D_BAS");
    EXPECT_TRUE(material->HasProperty("Transition"));
    EXPECT_EQ(material->GetVector("_BaseMap_ST"), (Vector4{1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(material->GetFloat("Unset"), 0);

    // The file is not rewritten. The next Load sees 0.5 because it returns the same object, so a
    // change made anywhere reaches every holder.
    material->SetFloat("Transition", 0.5f);
    EXPECT_FLOAT_EQ(Material::Load("Materials/Die3D_BAS")->GetFloat("Transition"), 0.5f);
    EXPECT_EQ(Material::Load("Materials/Missing"), nullptr);
    // Its vector has two numbers where four are needed, so the whole material is refused.
    EXPECT_EQ(Material::Load("Materials/Bad"), nullptr);
}

TEST_F(MaterialTest, PropertyBlocksOverrideOneRendererOnly) {
    GameObject* die = Object::Instantiate(*Resources::Load<GameObject>("Die"));
    auto* face0 = die->FindChild("Face0")->GetComponent<Renderer>();
    auto* face1 = die->FindChild("Face1")->GetComponent<Renderer>();
    ASSERT_TRUE(face0 && face1);
    EXPECT_EQ(face0->sharedMaterial, face1->sharedMaterial);

    MaterialPropertyBlock block;
    // Moves the last two components to 3/16 and 2/16. These are exact in binary, so comparing with
    // 0.1875 and 0.125 needs no tolerance.
    block.SetVector("_BaseMap_ST", {1, 1, 3 * 0.0625f, 2 * 0.0625f});
    face0->SetPropertyBlock(block);
    EXPECT_EQ(face0->GetVector("_BaseMap_ST"), (Vector4{1, 1, 0.1875f, 0.125f}));
    EXPECT_EQ(face1->GetVector("_BaseMap_ST"), (Vector4{1, 1, 0, 0}));
    // The block must not write through to the material, or Face1 would change as well.
    EXPECT_EQ(face0->sharedMaterial->GetVector("_BaseMap_ST"), (Vector4{1, 1, 0, 0}));

    // Floats the block does not hold still come from the material.
    face0->sharedMaterial->SetFloat("Transition", 1);
    EXPECT_FLOAT_EQ(face0->GetFloat("Transition"), 1);
    MaterialPropertyBlock read;
    // Reading back gives just what was set on this renderer, so Transition is absent although
    // GetFloat finds it through the material.
    face0->GetPropertyBlock(read);
    EXPECT_TRUE(read.HasVector("_BaseMap_ST"));
    EXPECT_FALSE(read.HasFloat("Transition"));
}

}  // namespace
}  // namespace platform
