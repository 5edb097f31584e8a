/*
 * Drives an Animator through a controller written as JSON and checks which states it enters, what
 * its tracks write to the nodes and how its parameters behave. The fixture builds a Box with a
 * child Mark, and the tests set parameters, step frames of 0.1 s and then read the state, the
 * transforms or the Journal. A parameter change takes effect on the state in a later frame, so the
 * order of setting and stepping matters throughout. The last tests cover the way in: which
 * controllers are refused when parsed, and how a template gets its controller by path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ComponentRegistry.h"
#include "platform/Journal.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PropertyBindings.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

// The die box vocabulary: an int "State", a trigger "Consolidate" and a bool "Closed".
constexpr const char* kBoxController = R"({
  "assetType": "AnimatorController",
  "defaultState": "Idle",
  "parameters": [
    {"name": "State", "type": "int", "default": 0},
    {"name": "Consolidate", "type": "trigger"},
    {"name": "Later", "type": "trigger"},
    {"name": "Closed", "type": "bool"},
    {"name": "Blend", "type": "float", "default": 0.5}
  ],
  "anyState": [
    {"to": "Undo", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 3}]},
    {"to": "UndoUsed", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 4}]}
  ],
  "states": [
    {"name": "Idle", "length": 1, "loop": true,
     "tracks": [{"path": "Mark", "property": "active", "step": true, "keys": [{"time": 0, "value": 0}]},
                {"path": "", "property": "localScale.x", "keys": [{"time": 0, "value": 1}]}],
     "transitions": [
       {"to": "Selected", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 1}]},
       {"to": "Consolidated", "conditions": [{"parameter": "Consolidate"}]},
       {"to": "Selected", "conditions": [{"parameter": "State", "mode": "Greater", "threshold": 0}]}
     ]},
    {"name": "Selected", "length": 0.5,
     "tracks": [{"path": "Mark", "property": "active", "step": true, "keys": [{"time": 0, "value": 1}]},
                {"path": "", "property": "localScale.x",
                 "keys": [{"time": 0, "value": 1, "outTangent": 1}, {"time": 0.5, "value": 1.5, "inTangent": 1}]}],
     "transitions": [
       {"to": "Idle", "duration": 0.2, "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 0}]},
       {"to": "Consolidated", "conditions": [{"parameter": "Consolidate"}]}
     ]},
    {"name": "Consolidated", "length": 0.3,
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Undo", "transitions": [{"to": "Idle", "conditions": [{"parameter": "State", "mode": "Less", "threshold": 3}]}]},
    {"name": "UndoUsed", "transitions": [{"to": "Idle", "conditions": [{"parameter": "State", "mode": "Less", "threshold": 3}]}]},
    {"name": "Pulse", "length": 0.4, "loop": true,
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "Closed"}]}]}
  ]
})";

class AnimatorTest : public testing::EngineTest {
protected:
    AnimatorTest() {
        Journal::Enable(true);
        // Mark starts inactive, which is also what the Idle track writes, so it becomes active
        // when Selected takes over.
        mark->SetActive(false);
        animator->SetController(Controller(kBoxController));
    }

    // Parses through the same conversion that the refusal test uses, so a faulty controller text
    // throws here. The result is const because animators can share one controller.
    static std::shared_ptr<const AnimatorController> Controller(const char* json) {
        return std::make_shared<const AnimatorController>(
            nlohmann::json::parse(json).get<AnimatorController>());
    }

    std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

    std::vector<std::string> Entered() const {
        std::vector<std::string> entered;
        // The same channel also carries parameter changes such as "Box State=1", so the prefix
        // picks out the state entries and its 10 characters are cut off. The expected lists begin
        // with the first transition, as the initial Idle is not among them.
        for (const auto& detail : Journal::Details("animator")) {
            if (detail.starts_with("Box enter ")) entered.push_back(detail.substr(10));
        }
        return entered;
    }

    // The order of these three counts: mark needs box as its parent, and animator is added to box.
    // They are initialized before the constructor body uses them.
    GameObject* box = GameObject::Create("Box");
    GameObject* mark = GameObject::Create("Mark", box);
    Animator* animator = box->AddComponent<Animator>();
};

TEST_F(AnimatorTest, ATriggerIsConsumedOnceByTheTransitionItFires) {
    // Idle tries "State == 1" before the trigger, so the trigger waits for Selected to use it.
    animator->SetInteger("State", 1);
    // Both are set before the frame. Idle's first transition takes State == 1, and one transition
    // is made per frame, so the trigger is still set in Selected and fires in the second frame.
    animator->SetTrigger("Consolidate");
    Frames(1);
    EXPECT_EQ(State(), "Selected");
    EXPECT_TRUE(animator->GetBool("Consolidate"));
    Frames(1);
    EXPECT_EQ(State(), "Consolidated");
    EXPECT_FALSE(animator->GetBool("Consolidate"));
    // Without this, Idle would leave for Selected again as soon as Consolidated ends, since State
    // would still be 1.
    animator->SetInteger("State", 0);
    Frames(10);  // back to Idle by exit time after 0.3 s, and it stays there
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Selected", "Consolidated", "Idle"}));
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesStaysSet) {
    // No transition in the controller names Later, so nothing can consume it and ResetTrigger is
    // what clears it.
    animator->SetTrigger("Later");
    animator->SetInteger("State", 1);
    Frames(3);
    EXPECT_EQ(State(), "Selected");
    EXPECT_TRUE(animator->GetBool("Later"));
    animator->ResetTrigger("Later");
    EXPECT_FALSE(animator->GetBool("Later"));
}

TEST_F(AnimatorTest, AnIntParameterDrivesTransitionsInTheirOrder) {
    // Each value is held for a frame; any-state transitions are tried before the state's own, and the first
    // transition that holds wins over later ones that also hold.
    for (int value : {1, 0, 3, 4, 0, 2}) {
        // State 1 leads to Selected, 0 back to Idle, 3 to Undo and 4 from there to UndoUsed,
        // although Undo's own transition asks for less than 3. The last value, 2, fails Idle's
        // test for 1 but passes its later test for greater than 0, so Selected comes again.
        animator->SetInteger("State", value);
        // Four frames leave room for the 0.2 s fade from Selected to Idle. They also show that an
        // any-state transition does not enter its target again while the condition keeps holding,
        // since Undo is listed once.
        Frames(4);
    }
    EXPECT_EQ(Entered(),
              (std::vector<std::string>{"Selected", "Idle", "Undo", "UndoUsed", "Idle", "Selected"}));
    EXPECT_EQ(animator->GetInteger("State"), 2);
}

TEST_F(AnimatorTest, TracksWriteTheNodesAndCrossFadeOverTheirDuration) {
    Frames(1);
    EXPECT_FALSE(mark->activeSelf());
    animator->SetInteger("State", 1);
    Frames(1);  // enters Selected at 0
    EXPECT_TRUE(mark->activeSelf());
    // The curve rises from 1 to 1.5 over 0.5 s, which these five frames cover exactly.
    Frames(5);
    EXPECT_NEAR(box->transform.localScale.x, 1.5f, 1e-5);  // clamped at its last key
    animator->SetInteger("State", 0);
    Frames(1);  // the fade to Idle begins
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Idle");
    Frames(1);  // halfway through 0.2 s
    // Half of Selected's 1.5 and half of Idle's 1 make 1.25. The value fading out is still the
    // clamped end of its curve.
    EXPECT_NEAR(box->transform.localScale.x, 1.25f, 1e-4);
    // The second 0.1 s completes the fade, after which Idle alone writes the scale and the active
    // flag.
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 1);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(AnimatorTest, PlaySpeedAndEnabledShapeTheClock) {
    animator->Play("Pulse", 0.25f);
    EXPECT_EQ(State(), "Pulse");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    animator->speed = 2;
    Frames(3);  // 0.1 + 3 · 0.2 / 0.4
    // Play starts at 0.25 of 0.4 s, which is 0.1 s. Three frames at speed 2 add 0.6 s, and 0.7 /
    // 0.4 gives 1.75 passes.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.75f, 1e-5);
    animator->SetEnabled(false);
    // Set after the animator is disabled, so the test needs the flag to count when it comes back
    // and not just when it goes.
    animator->keepStateOnDisable = true;
    Frames(3);
    animator->SetEnabled(true);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.75f, 1e-5);
    // A looping state's exit time below 1 opens once per pass: at 2.5, not at once.
    animator->SetBool("Closed", true);
    // At speed 2 a frame adds half a pass, so this one reaches 2.25 and the exit at 2.5 is still
    // ahead. The next reaches 2.75 and crosses it.
    Frames(1);
    EXPECT_EQ(State(), "Pulse");
    Frames(2);
    EXPECT_EQ(State(), "Idle");
    // An unknown state name leaves the current state as it is.
    animator->Play("Nowhere");
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ReactivationStartsOverUnlessAskedToKeepState) {
    animator->SetInteger("State", 1);
    Frames(1);
    box->SetActive(false);
    box->SetActive(true);
    // Both the state and the parameters go back to the controller's defaults. If State had stayed
    // 1, the animator would move to Selected again in the next frame.
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);

    animator->keepStateOnDisable = true;
    animator->SetInteger("State", 1);
    Frames(1);
    box->SetActive(false);
    box->SetActive(true);
    EXPECT_EQ(State(), "Selected");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreRefusedButJournaled) {
    // Missing is not declared, and State is an int that cannot take a bool, so neither call
    // changes a value. Blend is a float and is accepted, yet the Journal lists the three calls
    // alike.
    animator->SetInteger("Missing", 3);
    animator->SetBool("State", true);
    animator->SetFloat("Blend", 0.25f);
    EXPECT_FALSE(animator->HasParameter("Missing"));
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(Journal::Details("animator"),
              (std::vector<std::string>{"Box Missing=3", "Box State=true", "Box Blend=0.25"}));
}

TEST_F(AnimatorTest, BindingsAddedLaterAreWritten) {
    struct Fill : Component {
        float amount = 0;
    };
    // The binding and the component are in place before the controller is set, so its track can
    // find both.
    PropertyBindings::Register<Fill>(
        "Fill.amount", [](Fill& f) { return f.amount; }, [](Fill& f, float v) { f.amount = v; });
    auto* fill = mark->AddComponent<Fill>();
    // Two of the three tracks cannot be written, one for a missing node and one for an unknown
    // property, and they must not stop the first. No defaultState is given, so the state named
    // first is the one that plays.
    animator->SetController(Controller(R"({"states": [{"name": "Grow", "tracks": [
        {"path": "Mark", "property": "Fill.amount", "keys": [{"time": 0, "value": 0, "outTangent": 1},
                                                            {"time": 1, "value": 1, "inTangent": 1}]},
        {"path": "Gone", "property": "Fill.amount", "keys": [{"time": 0, "value": 1}]},
        {"path": "Mark", "property": "Unknown.value", "keys": [{"time": 0, "value": 1}]}]}]})"));
    // The state has been running since SetController, so four frames mean 0.4 s, and a slope of 1
    // makes that the value.
    Frames(4);
    EXPECT_NEAR(fill->amount, 0.4f, 1e-5);
}

TEST(AnimatorControllerTest, RefusesBrokenControllers) {
    // In order: an unknown target, a duplicate state name, an unknown default state, a transition
    // with neither condition nor exit time, an int condition without a mode, an undeclared
    // parameter, an unknown parameter type and a negative duration. The first and last cases set
    // hasExitTime so that a missing condition is not what gets them refused.
    const char* broken[] = {
        R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
        R"({"states": [{"name": "A"}, {"name": "A"}]})",
        R"({"defaultState": "B", "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
        R"({"parameters": [{"name": "N", "type": "int"}],
            "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "N"}]}]}]})",
        R"({"parameters": [{"name": "T", "type": "trigger"}],
            "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]})",
        R"({"parameters": [{"name": "T", "type": "colour"}]})",
        R"({"states": [{"name": "A", "transitions": [{"to": "A", "hasExitTime": true, "duration": -1}]}]})",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        EXPECT_THROW(nlohmann::json::parse(json).get<AnimatorController>(), AssetError);
    }
}

TEST_F(AnimatorTest, TemplatesCreateAnimatorsWithControllersLoadedByPath) {
    // Makes the Animator type known by name, which the template below needs.
    RegisterAnimationComponents();
    const auto root = data.path() / "resources";
    std::filesystem::create_directories(root / "Animators");
    std::ofstream(root / "Animators/Box.json") << kBoxController;
    std::ofstream(root / "Animators/Broken.json")
        << R"({"assetType": "AnimatorController", "states": [{"name": "A", "transitions": [{"to": "Z", "hasExitTime": true}]}]})";
    std::ofstream(root / "Row.json") << R"({"assetType": "Template", "root": {"name": "Row", "children": [
        {"name": "Mark"}], "components": [{"type": "Animator", "fields": {"controller": "Animators/Box", "speed": 2}}]}})";
    Resources::SetRoot(root);

    // Loading reports the broken file with null, where parsing it directly throws.
    EXPECT_EQ(Resources::Load<AnimatorController>("Animators/Broken"), nullptr);
    GameObject* row = Object::Instantiate(*Resources::Load<GameObject>("Row"));
    auto* copy = row->GetComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->speed, 2);
    // The template's controller and a direct load are the same object, so rows made from one
    // template share it while each animator holds its own state and parameters.
    EXPECT_EQ(copy->controller, Resources::Load<AnimatorController>("Animators/Box"));
    Frames(1);
    // Row.json leaves Mark active, so this shows that Idle's track was written. The track path
    // starts at the node with the animator.
    EXPECT_FALSE(row->FindChild("Mark")->activeSelf());
    copy->SetInteger("State", 1);
    Frames(1);
    EXPECT_EQ(copy->GetCurrentAnimatorStateInfo().name, "Selected");
    EXPECT_TRUE(row->FindChild("Mark")->activeSelf());
}

}  // namespace
}  // namespace platform
