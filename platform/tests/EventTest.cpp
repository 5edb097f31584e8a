/*
 * Checks who hears an event after listeners are added, removed or destroyed, and that a debug
 * subscriber gets no more lines once removed. The fixture puts one Listener on each of two nodes.
 * Hear records the value and Other its negative, so the lists show which method ran as well as
 * what it received.
 */
#include <gtest/gtest.h>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

using testing::EngineTest;

class Listener : public Component {
public:
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
    void Other(int value) { heard.push_back(-value); }
};

class EventTest : public EngineTest {
protected:
    Listener* a = GameObject::Create("A")->AddComponent<Listener>();
    Listener* b = GameObject::Create("B")->AddComponent<Listener>();
    Event<int> event;
};

TEST_F(EventTest, HandlerOfADestroyedOwnerIsSkipped) {
    int plain = 0;
    event.AddListener(a, &Listener::Hear);
    event.AddListener(*b, [&](int v) { plain += v; });
    event.AddListener([&](int v) { plain += 10 * v; });
    // Takes b's component down with its node, so the lambda tied to b must not add its 1: plain
    // ends at 10, not 11. The dead entry no longer counts either, leaving two of three.
    Object::DestroyImmediate(&b->gameObject());
    event.Invoke(1);
    EXPECT_EQ(a->heard, std::vector<int>{1});
    EXPECT_EQ(plain, 10);
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST_F(EventTest, ListenersAreRemovedByIdentityByOwnerOrAllAtOnce) {
    event.AddListener(a, &Listener::Hear);
    event.AddListener(a, &Listener::Other);
    event.AddListener(b, &Listener::Hear);
    ListenerId lambda = event.AddListener([&](int v) { a->heard.push_back(100 + v); });

    event.RemoveListener(a, &Listener::Hear);  // only this pair
    event.RemoveListener(lambda);
    event.Invoke(2);
    EXPECT_EQ(a->heard, std::vector<int>{-2});
    EXPECT_EQ(b->heard, std::vector<int>{2});

    event.RemoveListeners(*b);
    event.Invoke(3);
    EXPECT_EQ(b->heard, std::vector<int>{2});

    event.RemoveAllListeners();
    event.Invoke(4);
    EXPECT_EQ(a->heard, (std::vector<int>{-2, -3}));
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(EventTest, ChangesDuringInvokeApplyFromTheNextOne) {
    // Declared ahead of the lambda that captures it by reference, and filled in before Invoke,
    // when the lambda reads it.
    ListenerId second;
    event.AddListener([&](int) {
        event.RemoveListener(second);
        event.AddListener(a, &Listener::Other);
    });
    second = event.AddListener(b, &Listener::Hear);
    event.Invoke(1);
    EXPECT_TRUE(b->heard.empty());  // removed before its turn came
    EXPECT_TRUE(a->heard.empty());  // added during the call
}

TEST(DebugTest, SubscribersSeeEveryLineUntilRemoved) {
    Debug::SetEchoToStderr(false);
    std::vector<std::pair<LogType, std::string>> lines;
    // The lambda writes to a local vector, so it must be unsubscribed before the test returns.
    // Building a std::string copies the text out of the view.
    const int id = Debug::AddSubscriber([&](LogType t, std::string_view m) { lines.emplace_back(t, m); });
    Debug::Log("a");
    Debug::LogWarning("b");
    Debug::LogError("c");
    Debug::RemoveSubscriber(id);
    Debug::Log("d");
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(lines, (std::vector<std::pair<LogType, std::string>>{
                         {LogType::Log, "a"}, {LogType::Warning, "b"}, {LogType::Error, "c"}}));
}

}  // namespace
}  // namespace platform
