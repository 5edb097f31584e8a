/*
 * Checks that JSON files under a resource root become templates and typed assets, and that
 * instantiating a template gives copies whose references point into the copy itself. The fixture
 * registers two component types, writes a small set of files into the test's own folder and makes
 * that folder the root. From there the tests go through Resources::Load, then Object::Instantiate,
 * and compare pointers between the template and its copies. Malformed input is tried as well:
 * BuildTemplate throws an AssetError that names the trouble, while Resources::Load answers with
 * null.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

using testing::EngineTest;

class Label : public Component {
public:
    std::string text;
    Color color;

    template <class V>
    void VisitFields(V& v) {
        v("text", text);
        v("color", color);
    }
};

// Holds a reference inside a vector element, so the tests can see that references are redirected
// within containers and not just in a component's direct fields.
struct Slot {
    std::string title;
    Ref<Label> label;
    template <class V>
    void VisitFields(V& v) {
        v("title", title);
        v("label", label);
    }
};

// Has one field for each kind of value the tests need: references to nodes, components and assets,
// a list of structs, a map and a plain number. VisitFields gives the names the JSON uses for them,
// so renaming one there breaks the files written by the fixture. captionAtAwake is left out of the
// visit because Awake computes it.
class Panel : public Component {
public:
    Ref<GameObject> body;
    Ref<Label> caption;
    std::vector<Slot> slots;
    std::map<std::string, int> limits;
    Ref<GameObject> rowTemplate;
    Ref<GameObject> outside;
    int speed = 1;
    std::string captionAtAwake;

    template <class V>
    void VisitFields(V& v) {
        v("body", body);
        v("caption", caption);
        v("slots", slots);
        v("limits", limits);
        v("rowTemplate", rowTemplate);
        v("outside", outside);
        v("speed", speed);
    }

protected:
    // Records the caption's text at the moment of waking; a "?" would mean that the reference had
    // not been filled by then.
    void Awake() override { captionAtAwake = caption ? caption->text : "?"; }
};

// A plain struct rather than a component. kAssetType has to match the assetType entry in the file,
// which is how LoadAll can tell levels from other assets in the same folder.
struct LevelConfig {
    static constexpr const char* kAssetType = "LevelConfig";
    int turns = 0;
    std::vector<std::string> dice;
    template <class V>
    void VisitFields(V& v) {
        v("turns", turns);
        v("dice", dice);
    }
};

class TemplateTest : public EngineTest {
protected:
    TemplateTest() {
        // The types are registered before anything is loaded, because the JSON names components by
        // these strings and an unknown name is an error.
        ComponentRegistry::Register<Label>("Label");
        ComponentRegistry::Register<Panel>("Panel");
        root = data.path() / "resources";
        Resources::SetRoot(root);
        Write("Slots/Row.json", R"({"assetType": "Template", "root": {"name": "Row"}})");
        // Reference paths start at the node that carries the component, so Body/Caption on the
        // Popup root means its grandchild. rowTemplate uses the asset form instead, which points
        // at another file and is not redirected on copying. The list entry in slots names the same
        // Label as caption, so the two must stay equal in a copy.
        Write("Pages/Popup.json", R"({"assetType": "Template", "root": {
            "name": "Popup", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Panel", "fields": {
                "body": "Body", "caption": "Body/Caption", "speed": 3,
                "slots": [{"title": "first", "label": "Body/Caption"}],
                "limits": {"max": 4},
                "rowTemplate": {"asset": "Slots/Row"}}}],
            "children": [{"name": "Body", "active": false, "children": [
                {"name": "Caption", "components": [{"type": "Label",
                    "fields": {"text": "Hello", "color": [1, 0, 0]}}]}]}]}})");
        Write("GameConfig/Levels/One.json",
              R"({"assetType": "LevelConfig", "turns": 7, "dice": ["a", "b"]})");
        Write("GameConfig/Levels/Two.json", R"({"assetType": "LevelConfig", "turns": 8})");
        // A template placed among the levels on purpose, to be skipped when the folder is loaded
        // as LevelConfig.
        Write("GameConfig/Levels/Other.json", R"({"assetType": "Template", "root": {"name": "X"}})");
        Write("version.txt", "v1.4.1b141");
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and a load on the next line sees the whole text.
        std::ofstream(file) << text;
    }
    std::filesystem::path root;
};

TEST_F(TemplateTest, TemplateInstantiatesTwiceWithIndependentInternalReferences) {
    GameObject* popup = Resources::Load<GameObject>("Pages/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Pages/Popup"), popup);  // cached

    // Any live node can serve as the parent; this one shows that the second copy is attached to it
    // while the first is made without a parent.
    GameObject* scene = GameObject::Create("Outside");
    GameObject* first = Object::Instantiate(*popup);
    GameObject* second = Object::Instantiate(*popup, scene);
    EXPECT_EQ(first->name(), "Popup(Clone)");
    EXPECT_EQ(second->parent(), scene);
    EXPECT_EQ(first->transform.anchorMax, (Vector2{1, 1}));

    auto* p1 = first->GetComponent<Panel>();
    auto* p2 = second->GetComponent<Panel>();
    EXPECT_EQ(p1->body.Get(), first->FindChild("Body"));
    EXPECT_EQ(p2->body.Get(), second->FindChild("Body"));
    EXPECT_EQ(p1->caption.Get(), first->FindChild("Body/Caption")->GetComponent<Label>());
    EXPECT_EQ(p1->slots.at(0).label, p1->caption);
    EXPECT_EQ(p2->slots.at(0).label, p2->caption);
    EXPECT_NE(p1->caption, p2->caption);
    EXPECT_EQ(p1->rowTemplate.Get(), Resources::Load<GameObject>("Slots/Row"));  // an asset stays shared
    EXPECT_EQ(p1->speed, 3);
    EXPECT_EQ(p1->limits.at("max"), 4);
    EXPECT_EQ(p1->captionAtAwake, "Hello");  // fields are filled before Awake
    EXPECT_EQ(p1->caption->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(p1->body->activeSelf());

    // Changing one copy must leave both its sibling and the cached template alone, otherwise later
    // copies would start with the changed text.
    p1->caption->text = "changed";
    EXPECT_EQ(p2->caption->text, "Hello");
    EXPECT_EQ(popup->GetComponent<Panel>()->caption->text, "Hello");
}

TEST_F(TemplateTest, InstantiatingALiveNodeKeepsOutsideReferences) {
    GameObject* outside = GameObject::Create("Target");
    GameObject* original = Object::Instantiate(*Resources::Load<GameObject>("Pages/Popup"));
    original->GetComponent<Panel>()->outside = outside;
    // Instantiating a component copies its whole node and returns the matching component on the
    // copy. The reference to Target leads out of the copied tree and is kept, while body leads
    // into it and has to follow the copy.
    Panel* copy = Object::Instantiate(*original->GetComponent<Panel>());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->outside.Get(), outside);
    EXPECT_EQ(copy->body.Get(), copy->gameObject().FindChild("Body"));
}

TEST_F(TemplateTest, NestedTemplatesAreCopiedInAndReachableByPath) {
    // The first child nests Popup and overrides its name, active flag and part of its rect, and
    // adds a child of its own. The outer paths begin with Inner, so they have to be resolved after
    // the nested template is copied in and renamed. The second child overrides nothing and keeps
    // the name Popup.
    Write("Pages/Framed.json", R"({"assetType": "Template", "root": {"name": "Frame",
        "components": [{"type": "Panel", "fields": {"body": "Inner/Body", "caption": "Inner/Body/Caption"}}],
        "children": [{"template": "Pages/Popup", "name": "Inner", "active": false,
                      "rect": {"anchoredPosition": [5, 0]},
                      "children": [{"name": "Extra"}]},
                     {"template": "Pages/Popup"}]}})");
    GameObject* framed = Resources::Load<GameObject>("Pages/Framed");
    ASSERT_NE(framed, nullptr);
    GameObject* frame = Object::Instantiate(*framed);
    GameObject* inner = frame->FindChild("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_EQ(inner->transform.anchoredPosition, (Vector2{5, 0}));
    EXPECT_EQ(inner->transform.anchorMax, (Vector2{1, 1}));  // kept from the nested root
    // Children added by the outer file come after those of the nested template, so Extra follows
    // Body.
    EXPECT_EQ(inner->GetChild(inner->childCount() - 1)->name(), "Extra");
    EXPECT_EQ(frame->GetComponent<Panel>()->caption.Get(),
              inner->FindChild("Body/Caption")->GetComponent<Label>());
    // The nested copy's own references point into that copy, not into the template or its sibling.
    EXPECT_EQ(inner->GetComponent<Panel>()->body.Get(), inner->FindChild("Body"));
    GameObject* second = frame->FindChild("Popup");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<Panel>()->body.Get(), second->FindChild("Body"));

    // The template nests itself, so the load has to notice the cycle and give null instead of
    // descending without end.
    Write("Pages/Loop.json",
          R"({"assetType": "Template", "root": {"name": "L", "children": [{"template": "Pages/Loop"}]}})");
    EXPECT_EQ(Resources::Load<GameObject>("Pages/Loop"), nullptr);
}

TEST_F(TemplateTest, BrokenTemplatesAreRefusedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // In order: an unregistered type, a path that leads to no node, text where a number belongs,
    // and a path to the Panel's own node, which has no Label. The second string is what the
    // message must contain so that the place can be found.
    const Case cases[] = {
        {R"({"name": "N", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
        {R"({"name": "N", "components": [{"type": "Panel", "fields": {"body": "Missing"}}]})", "Missing"},
        {R"({"name": "N", "components": [{"type": "Panel", "fields": {"speed": "fast"}}]})", "speed"},
        {R"({"name": "N", "components": [{"type": "Panel", "fields": {"caption": "."}}]})", "caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            BuildTemplate(nlohmann::json::parse(c.json), "T");
            // Reached when BuildTemplate does not throw. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
        }
    }
    Write("Bad.json", "{not json");
    EXPECT_EQ(Resources::Load<GameObject>("Bad"), nullptr);
}

TEST_F(TemplateTest, TypedAssetsTextAndMissingPaths) {
    auto level = Resources::Load<LevelConfig>("GameConfig/Levels/One");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->turns, 7);
    EXPECT_EQ(level->dice, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Resources::Load<LevelConfig>("GameConfig/Levels/One"), level);

    auto all = Resources::LoadAll<LevelConfig>("GameConfig/Levels");
    ASSERT_EQ(all.size(), 2u);  // the template in the folder is not a level
    // Relies on One being returned before Two. Two has no dice entry, so a missing field does not
    // stop an asset from loading.
    EXPECT_EQ(all[1]->turns, 8);
    // Counts the templates the fixture wrote: Slots/Row, Pages/Popup and GameConfig/Levels/Other.
    // Adding another one to the constructor changes this number.
    EXPECT_EQ(Resources::LoadAll<GameObject>("").size(), 3u);

    EXPECT_EQ(Resources::Load<TextAsset>("version")->text, "v1.4.1b141");
    EXPECT_EQ(Resources::Load<LevelConfig>("GameConfig/Levels/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("../outside"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("/etc/passwd"), nullptr);
}

}  // namespace
}  // namespace platform
