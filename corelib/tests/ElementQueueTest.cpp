/*
 * Drives the element queue through enqueueing, clearance and handler changes, and records what is
 * delivered and when. Elements leave the queue for the handlers while clearance is given and a
 * handler exists; otherwise they wait in order. Several handlers call back into the queue while it
 * is delivering, which is where the order of events matters most. The last two tests cover the
 * debug variant, which reports calls through callbacks.
 */
#include "corelib/ElementQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "corelib/DebugElementQueue.h"

using StudioBrisvane::Nexo::DebugElementQueue;
using StudioBrisvane::Nexo::ElementQueue;

namespace {
using Log = std::vector<std::string>;
}  // namespace

TEST(ElementQueue, WithClearanceDeliversBeforeEnqueueReturns) {
    std::vector<int> seen;
    ElementQueue<int> queue([&](int e) { seen.push_back(e); }, true);
    for (int e : {1, 2, 3}) {
        queue.EnqueueElement(e);
        EXPECT_EQ(seen.back(), e);
        // Delivery happens inside EnqueueElement, so the queue is empty again after each call.
        EXPECT_FALSE(queue.HasNext());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(ElementQueue, WithheldClearanceKeepsElementsUntilGiven) {
    std::vector<int> seen;
    ElementQueue<int> queue([&](int e) { seen.push_back(e); }, false);
    for (int e : {1, 2, 3}) queue.EnqueueElement(e);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(queue.QueueSize(), 3);

    // One call drains everything that waited, oldest first, because this handler does not revoke.
    queue.GiveClearance();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(queue.HasNext());

    // Clearance on an empty queue stays set: the next element goes straight through.
    queue.EnqueueElement(4);
    EXPECT_EQ(seen.back(), 4);
}

TEST(ElementQueue, HandlerThatRevokesGetsOneElementPerClearance) {
    std::vector<int> seen;
    // Declared before the queue is built so that the handler can capture it by reference; it is
    // not used until the first delivery.
    std::unique_ptr<ElementQueue<int>> queue;
    queue = std::make_unique<ElementQueue<int>>(
        [&](int e) {
            seen.push_back(e);
            // Takes effect as soon as the handler returns: the delivery loop must look at the
            // clearance again before each element.
            queue->RevokeClearance();
        },
        false);
    for (int e : {1, 2, 3}) queue->EnqueueElement(e);

    for (int round = 1; round <= 3; ++round) {
        queue->GiveClearance();
        ASSERT_EQ(seen.size(), static_cast<size_t>(round));
        EXPECT_EQ(seen.back(), round);
        // Three elements wait at first, so rounds 1, 2 and 3 leave 2, 1 and 0.
        EXPECT_EQ(queue->QueueSize(), 3 - round);
    }
    // Revoked again by the last handler call: a new element waits.
    queue->EnqueueElement(4);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(queue->HasNext());
}

// Enqueueing during a delivery must add to the queue without starting a second delivery inside the
// first. A nested one would log "begin 2" before "end 1".
TEST(ElementQueue, ElementsEnqueuedByAHandlerArriveAfterItReturns) {
    Log log;
    std::unique_ptr<ElementQueue<int>> queue;
    queue = std::make_unique<ElementQueue<int>>(
        [&](int e) {
            log.push_back("begin " + std::to_string(e));
            if (e == 1) {
                // Clearance is still given here, so it is the running delivery that makes these
                // two wait.
                queue->EnqueueElement(2);
                queue->EnqueueElement(3);
            }
            log.push_back("end " + std::to_string(e));
        },
        true);
    queue->EnqueueElement(1);
    EXPECT_EQ(log, (Log{"begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3"}));
}

TEST(ElementQueue, GiveClearanceFromAHandlerOnlySetsTheFlag) {
    Log log;
    std::unique_ptr<ElementQueue<int>> queue;
    queue = std::make_unique<ElementQueue<int>>(
        [&](int e) {
            log.push_back("begin " + std::to_string(e));
            // Revoking and giving again leaves clearance set, so the outer loop goes on to element
            // 2. The inner GiveClearance must not deliver it itself, or its log lines would fall
            // between those of element 1.
            queue->RevokeClearance();
            queue->GiveClearance();
            log.push_back("end " + std::to_string(e));
        },
        false);
    queue->EnqueueElement(1);
    queue->EnqueueElement(2);
    queue->GiveClearance();
    EXPECT_EQ(log, (Log{"begin 1", "end 1", "begin 2", "end 2"}));
}

// Next and Peek hand out elements directly, even without clearance. Next removes the element and
// Peek leaves it in place; on an empty queue of pointers both give null.
TEST(ElementQueue, NextPeekAndClearBypassHandlersAndClearance) {
    int calls = 0;
    ElementQueue<std::shared_ptr<int>> queue([&](const std::shared_ptr<int>&) { ++calls; }, false);
    EXPECT_EQ(queue.Next(), nullptr);
    EXPECT_EQ(queue.Peek(), nullptr);

    queue.EnqueueElement(std::make_shared<int>(7));
    queue.EnqueueElement(std::make_shared<int>(8));
    EXPECT_EQ(*queue.Peek(), 7);
    EXPECT_EQ(queue.QueueSize(), 2);
    EXPECT_EQ(*queue.Next(), 7);
    EXPECT_EQ(queue.QueueSize(), 1);

    queue.Clear();
    EXPECT_FALSE(queue.HasNext());
    // Clearance comes after the queue was emptied, so the handler count must still be 0: neither
    // Next nor Clear may have called it.
    queue.GiveClearance();
    EXPECT_EQ(calls, 0);
}

// Clearance alone does not use elements up: with nobody to receive them they stay queued.
TEST(ElementQueue, WithoutHandlersNothingIsDelivered) {
    ElementQueue<int> queue;
    queue.GiveClearance();
    queue.EnqueueElement(1);
    queue.EnqueueElement(2);
    EXPECT_EQ(queue.QueueSize(), 2);

    // Adding a handler delivers nothing by itself; the next enqueue drains in order.
    std::vector<int> seen;
    queue.AddDequeueHandler([&](int e) { seen.push_back(e); });
    EXPECT_TRUE(seen.empty());
    // Elements 1 and 2 go out before the 3 that triggered the delivery.
    queue.EnqueueElement(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    // An empty handler is not registered, and the id 0 says so.
    EXPECT_EQ(queue.AddDequeueHandler(nullptr), 0u);
}

TEST(ElementQueue, HandlerChangesApplyFromTheNextElement) {
    Log log;
    ElementQueue<int> queue;
    // Filled in after the first handler is registered, but before any element arrives to make that
    // handler use it.
    ElementQueue<int>::HandlerId second = 0;
    queue.AddDequeueHandler([&](int e) {
        log.push_back("a" + std::to_string(e));
        if (e == 1) {
            // Removes b and adds c while element 1 is still being delivered, so the set of
            // handlers for that element must stay fixed until it is finished.
            queue.RemoveDequeueHandler(second);
            queue.AddDequeueHandler([&](int x) { log.push_back("c" + std::to_string(x)); });
        }
    });
    second = queue.AddDequeueHandler([&](int e) { log.push_back("b" + std::to_string(e)); });
    queue.EnqueueElement(1);
    queue.EnqueueElement(2);
    queue.GiveClearance();
    // b still hears element 1, which was under way when it was removed; c starts with element 2.
    EXPECT_EQ(log, (Log{"a1", "b1", "a2", "c2"}));
    // The id is already gone, so a second removal reports false.
    EXPECT_FALSE(queue.RemoveDequeueHandler(second));
}

TEST(ElementQueue, LastHandlerRemovedStopsTheLoop) {
    ElementQueue<int> queue;
    ElementQueue<int>::HandlerId id = 0;
    std::vector<int> seen;
    id = queue.AddDequeueHandler([&](int e) {
        seen.push_back(e);
        // With no handler left, the loop must stop rather than take element 2 out and lose it.
        queue.RemoveDequeueHandler(id);
    });
    queue.EnqueueElement(1);
    queue.EnqueueElement(2);
    queue.GiveClearance();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(queue.QueueSize(), 1);
}

// The element leaves the queue before its handlers run, so an exception costs that element but not
// the ones behind it.
TEST(ElementQueue, ThrowingHandlerLosesOnlyItsElement) {
    std::vector<int> seen;
    std::vector<int> laterHandler;
    ElementQueue<int> queue(
        [&](int e) {
            seen.push_back(e);
            if (e == 2) throw std::runtime_error("handler failed");
        },
        false);
    queue.AddDequeueHandler([&](int e) { laterHandler.push_back(e); });
    for (int e : {1, 2, 3}) queue.EnqueueElement(e);

    // The exception passes through to whoever gave the clearance.
    EXPECT_THROW(queue.GiveClearance(), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The second handler misses element 2 because the first one threw before its turn.
    EXPECT_EQ(laterHandler, (std::vector<int>{1}));
    EXPECT_EQ(queue.QueueSize(), 1);

    // The re-entry guard was reset: the waiting element and new ones still arrive, 2 is not repeated.
    queue.EnqueueElement(4);
    // Clearance survived the exception, so enqueueing 4 first delivers the waiting 3.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(laterHandler, (std::vector<int>{1, 3, 4}));
}

// Each report must come before its effect: "GiveClearance" is logged ahead of the delivery it
// starts. The two prints come first because the elements are enqueued without clearance.
TEST(DebugElementQueue, ReportsBeforeTheQueueActs) {
    Log log;
    std::unique_ptr<DebugElementQueue<int>> queue;
    queue = std::make_unique<DebugElementQueue<int>>(
        [&](int e) { log.push_back("print " + std::to_string(e)); },
        [&](const std::string& state) { log.push_back(state); },
        [&](int e) {
            log.push_back("deliver " + std::to_string(e));
            // Called on the debug queue from inside a delivery, so it is reported too, right after
            // "deliver".
            queue->RevokeClearance();
        },
        false);
    queue->EnqueueElement(1);
    queue->EnqueueElement(2);
    queue->GiveClearance();
    queue->GiveClearance();
    EXPECT_EQ(log, (Log{"print 1", "print 2", "GiveClearance", "deliver 1", "RevokeClearance", "GiveClearance",
                        "deliver 2", "RevokeClearance"}));
}

TEST(DebugElementQueue, WorksWithoutCallbacksOrHandler) {
    // Both callbacks may be null; the calls then work without reporting.
    DebugElementQueue<int> quiet(nullptr, nullptr);
    quiet.GiveClearance();
    quiet.EnqueueElement(1);
    quiet.RevokeClearance();
    // The element stays because no handler was given, even though clearance was set when it
    // arrived.
    EXPECT_EQ(quiet.QueueSize(), 1);

    std::vector<int> seen;
    DebugElementQueue<int> withHandler(nullptr, nullptr, [&](int e) { seen.push_back(e); }, true);
    withHandler.EnqueueElement(5);
    EXPECT_EQ(seen, (std::vector<int>{5}));
}
