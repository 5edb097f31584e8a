/*
 * Runs tweens on small stand-alone components and on node transforms, and checks values, end times
 * and callbacks after a known number of frames. A frame is a tenth of a second, so a one-second
 * tween ends on the tenth. The tweens advance only as Frames steps the engine, and each test reads
 * the target's own field to see the effect.
 */
#include <gtest/gtest.h>

#include "platform/anim/Tween.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

// DOFade accepts either shape: here it drives a float named alpha, in Picture the alpha part of a
// Color.
struct Group : Component {
    float alpha = 1;
};
struct Picture : Component {
    Color color{1, 0, 0, 1};
};

class TweenTest : public testing::EngineTest {
protected:
    GameObject* node = GameObject::Create("Panel");
    Group* group = node->AddComponent<Group>();
};

TEST_F(TweenTest, CompletesAtItsDurationAndCallsBackOnce) {
    int calls = 0;
    double calledAt = -1;
    DOFade(*group, 0, 1).OnComplete([&] {
        ++calls;
        calledAt = engine.time().time;
    });
    Frames(5);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
    Frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(group->alpha, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The callback runs inside the tenth frame, the same one that writes the end value.
    EXPECT_NEAR(calledAt, 1.0, 1e-9);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EasesAndTakesItsStartOnTheFirstStep) {
    auto* picture = node->AddComponent<Picture>();
    DOFade(*picture, 0, 1).SetEase(Ease::InOutQuart);
    picture->color.a = 0.8f;  // set after the tween was made, before it first ran
    Frames(5);
    // The start is read as 0.8 on the first step, not 1 when the tween was made. Half way the ease
    // gives 0.5, so alpha is about 0.4.
    EXPECT_NEAR(picture->color.a, 0.8f * (1 - Evaluate(Ease::InOutQuart, 0.5f)), 1e-5);
    EXPECT_FLOAT_EQ(picture->color.r, 1);
    Frames(5);
    EXPECT_FLOAT_EQ(picture->color.a, 0);
}

TEST_F(TweenTest, MovesANodeAndItsAnchoredPosition) {
    node->transform.localPosition = {0, 0, 0};
    DOMove(*node, {10, -20, 4}, 0.4f);
    DOAnchorPos(*node, {100, 50}, 0.2f).SetEase(Ease::OutBack);
    Frames(2);
    // OutBack overshoots on its way, yet the last step lands on the target. The move lasts twice
    // as long and is half done here.
    EXPECT_EQ(node->transform.anchoredPosition, (Vector2{100, 50}));
    EXPECT_NEAR(node->transform.localPosition.x, 5, 1e-5);
    Frames(2);
    EXPECT_EQ(node->transform.localPosition, (Vector3{10, -20, 4}));
}

TEST_F(TweenTest, KilledOrOrphanedTweensStopWithoutCallingBack) {
    int calls = 0;
    Tween killed = DOFade(*group, 0, 1).OnComplete([&] { ++calls; });
    Frames(3);
    killed.Kill();
    const float held = group->alpha;
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, held);
    EXPECT_FALSE(killed.IsActive());

    GameObject* other = GameObject::Create("Other");
    Tween orphan = DOMove(*other, {1, 1, 1}, 1).OnComplete([&] { ++calls; });
    DOFade(*group, 1, 1).OnComplete([&] { ++calls; });
    // Only the new fade counts; the one killed earlier is no longer among the group's tweens.
    EXPECT_EQ(Tweens::Kill(*group), 1);
    Frames(2);
    Object::Destroy(other);
    Frames(10);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ACallbackMayStartTheNextTween) {
    std::vector<float> ends;
    DOFade(*group, 0, 0.2f).OnComplete([&] {
        // The end value is already written when the callback runs, so this records 0 and the next
        // fade starts from there.
        ends.push_back(group->alpha);
        DOFade(*group, 1, 0.2f).OnComplete([&] { ends.push_back(group->alpha); });
    });
    Frames(6);
    EXPECT_EQ(ends, (std::vector<float>{0, 1}));
}

}  // namespace
}  // namespace platform
