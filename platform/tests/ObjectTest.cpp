/*
 * Follows nodes and components through creation, activation, reparenting and destruction, using
 * probes that write "name.callback" lines into a shared log. Comparing the whole log checks the
 * order of callbacks and also that no extra ones ran. Frames drives the per-frame callbacks and
 * deferred destruction, while activation, reparenting and DestroyImmediate take effect within the
 * call. Ref handles show when an object is gone.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

using testing::EngineTest;
using testing::Probe;
using Strings = std::vector<std::string>;

class ObjectTest : public EngineTest {
protected:
    // The probes write into log, which goes before the engine: tear the scenes down first.
    ~ObjectTest() override { engine.scenes().UnloadEverything(); }
    Strings log;
};

// Awake and OnEnable need the probe's log before they run, so it is attached to an inactive node first.
Probe* Attach(GameObject* node, Strings& log) {
    // The earlier state is put back afterwards, so a node that was already inactive stays so and
    // its probe logs nothing yet. On an active node, Awake and OnEnable have run by the time this
    // returns.
    const bool active = node->activeSelf();
    node->SetActive(false);
    auto* probe = node->AddComponent<Probe>();
    probe->log = &log;
    node->SetActive(active);
    return probe;
}

TEST_F(ObjectTest, LifecycleRunsInOrderFromCreationToDestruction) {
    GameObject* node = GameObject::Create("A");
    Attach(node, log);
    EXPECT_EQ(log, (Strings{"A.Awake", "A.OnEnable"}));

    // Start waits for the first frame and runs once, ahead of that frame's Update.
    Frames(2);
    EXPECT_EQ(log, (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}));

    log.clear();
    node->SetActive(false);
    // This frame must add no line, since the node is off. Switching it back on repeats OnEnable
    // but not Awake.
    Frames(1);
    node->SetActive(true);
    Object::DestroyImmediate(node);
    EXPECT_EQ(log, (Strings{"A.OnDisable", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(ObjectTest, InactiveNodeWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    // No need for Attach here: the inactive parent already holds Awake back until the log is set.
    auto* probe = child->AddComponent<Probe>();
    probe->log = &log;
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Strings{"C.Awake", "C.OnEnable", "C.Start", "C.Update"}));
}

TEST_F(ObjectTest, DestroyedHandleReadsNoneAfterTheEndOfTheFrame) {
    GameObject* node = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", node);
    Ref<GameObject> handle(node);
    Ref<GameObject> childHandle(child);
    Ref<Probe> probe(Attach(child, log));

    // Marks the node for removal at the end of the frame; its child and the child's probe go with
    // it.
    Object::Destroy(node);
    EXPECT_TRUE(handle);  // still there for the rest of this frame
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(handle == nullptr);
    // Using a dead handle throws rather than touching freed memory.
    EXPECT_THROW(handle->name(), std::logic_error);
    EXPECT_EQ(log.back(), "B.OnDestroy");
}

TEST_F(ObjectTest, DestroyImmediateClearsHandlesAtOnce) {
    GameObject* node = GameObject::Create("A");
    Ref<GameObject> handle(node);
    Ref<Probe> probe(node->AddComponent<Probe>());
    // Destroying a component leaves its node alive, whereas destroying the node below clears the
    // node's own handle.
    Object::DestroyImmediate(probe);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(handle);
    Object::DestroyImmediate(handle);
    EXPECT_FALSE(handle);
    // A new object may reuse the slot; the old handle still reads none.
    GameObject* other = GameObject::Create("B");
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(ObjectTest, HierarchyQueriesFollowSiblingOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject* a1 = GameObject::Create("A1", a);
    // Tags copy the node names, so a list of probes can be compared as a list of strings.
    for (GameObject* n : {root, a, b, a1}) n->AddComponent<Probe>()->tag = n->name();
    b->SetActive(false);

    auto tags = [](const std::vector<Probe*>& probes) {
        Strings out;
        for (auto* p : probes) out.push_back(p->tag);
        return out;
    };
    // The search includes the starting node and goes depth first: A's child A1 comes before A's
    // sibling B. B is left out until inactive nodes are asked for.
    EXPECT_EQ(tags(root->GetComponentsInChildren<Probe>()), (Strings{"Root", "A", "A1"}));
    EXPECT_EQ(tags(root->GetComponentsInChildren<Probe>(true)), (Strings{"Root", "A", "A1", "B"}));
    EXPECT_EQ(b->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Probe>(true)->tag, "B");

    // Moves B ahead of A, which shifts A from index 0 to 1 and changes the search order as well.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(tags(root->GetComponentsInChildren<Probe>(true)), (Strings{"Root", "B", "A", "A1"}));

    EXPECT_EQ(root->FindChild("A/A1"), a1);
    // Path steps may go upwards: from A1 to A, to Root, then down to B.
    EXPECT_EQ(a1->FindChild("../../B"), b);
    EXPECT_EQ(GameObject::Find("A1"), a1);
    EXPECT_EQ(GameObject::Find("Root/A/A1"), a1);
    EXPECT_EQ(GameObject::Find("B"), nullptr);  // inactive
    EXPECT_EQ(root->FindChild("B"), b);         // the child lookup sees inactive nodes
    EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 3u);
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(true).size(), 4u);
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveNodeDisablesAndRefusesCycles) {
    GameObject* left = GameObject::Create("L");
    GameObject* right = GameObject::Create("R");
    right->SetActive(false);
    GameObject* item = GameObject::Create("I", left);
    Attach(item, log);
    // Drops the Awake and OnEnable lines so that what follows shows the effect of reparenting
    // alone.
    log.clear();

    item->SetParent(right);
    EXPECT_EQ(log, (Strings{"I.OnDisable"}));
    EXPECT_EQ(item->parent(), right);

    // The item's own active flag was untouched under the inactive parent, so leaving that parent
    // is enough to make it active again.
    item->SetParent(nullptr);
    EXPECT_EQ(item->parent(), nullptr);
    EXPECT_TRUE(item->activeInHierarchy());

    item->SetParent(left);
    // Accepting this would make left and item each other's parent. The call is refused and left
    // remains a root.
    left->SetParent(item);  // its own subtree
    EXPECT_EQ(left->parent(), nullptr);
}

TEST_F(ObjectTest, InactiveNodesAndDisabledComponentsDoNotUpdate) {
    GameObject* node = GameObject::Create("A");
    Probe* probe = Attach(node, log);
    // Awake and OnEnable have already run, but Start has not. It is held back through the disabled
    // frame and comes with the first enabled one.
    probe->SetEnabled(false);
    Frames(1);
    probe->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Strings{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update"}));
}

class Manager : public Singleton<Manager> {
public:
    int awakeCount = 0;

protected:
    void Awake() override {
        // A second copy fails to claim the instance and must return before doing any set-up of its
        // own.
        if (!ClaimInstance()) return;
        ++awakeCount;
    }
};

TEST_F(ObjectTest, SingletonIsCreatedOnceAndASecondCopyDestroysItself) {
    EXPECT_FALSE(Manager::HasInstance());
    Manager* first = Manager::Instance();
    EXPECT_EQ(first->gameObject().name(), "Manager");
    EXPECT_EQ(first->gameObject().scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(Manager::Instance(), first);

    // The whole "Copy" node goes, not just its component, which is why the handle is to the node.
    Ref<GameObject> second(GameObject::Create("Copy"));
    second->AddComponent<Manager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->awakeCount, 1);
}

TEST_F(ObjectTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the probe's node, so the final check shows that a later object still gets its
    // Update after this one throws.
    GameObject::Create("F")->AddComponent<Faulty>();
    GameObject* node = GameObject::Create("A");
    Attach(node, log);
    std::vector<std::string> errors;
    int id = Debug::AddSubscriber([&](LogType type, std::string_view m) {
        if (type == LogType::Exception) errors.emplace_back(m);
    });
    Frames(1);
    Debug::RemoveSubscriber(id);
    EXPECT_EQ(errors, (Strings{"boom"}));
    EXPECT_EQ(log.back(), "A.Update");
}

}  // namespace
}  // namespace platform
