/*
 * Compares curve and easing results with values worked out by hand. A curve joins its keys with
 * cubic pieces shaped by their tangents and holds the end values outside its range, while an Ease
 * maps a progress from 0 to 1 onto a shaped one. Nothing here needs an engine or files, so the
 * tests are plain ones without a fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Ease.h"

namespace platform {
namespace {

// As a tangent it turns a segment into a step that keeps the earlier key's value.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, PassesThroughEveryKeyAndHoldsItsEnds) {
    // The numbers in a key are time, value, incoming tangent and outgoing tangent. The four curves
    // cover straight, flat, uneven and stepped segments, because hitting the keys must not depend
    // on the tangents.
    const std::vector<AnimationCurve> curves = {
        AnimationCurve::Linear(0, 0, 1, 1),
        AnimationCurve::EaseInOut(0.5f, 2, 2, -1),
        AnimationCurve({{0, 0, 0, 4}, {0.3f, 1, -2, -2}, {0.7f, 0.2f, 5, 0}, {1.5f, 3, 1, 1}}),
        AnimationCurve({{0, 1, 0, kInf}, {1, 0, kInf, 0}}),
    };
    for (const auto& curve : curves) {
        for (const Keyframe& key : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
        EXPECT_FLOAT_EQ(curve.Evaluate(curve.startTime() - 10), curve.keys().front().value);
        EXPECT_FLOAT_EQ(curve.Evaluate(curve.endTime() + 10), curve.keys().back().value);
    }
}

TEST(AnimationCurveTest, InterpolatesWithTheKeysTangents) {
    // Flat tangents give the smoothstep 3s² − 2s³.
    const auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // 3 · 0.0625 − 2 · 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f);
    // Tangents are per second, so a span of 2 doubles their pull: h10(0.5) · 2 · 3.
    const AnimationCurve steep({{0, 0, 0, 3}, {2, 0, 0, 0}});
    EXPECT_FLOAT_EQ(steep.Evaluate(1), 0.125f * 2 * 3);
    // An infinite tangent holds the value up to the next key.
    const AnimationCurve step({{0, 1, 0, kInf}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    // The step ends exactly at the next key, whose own value counts from there on.
    EXPECT_FLOAT_EQ(step.Evaluate(1), 0);
    // A curve without keys evaluates to 0, so callers can use an unset one.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesSameTime) {
    AnimationCurve curve;
    curve.AddKey({1, 5});
    curve.AddKey({0, 2});
    // This replaces the value 5 at time 1, so two keys remain. Two keys at one time would leave a
    // segment of zero length.
    curve.AddKey({1, 7});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve.keys()[0].value, 2);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 7);
}

TEST(AnimationCurveTest, ReadsAndWritesJsonWithInfiniteTangents) {
    // JSON has no number for infinity, so the tangent is written as a string and has to survive a
    // trip out and back. Tangents may be left out, but other text in their place is an error.
    const auto j = nlohmann::json::parse(
        R"({"keys": [{"time": 0, "value": 1, "outTangent": "Infinity"}, {"time": 1, "value": 0}]})");
    const auto curve = j.get<AnimationCurve>();
    EXPECT_TRUE(std::isinf(curve.keys()[0].outTangent));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    const auto again = nlohmann::json(curve).get<AnimationCurve>();
    EXPECT_TRUE(std::isinf(again.keys()[0].outTangent));
    EXPECT_FLOAT_EQ(again.Evaluate(1), 0);
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 1, "inTangent": "x"}]})")
                         .get<AnimationCurve>());
}

TEST(EaseTest, MapsEndsToEndsAndShapesTheMiddle) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out cases are taken at quarter points because they all pass through 0.5 in the
    // middle. InOutQuart at 0.25 is 8 · 0.25⁴ = 0.03125, and at 0.75 it mirrors that as 1 −
    // 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 0), 0);
    EXPECT_NEAR(Evaluate(Ease::OutBack, 1), 1, 1e-6);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);  // overshoots, then settles
    // Progress beyond 1 is clamped first; otherwise the square of 2 would give 4.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 2), 1);
}

}  // namespace
}  // namespace platform
