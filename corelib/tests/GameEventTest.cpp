/*
 * Checks that events get their type number from the constructor and that DeepCopy yields an event
 * sharing no payload with its source. Payloads held by pointer are cloned through their own
 * virtual DeepCopy and cast back to the event's payload class, while primitive payloads are copied
 * by value.
 */
#include "corelib/GameEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

using namespace StudioBrisvane::Nexo;

namespace {
struct TextPayload : EventData {
    explicit TextPayload(std::string t) : text(std::move(t)) {}
    // Copying *this carries the text along, which lets the tests compare a clone's content with
    // the source.
    std::unique_ptr<EventData> DeepCopy() const override { return std::make_unique<TextPayload>(*this); }
    std::string text;
};

struct OtherPayload : EventData {
    std::unique_ptr<EventData> DeepCopy() const override { return std::make_unique<OtherPayload>(); }
};

// A payload whose copy answers with the wrong class.
struct BrokenPayload : EventData {
    std::unique_ptr<EventData> DeepCopy() const override { return std::make_unique<OtherPayload>(); }
};
}  // namespace

TEST(GameEvent, ConstructorsSetTheType) {
    EXPECT_EQ(GameEvent().type, 0);
    EXPECT_EQ(GameEvent(GameEventType::CONSEQUENCE).type, 2);
    EXPECT_EQ(GameEvent(int32_t{7}).type, 7);
    EXPECT_EQ(Cause<TextPayload>(1, 2, nullptr).type, static_cast<int32_t>(GameEventType::CAUSE));
    EXPECT_EQ(Consequence<TextPayload>(1, nullptr).type, static_cast<int32_t>(GameEventType::CONSEQUENCE));
    EXPECT_EQ(PrimitiveCause<int>(1, 2, 3).type, static_cast<int32_t>(GameEventType::CAUSE));
    EXPECT_EQ(PrimitiveConsequence<int>(1, 3).type, static_cast<int32_t>(GameEventType::CONSEQUENCE));
}

TEST(GameEvent, DeepCopyOwnsAnIndependentPayload) {
    Cause<TextPayload> cause(4, 1, std::make_unique<TextPayload>("place"));
    auto causeCopy = cause.DeepCopy();
    // The source changes after the copy; a shared payload would make the copy read "changed" too.
    cause.payload->text = "changed";
    EXPECT_EQ(causeCopy->id, 4);
    EXPECT_EQ(causeCopy->player, 1);
    EXPECT_EQ(causeCopy->payload->text, "place");

    Consequence<TextPayload> consequence(9, std::make_unique<TextPayload>("placed"));
    auto consequenceCopy = consequence.DeepCopy();
    EXPECT_NE(consequenceCopy->payload.get(), consequence.payload.get());
    EXPECT_EQ(consequenceCopy->payload->text, "placed");

    // A null payload is not cloned; the copy's payload is null as well.
    EXPECT_EQ(Cause<TextPayload>(1, 1, nullptr).DeepCopy()->payload, nullptr);
    EXPECT_EQ(Consequence<TextPayload>(1, nullptr).DeepCopy()->payload, nullptr);

    auto primitive = PrimitiveCause<std::string>(3, 2, "x").DeepCopy();
    EXPECT_EQ(primitive->payload, "x");
    EXPECT_EQ(PrimitiveConsequence<int>(5, 6).DeepCopy()->payload, 6);
}

TEST(GameEvent, PayloadCopyOfTheWrongClassIsABadCast) {
    Cause<BrokenPayload> cause(1, 1, std::make_unique<BrokenPayload>());
    // The payload's DeepCopy returns an OtherPayload, which cannot be cast to BrokenPayload.
    EXPECT_THROW(cause.DeepCopy(), std::bad_cast);
}
