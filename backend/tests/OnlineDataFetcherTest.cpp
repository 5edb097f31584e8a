/*
 * Checks how OnlineDataFetcher runs a list of queries as a coroutine: each starts when the one
 * before calls its continuation, until the pass completes or is aborted. Host is the component the
 * coroutine runs on, and events records the starts and endings in order. Later parks a query's
 * continuation in waiting, and Continue releases it, so a test decides when a query is done. The
 * engine has to step after that, because a waiting pass notices its end at a check in a later
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/OnlineDataFetcher.h"
#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

struct Host : platform::Component {};

class OnlineDataFetcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This switch is global, so TearDown turns it back on for the tests that follow.
        platform::Debug::SetEchoToStderr(false);
        host = platform::GameObject::Create("Screen")->AddComponent<Host>();
    }
    void TearDown() override { platform::Debug::SetEchoToStderr(true); }

    // Starts a pass that records how it ended.
    void Fetch(bool withAbort = true) {
        // Without withAbort the handler is an empty function, which the pass has to skip.
        host->StartCoroutine(fetcher.FetchData(
            [this] { events.push_back("completed"); },
            withAbort ? std::function<void()>([this] { events.push_back("aborted"); }) : nullptr));
    }
    // A query that continues when the test says so.
    OnlineDataFetcher::Query Later(const std::string& name) {
        return [this, name](std::function<void()> next) {
            events.push_back("start " + name);
            waiting.push_back(std::move(next));
        };
    }
    // Needs a parked query. The continuation leaves the list before it runs, because it can start
    // the next query at once, and that one adds itself to the same list.
    void Continue() {
        auto next = std::move(waiting.front());
        waiting.erase(waiting.begin());
        next();
    }

    // Declared first, so it exists before SetUp creates the host and is destroyed after the other
    // members.
    platform::Engine engine;
    Host* host = nullptr;
    OnlineDataFetcher fetcher;
    std::vector<std::string> events;
    std::vector<std::function<void()>> waiting;
};

TEST_F(OnlineDataFetcherTest, APassOfNoQueriesOrOfQueriesThatContinueAtOnceEndsInTheFrameItStarted) {
    // The fetcher has no queries yet, and no step follows: the pass has to end inside
    // StartCoroutine.
    Fetch();
    EXPECT_EQ(events, std::vector<std::string>{"completed"});
    fetcher.queries = {[this](std::function<void()> next) {
                           events.push_back("one");
                           next();
                       },
                       [this](std::function<void()> next) {
                           events.push_back("two");
                           next();
                       }};
    events.clear();
    Fetch();
    EXPECT_EQ(events, (std::vector<std::string>{"one", "two", "completed"}));
}

TEST_F(OnlineDataFetcherTest, QueriesRunOneAfterAnotherAndThePassCompletesAfterTheLast) {
    fetcher.queries = {Later("a"), Later("b")};
    Fetch();
    engine.Step(1.0 / 60);
    EXPECT_EQ(events, std::vector<std::string>{"start a"});
    Continue();
    // The second query starts inside Continue, without a step; only the end of the pass waits for
    // one.
    EXPECT_EQ(events, (std::vector<std::string>{"start a", "start b"}));
    engine.Step(1.0 / 60);
    Continue();
    EXPECT_EQ(events.back(), "start b") << "the end shows at the next check";
    engine.Step(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"start a", "start b", "completed"}));
}

TEST_F(OnlineDataFetcherTest, AnAbortingQueryStopsThePassAndOnlyTheAbortIsReported) {
    // Both rounds use the same fetcher, so an abort request from the first must not stop the
    // second from starting its query.
    for (bool withAbort : {true, false}) {
        SCOPED_TRACE(withAbort);
        events.clear();
        fetcher.queries = {[this](std::function<void()> next) {
                               events.push_back("fails");
                               fetcher.abortRequest = true;
                               // The query continues although it has asked for the abort; the
                               // request still keeps "never" from starting.
                               next();
                           },
                           Later("never")};
        Fetch(withAbort);
        engine.Step(1.0 / 60);
        engine.Step(1.0 / 60);
        const std::vector<std::string> expected =
            withAbort ? std::vector<std::string>{"fails", "aborted"} : std::vector<std::string>{"fails"};
        EXPECT_EQ(events, expected);
        EXPECT_TRUE(waiting.empty());
    }
}

TEST_F(OnlineDataFetcherTest, AnAbortHandlerThatClearsTheRequestLetsThePassComplete) {
    fetcher.queries = {[this](std::function<void()> next) {
        fetcher.Abort();
        next();
    }};
    host->StartCoroutine(fetcher.FetchData([this] { events.push_back("completed"); },
                                           [this] {
                                               events.push_back("aborted");
                                               // The request is looked at again after the handler
                                               // returns. Cleared here, it no longer stops the
                                               // pass, so both endings are reported, in this order.
                                               fetcher.abortRequest = false;
                                           }));
    EXPECT_EQ(events, (std::vector<std::string>{"aborted", "completed"}));
}

// The on-the-fly fetch takes no completion callback, so its end is seen by a second routine that
// awaits it and then sets ended.
struct Waiter : platform::Component {
    bool ended = false;
    platform::Routine WaitFor(platform::Coroutine pass) {
        co_await pass;
        ended = true;
    }
};

TEST_F(OnlineDataFetcherTest, AnOnTheFlyFetchEndsWhenItsQueryContinued) {
    auto* waiter = platform::GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->WaitFor(host->StartCoroutine(fetcher.OnTheFlySimpleFetch(Later("one")))));
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_EQ(events, std::vector<std::string>{"start one"});
    EXPECT_FALSE(waiter->ended);
    Continue();
    // Two steps leave room for the fetch to notice the continuation and for the waiter to resume
    // after it.
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(waiter->ended);
    EXPECT_EQ(events, std::vector<std::string>{"start one"});
}

}  // namespace
