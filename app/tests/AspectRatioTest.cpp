/*
 * Runs the layout manager from setup files on disk to the transforms of three scene elements. The
 * setup maps a scene and a screen ratio category to a layout, the manager turns this into
 * profiles, and the chosen profile's values reach the elements through the guids in the link repo.
 * The tests set the screen resolution before they activate the manager, since the choice is made
 * as it wakes. Further tests cover repeated guids, comparing saved values with the scene, and the
 * conversion between quaternions and Euler angles that rotations depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AspectRatioManager.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/input/Screen.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/CanvasGroup.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using Ratio = StudioBrisvane::Utils::DeviceInfo::RatioCategory;

namespace {

// A menu scene with a canvas holding two interface elements and a plain node beside it; layouts for a
// tall phone and a tablet; the manager's node is made inactive so a test fills it before it wakes.
class AspectRatioTest : public platform::testing::EngineTest {
protected:
    // The order matters: the resource root is set before anything is loaded, and the menu scene is
    // current before a test wakes the manager, because the setup is keyed by scene path. The setup
    // asset is assigned last, while the manager is still inactive.
    AspectRatioTest() {
        root = data.path() / "resources";
        platform::Resources::SetRoot(root);
        Write("Layouts/Portrait.json", R"({"assetType": "AspectRatioSO", "valueArray": [
            {"guid": 11, "anchoredPosition": [10, 20], "anchorMin": [0, 1], "anchorMax": [0, 1],
             "scale": [2, 2, 1], "sizeDelta": [300, 80], "rotation": [0, 0, 0.70710678, 0.70710678]},
            {"guid": 33, "anchoredPosition": [5, -6], "scale": [0.5, 0.5, 0.5]}]})");
        // This layout has all three guids, whereas Portrait lacks 22. That difference is what
        // makes the missing-item message appear for one layout and not for the other.
        Write("Layouts/Tablet.json", R"({"assetType": "AspectRatioSO", "valueArray": [
            {"guid": 11, "anchoredPosition": [-40, 0], "sizeDelta": [600, 80]},
            {"guid": 22, "anchoredPosition": [0, 90]}, {"guid": 33, "anchoredPosition": [1, 1]}]})");
        // A category can be written as a name such as "r916" or as a number such as "6", and a
        // layout as a plain path or as an object with "asset". Two of the menu's categories point
        // to the same layout, so its three entries make two profiles.
        Write("Setup/Menu.json", R"({"assetType": "AspectRatioManagerSO", "setupDict": {
            "Scenes/MainMenuScene": {"r916": "Layouts/Portrait", "6": "Layouts/Portrait",
                                     "r34": {"asset": "Layouts/Tablet"}},
            "Scenes/Gameplay": {"landscape": "Layouts/Tablet"}}})");
        platform::SceneManager::Register(
            platform::SceneDefinition{1, "MainMenuScene", AspectRatioManager::kMenuScenePath, {}});
        platform::SceneManager::LoadSceneAsync(1);
        Frames(1);

        // Subscribed after the scene has loaded, so lines logged during loading stay out of the
        // exact console comparisons.
        subscriber = platform::Debug::AddSubscriber(
            [this](platform::LogType, std::string_view line) { console.emplace_back(line); });

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        title = Element("Title", canvas, 11);
        logo = Element("Logo", canvas, 22);
        prop = Element("Prop", nullptr, 33);
        // The z of 9 lets a test see that applying a layout sets z to 0, and that a scene without
        // a layout keeps it.
        prop->transform.localPosition = {7, 8, 9};

        manager = GameObject::Create("Layout");
        manager->SetActive(false);
        repo = manager->AddComponent<AspectRatioLinkRepo>();
        for (GameObject* element : {title, logo, prop})
            repo->aspectRatioRepo.push_back({element, element->GetComponent<AspectRatioComponent>()->guid});
        layout = manager->AddComponent<AspectRatioManager>();
        layout->setupSO = platform::Resources::Load<AspectRatioManagerSO>("Setup/Menu");
    }
    // The subscribed lambda holds this, so it must be removed before the fixture's members are
    // gone.
    ~AspectRatioTest() override { platform::Debug::RemoveSubscriber(subscriber); }

    GameObject* Element(const char* name, GameObject* parent, int32_t guid) {
        GameObject* node = GameObject::Create(name, parent);
        node->AddComponent<AspectRatioComponent>()->guid = guid;
        // No layout above uses 1000, so this position marks an element that nothing has moved.
        node->transform.anchoredPosition = {1000, 1000};
        return node;
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / relative;
        // The folder has to exist first, because opening an output stream does not create
        // directories.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root;
    int subscriber = 0;
    std::vector<std::string> console;
    GameObject *title = nullptr, *logo = nullptr, *prop = nullptr, *manager = nullptr;
    AspectRatioLinkRepo* repo = nullptr;
    AspectRatioManager* layout = nullptr;
};

TEST_F(AspectRatioTest, ProfilesOfTheSceneKeyInCategoryOrder) {
    // A path naming InitScene maps to the menu and one naming Gameplay to the gameplay scene, in
    // spite of another folder or a suffix such as "2" or "_Test". The last path matches neither
    // and stays its own key.
    EXPECT_EQ(AspectRatioManager::SceneKey("Scenes/InitScene", 0), AspectRatioManager::kMenuScenePath);
    EXPECT_EQ(AspectRatioManager::SceneKey("Other/InitScene2", 4), AspectRatioManager::kMenuScenePath);
    EXPECT_EQ(AspectRatioManager::SceneKey("Levels/Gameplay_Test", 3),
              AspectRatioManager::kGameplayScenePath);
    EXPECT_EQ(AspectRatioManager::SceneKey("Scenes/Loading", 2), "Scenes/Loading");

    const auto profiles =
        AspectRatioManager::BuildProfiles(layout->setupSO.get(), AspectRatioManager::kMenuScenePath);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].name, "Portrait");
    // "r916" is category 1 and "6" is category 6. Both name the Portrait layout, so they share one
    // profile, named after the last part of the layout's path; "r34" is category 4.
    EXPECT_EQ(profiles[0].aspectRatioList, (std::vector<int>{1, 6}));
    EXPECT_EQ(profiles[1].name, "Tablet");
    EXPECT_EQ(profiles[1].aspectRatioList, (std::vector<int>{4}));
    EXPECT_TRUE(AspectRatioManager::BuildProfiles(layout->setupSO.get(), "Scenes/Loading").empty());
    EXPECT_TRUE(AspectRatioManager::BuildProfiles(nullptr, AspectRatioManager::kMenuScenePath).empty());

    // One category name that is not known, "r43", makes the whole asset fail to load; it is not a
    // setup with that entry left out.
    Write("Setup/Broken.json", R"({"assetType": "AspectRatioManagerSO",
        "setupDict": {"Scenes/MainMenuScene": {"r43": "Layouts/Portrait"}}})");
    EXPECT_EQ(platform::Resources::Load<AspectRatioManagerSO>("Setup/Broken"), nullptr);
}

TEST_F(AspectRatioTest, ThePhoneLayoutAppliesWhenTheManagerWakes) {
    // 1080 by 1920 is 9:16, which is category 1, so Portrait is the profile picked on waking.
    platform::Screen::SetResolution(1080, 1920);
    manager->SetActive(true);
    ASSERT_TRUE(layout->manualProfile);
    EXPECT_EQ(layout->manualProfile->name, "Portrait");

    const auto& t = title->transform;
    EXPECT_EQ(t.anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(t.anchorMax, (Vector2{0, 1}));
    EXPECT_EQ(t.localScale, (Vector3{2, 2, 1}));
    EXPECT_EQ(t.anchoredPosition, (Vector2{10, 20}));
    EXPECT_EQ(t.sizeDelta, (Vector2{300, 80}));
    // The layout stores z and w of about 0.7071, the sine and cosine of 45 degrees, which is a
    // turn of 90 degrees about z. The angle is computed back from rounded values, hence the
    // tolerance.
    EXPECT_NEAR(t.localEulerAngles.z, 90, 1e-3);

    // The logo is not in this layout: it stays where the scene put it, and says so.
    EXPECT_EQ(logo->transform.anchoredPosition, (Vector2{1000, 1000}));
    EXPECT_EQ(
        console,
        (std::vector<std::string>{"Your current layout savefile doesn't include the item with guid = 22"}));

    // The plain node takes its local x and y, z 0, and leaves its rectangle alone.
    EXPECT_EQ(prop->transform.localPosition, (Vector3{5, -6, 0}));
    EXPECT_EQ(prop->transform.localScale, (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(prop->transform.anchoredPosition, (Vector2{1000, 1000}));

    // Another layout on demand; links apply in order, so a later link to the same element wins.
    repo->aspectRatioRepo.push_back({title, 22});
    layout->ChangeCurrentAspectRatio(layout->profileList[1]);
    EXPECT_EQ(layout->manualProfile->name, "Tablet");
    // The link for 11 first puts the title at (-40, 0), then its added link for 22 moves it to (0,
    // 90), where the logo goes too.
    EXPECT_EQ(title->transform.anchoredPosition, (Vector2{0, 90}));
    EXPECT_EQ(logo->transform.anchoredPosition, (Vector2{0, 90}));
    EXPECT_EQ(prop->transform.localPosition, (Vector3{1, 1, 0}));
    // Tablet has an entry for each linked guid, so the single line is still the one from Portrait.
    EXPECT_EQ(console.size(), 1u);
}

TEST_F(AspectRatioTest, NoLayoutForTheRatioLeavesTheScene) {
    platform::Screen::SetResolution(1000, 1000);  // unknown: the setup has no layout for it
    manager->SetActive(true);
    // Both profiles are built, but neither lists the category of a square screen, so none is
    // chosen. Without a chosen profile there is also nothing to be coherent with.
    EXPECT_FALSE(layout->manualProfile);
    EXPECT_EQ(layout->profileList.size(), 2u);
    EXPECT_EQ(title->transform.anchoredPosition, (Vector2{1000, 1000}));
    EXPECT_EQ(prop->transform.localPosition, (Vector3{7, 8, 9}));
    EXPECT_FALSE(layout->CheckSaveCoherence());
}

TEST_F(AspectRatioTest, ARepeatedGuidMovesTheFirstElementToAFreshOne) {
    platform::Screen::SetResolution(1080, 1920);
    manager->SetActive(true);
    // Built by hand with two items under guid 11, and the repo below links two elements to 11 as
    // well, so neither side can tell them apart by guid.
    SceneProfile profile{"Twice", {1}, std::make_shared<AspectRatioSO>()};
    AspectRatioItem first, second;
    first.guid = second.guid = 11;
    first.anchoredPosition = {1, 1};
    second.anchoredPosition = {2, 2};
    profile.soRef->valueArray = {first, second};
    repo->aspectRatioRepo = {{logo, 11}, {title, 11}};
    // Waking on Portrait has already logged the missing 22, which would spoil the exact comparison
    // further down.
    console.clear();

    layout->ChangeCurrentAspectRatio(profile);
    // The repeat is settled crosswise: the second item and the first link receive the same new
    // guid, while the first item and the second link keep 11. The logo's component has to follow
    // its link, or the two would disagree about the element's guid.
    const int32_t fresh = layout->manualProfile->soRef->valueArray[1].guid;
    EXPECT_NE(fresh, 11);
    EXPECT_EQ(repo->aspectRatioRepo[0].refGuid, fresh);
    EXPECT_EQ(logo->GetComponent<AspectRatioComponent>()->guid, fresh);
    EXPECT_EQ(repo->aspectRatioRepo[1].refGuid, 11);
    // The fresh guid is not looked up in this pass: the first element waits for the next one.
    EXPECT_EQ(console,
              (std::vector<std::string>{"Your current layout savefile doesn't include the item with guid = " +
                                        std::to_string(fresh)}));
    // Only the title still answers to 11, so it takes the first item's position.
    EXPECT_EQ(title->transform.anchoredPosition, (Vector2{1, 1}));

    // Items and links now agree on the new guid, so a second pass finds the second item for the
    // logo.
    layout->LoadComponentsValues(*layout->manualProfile);
    EXPECT_EQ(logo->transform.anchoredPosition, (Vector2{2, 2}));
}

TEST_F(AspectRatioTest, SavedValuesAreCoherentUntilAnElementMoves) {
    title->transform.localEulerAngles = {0, 0, 30};
    SceneProfile profile{"Saved", {1}, nullptr};
    // The manager is not activated in this test, so the repo that saving reads is assigned by
    // hand. The profile starts with a null soRef, and saving has to create one.
    layout->linkRepo = repo;
    layout->SaveComponentsValues(profile);
    ASSERT_TRUE(profile.soRef);
    ASSERT_EQ(profile.soRef->valueArray.size(), 3u);
    // Saved values stand in the order of the links, so the plain node, linked third, is at index
    // 2.
    EXPECT_EQ(profile.soRef->valueArray[2].guid, 33);
    EXPECT_EQ(profile.soRef->valueArray[2].anchoredPosition, (Vector2{7, 8}));  // the plain node's x and y

    EXPECT_TRUE(CheckSaveCoherence(*repo, profile.soRef.get()));
    EXPECT_FALSE(CheckSaveCoherence(*repo, nullptr));
    // The temporary empty layout lives until the end of the full expression, so the raw pointer is
    // valid for the call. Three links without saved values are not coherent.
    EXPECT_FALSE(CheckSaveCoherence(*repo, std::make_shared<AspectRatioSO>().get()));

    // The number ending a line is the index of the link: 0 for the title, 1 for the logo, 2 for
    // the plain node. Elements under the canvas are reported as RECT and the plain node as
    // TRANSFORM. Each change touches one property, so exactly one line is expected.
    const struct {
        std::function<void()> change, undo;
        const char* line;
    } cases[] = {
        {[&] { logo->transform.sizeDelta.x += 1; }, [&] { logo->transform.sizeDelta.x -= 1; },
         "DIFFERENT VALUE RECT SIZEDELTA = 1"},
        {[&] { title->transform.localEulerAngles.z = 31; }, [&] { title->transform.localEulerAngles.z = 30; },
         "DIFFERENT VALUE RECT ROTATION = 0"},
        {[&] {
             title->transform.anchorMax = {1, 1};
         },
         [&] {
             title->transform.anchorMax = {0.5f, 0.5f};
         },
         "DIFFERENT VALUE RECT ANCHORMAX = 0"},
        {[&] { prop->transform.localPosition.y = 8.0001f; }, [&] { prop->transform.localPosition.y = 8; },
         "DIFFERENT VALUE TRANSFORM LOCALPOS = 2"},
        {[&] { prop->transform.localScale.z = 3; }, [&] { prop->transform.localScale.z = 1; },
         "DIFFERENT VALUE TRANSFORM SCALE = 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        console.clear();
        c.change();
        EXPECT_FALSE(CheckSaveCoherence(*repo, profile.soRef.get()));
        EXPECT_EQ(console, (std::vector<std::string>{c.line}));
        c.undo();
        // The undo has to bring back the saved value exactly; a remainder would make the following
        // cases report this one's difference.
        EXPECT_TRUE(CheckSaveCoherence(*repo, profile.soRef.get()));
    }
    repo->aspectRatioRepo.push_back({logo, 99});  // a link the save does not know
    EXPECT_FALSE(CheckSaveCoherence(*repo, profile.soRef.get()));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Angles are expected back between 0 and 360: 270 must not return as -90, nor 350 as -10.
    for (const Vector3 angles :
         {Vector3{0, 0, 90}, Vector3{10, 20, 30}, Vector3{0, 0, 270}, Vector3{350, 45, 5}}) {
        const Vector3 back = Quaternion::Euler(angles).eulerAngles();
        EXPECT_NEAR(back.x, angles.x, 1e-3);
        EXPECT_NEAR(back.y, angles.y, 1e-3);
        EXPECT_NEAR(back.z, angles.z, 1e-3);
    }
    const Quaternion quarter = Quaternion::Euler({0, 0, 90});
    EXPECT_NEAR(quarter.z, 0.70710678f, 1e-6);
    EXPECT_NEAR(quarter.w, 0.70710678f, 1e-6);
    // At a pitch of 90 degrees several sets of Euler angles describe the same rotation, so the
    // angles are not compared. The rotations are: a dot product near 1 means the same quaternion,
    // including its sign.
    EXPECT_GT(Quaternion::Dot(Quaternion::Euler({90, 0, 0}),
                              Quaternion::Euler(Quaternion::Euler({90, 0, 0}).eulerAngles())),
              0.999999f);
}

}  // namespace
