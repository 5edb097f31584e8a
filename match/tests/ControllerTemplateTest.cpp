/*
 * Builds a small match scene from a JSON template and checks that the controller, the display and
 * the input side end up pointing at one another, then that the wired controller can start a match.
 * The references are read from the instantiated objects, and a frame is stepped before the start
 * is triggered.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "match/ControllerComponents.h"
#include "match/tests/BridgeTestSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/Template.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {
namespace {

// The controller and the input side as a scene template carries them, wired to the display by reference.
TEST(ControllerTemplate, TheSceneWiresTheControllerToTheDisplayAndTheInputSide) {
    platform::testing::DataFolder data;
    ResetDataManager();
    Session session(false);
    RegisterControllerComponents();
    // The template names its components by string, so each type is registered before the template
    // is built.
    platform::ComponentRegistry::Register<RecordingDisplay>("RecordingDisplay");
    // References are written as node paths: "." is the component's own node, ".." its parent, and
    // "Input" or "Veil" a child.
    const nlohmann::json scene = {
        {"name", "Match"},
        {"components",
         {{{"type", "RecordingDisplay"}},
          {{"type", "ZEVBridge"},
           {"fields",
            {{"graphic", "."},
             {"interactions", "Input"},
             {"loggingInterface", 1},
             {"configToPick", "Config/DebugConfig"}}}}}},
        {"children",
         {{{"name", "Input"},
           {"components",
            {{{"type", "ZEVInteractionManager"}, {"fields", {{"bridge", ".."}, {"mainVelinaGo", "Veil"}}}}}},
           {"children", {{{"name", "Veil"}}}}}}}};
    auto tree = platform::BuildTemplate(scene, "test");
    platform::GameObject* match = platform::Object::Instantiate(*tree);
    auto* bridge = match->GetComponent<ZEVBridge>();
    auto* display = match->GetComponent<RecordingDisplay>();
    ASSERT_TRUE(bridge && display);
    EXPECT_EQ(bridge->graphic.Get(), display);
    ASSERT_TRUE(bridge->interactions);
    EXPECT_EQ(bridge->interactions->bridge.Get(), bridge);
    EXPECT_EQ(bridge->loggingInterface, ZEV::Rules::LoggingInterface::EngineConsole);
    ASSERT_TRUE(bridge->configToPick);
    // The path in the template has become a loaded object, whose own field names the level
    // configuration.
    EXPECT_EQ(bridge->configToPick->config, "GameConfig/Levels/1-1_Config");

    session.Frames(1);
    EXPECT_EQ(display->inits, 1);
    EXPECT_EQ(bridge->Controls(), bridge->interactions.Get());
    EXPECT_EQ(bridge->Rulebook(), bridge->rulebook.get());
    bridge->TriggerGameStart();
    // The whole list is compared, so starting must apply this one consequence and nothing else.
    EXPECT_EQ(display->AppliedIds(), std::vector{ConsequenceId::GameStarted});
}

}  // namespace
}  // namespace MatchTest
