/*
 * Checks how scenes load, unload and take over the active role, by stepping the engine and looking
 * at what exists after each step. The fixture registers three small scenes under build indices 0
 * to 2, and the tests start from the scene named Untitled that is there before any load. Accepted
 * load and unload requests return an operation that moves on as frames run, so a test calls Frames
 * before it looks at the result. The Journal, switched on in the fixture, gives the order of the
 * scene changes.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/SceneManager.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

using testing::EngineTest;
using Strings = std::vector<std::string>;

// Finds its neighbour in Awake: the whole scene exists before any of it wakes.
class Neighbour : public Component {
public:
    std::string wanted;
    bool found = false;

protected:
    void Awake() override { found = GameObject::Find(wanted) != nullptr; }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        // The names are string literals, so the pointer each builder captures stays valid when the
        // builder runs in a later load, long after this constructor has returned.
        for (auto [index, name] :
             {std::pair{0, "InitScene"}, std::pair{1, "MainMenuScene"}, std::pair{2, "Loading"}}) {
            SceneManager::Register(SceneDefinition{index, name, std::string("Scenes/") + name, [name](Scene) {
                                                       GameObject* first =
                                                           GameObject::Create(std::string(name) + "Root");
                                                       // The object to be found is created after this
                                                       // component, and wanted is set after AddComponent,
                                                       // so found can become true only if Awake is put off
                                                       // until the builder has returned.
                                                       auto* n = first->AddComponent<Neighbour>();
                                                       n->wanted = std::string(name) + "Other";
                                                       GameObject::Create(std::string(name) + "Other");
                                                   }});
        }
        Journal::Enable(true);
    }
    Strings LoadedNames() {
        Strings names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i).name());
        return names;
    }
};

TEST_F(SceneTest, HeldLoadStopsAtNinetyPercentAndCompletesWhenAllowed) {
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // The hold has to be set before a frame runs, since an unheld load is expected to finish
    // within one frame.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(1).IsValid());

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    Scene menu = SceneManager::GetSceneByBuildIndex(1);
    ASSERT_TRUE(menu.IsValid());
    EXPECT_EQ(menu.rootCount(), 2);
    EXPECT_TRUE(menu.GetRootGameObjects()[0]->GetComponent<Neighbour>()->found);
    // Additive: the active scene stays.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_TRUE(SceneManager::SetActiveScene(menu));
    EXPECT_EQ(GameObject::Create("New")->scene(), menu);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButPersistentObjectsSurvive) {
    SceneManager::LoadSceneAsync("InitScene");
    Frames(1);
    EXPECT_EQ(LoadedNames(), (Strings{"InitScene"}));
    // A Ref turns false once its object is destroyed, so both objects can still be asked about
    // after the scene change, when a raw pointer to Loser would dangle.
    Ref<GameObject> keep(GameObject::Create("Keeper"));
    Object::DontDestroyOnLoad(keep.Get());
    Ref<GameObject> lose(GameObject::Create("Loser"));

    SceneManager::LoadSceneAsync(1);
    Frames(1);
    EXPECT_EQ(LoadedNames(), (Strings{"MainMenuScene"}));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(lose);
    EXPECT_EQ(GameObject::Find("Keeper"), keep.Get());
    // In both changes the unload is journaled before the load, and Untitled counts as a scene to
    // be replaced like the registered ones.
    EXPECT_EQ(Journal::Details("scene"),
              (Strings{"unload Untitled", "load InitScene", "unload InitScene", "load MainMenuScene"}));
}

TEST_F(SceneTest, UnloadFinishesNextFrameAndTheLastSceneStays) {
    SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
    Frames(1);
    Ref<GameObject> root(SceneManager::GetSceneByBuildIndex(0).GetRootGameObjects()[0]);
    auto unload = SceneManager::UnloadSceneAsync(0);
    ASSERT_TRUE(unload);
    // The request alone destroys nothing; the root has to last until the next frame.
    EXPECT_TRUE(root);
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(root);
    // Untitled is the one scene left by now, so its unload is refused with null. Index 9 below is
    // refused too, because no scene is registered under it.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Untitled"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
}

// The loading screen's pattern: wait frame by frame for 0.9, allow, wait for the load.
class Loader : public Component {
public:
    Strings log;
    Routine Load() {
        auto op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
        op->allowSceneActivation = false;
        while (op->progress() < 0.9f) co_await NextFrame{};
        log.push_back("held " + std::to_string(Time::frameCount()));
        op->allowSceneActivation = true;
        co_await op;
        log.push_back("loaded " + std::to_string(Time::frameCount()));
        SceneManager::SetActiveScene(SceneManager::GetSceneByBuildIndex(2));
    }
};

TEST_F(SceneTest, ARoutineDrivesAHeldLoad) {
    auto* loader = GameObject::Create("L")->AddComponent<Loader>();
    Object::DontDestroyOnLoad(&loader->gameObject());
    loader->StartCoroutine(loader->Load());
    Frames(3);
    // Progress reaches 0.9 in frame 1, where the routine lifts the hold and starts waiting on the
    // operation. The load completes in frame 2 and resumes it, so the third frame is slack.
    EXPECT_EQ(loader->log, (Strings{"held 1", "loaded 2"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}

}  // namespace
}  // namespace platform
