/*
 * Carries what happens in the rules as typed records: causes with an id and a player, consequences
 * with an id alone. The record's constructor stamps the kind into the shared base, so code holding
 * a plain GameEvent can tell them apart by its number. Cause and Consequence own a polymorphic
 * payload and duplicate it through its DeepCopy; the Primitive variants hold the payload by value
 * and rely on its copy constructor.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>

#include "corelib/EventData.h"

namespace StudioBrisvane::Nexo {

enum class GameEventType : int32_t { UNKNOW = 0, CAUSE = 1, CONSEQUENCE = 2 };

class GameEvent {
public:
    GameEvent() = default;
    explicit GameEvent(GameEventType eventType) : type(static_cast<int32_t>(eventType)) {}
    explicit GameEvent(int32_t eventType) : type(eventType) {}
    virtual ~GameEvent() = default;

    // Kept as a plain number, so a value outside GameEventType can be stored as well.
    int32_t type = 0;
};

namespace detail {
// A payload whose DeepCopy answers with another class is a broken override: report it as a bad cast.
template <typename T>
std::unique_ptr<T> CopyPayload(const std::unique_ptr<T>& payload) {
    // A record may have no payload; its copy then has none either.
    if (!payload) return nullptr;
    std::unique_ptr<EventData> copy = payload->DeepCopy();
    auto* typed = dynamic_cast<T*>(copy.get());
    if (typed == nullptr) throw std::bad_cast();
    // Ownership is given up only after the cast succeeded; until then `copy` still frees the
    // object if the throw above happens.
    copy.release();
    return std::unique_ptr<T>(typed);
}
}  // namespace detail

template <std::derived_from<EventData> T>
class Cause : public GameEvent {
public:
    Cause(int32_t causeId, int32_t generatingPlayer, std::unique_ptr<T> causePayload)
        : GameEvent(GameEventType::CAUSE), id(causeId), player(generatingPlayer), payload(std::move(causePayload)) {}

    // The unique_ptr payload rules out plain copying, so the copy is rebuilt through the
    // constructor, which also sets the type again.
    virtual std::unique_ptr<Cause> DeepCopy() const {
        return std::make_unique<Cause>(id, player, detail::CopyPayload(payload));
    }

    int32_t id;
    int32_t player;
    std::unique_ptr<T> payload;
};

template <std::derived_from<EventData> T>
class Consequence : public GameEvent {
public:
    Consequence(int32_t conseqId, std::unique_ptr<T> conseqPayload)
        : GameEvent(GameEventType::CONSEQUENCE), id(conseqId), payload(std::move(conseqPayload)) {}

    virtual std::unique_ptr<Consequence> DeepCopy() const {
        return std::make_unique<Consequence>(id, detail::CopyPayload(payload));
    }

    int32_t id;
    std::unique_ptr<T> payload;
};

template <typename T>
class PrimitiveCause : public GameEvent {
public:
    PrimitiveCause(int32_t causeId, int32_t generatingPlayer, T causePayload)
        : GameEvent(GameEventType::CAUSE), id(causeId), player(generatingPlayer), payload(std::move(causePayload)) {}

    // Copies member by member: a payload that is itself a shared pointer would still point to the
    // same object afterwards.
    virtual std::unique_ptr<PrimitiveCause> DeepCopy() const { return std::make_unique<PrimitiveCause>(*this); }

    int32_t id;
    int32_t player;
    T payload;
};

template <typename T>
class PrimitiveConsequence : public GameEvent {
public:
    PrimitiveConsequence(int32_t conseqId, T conseqPayload)
        : GameEvent(GameEventType::CONSEQUENCE), id(conseqId), payload(std::move(conseqPayload)) {}

    virtual std::unique_ptr<PrimitiveConsequence> DeepCopy() const {
        return std::make_unique<PrimitiveConsequence>(*this);
    }

    int32_t id;
    T payload;
};

}  // namespace StudioBrisvane::Nexo
