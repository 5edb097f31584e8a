/*
 * Tests a queue that takes tasks from other threads and runs them on the thread that calls Drain.
 * Drain returns how many tasks it ran, and the tests use that count to tell whether work was lost,
 * repeated or postponed.
 */
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Debug.h"

namespace platform {
namespace {

TEST(MainThreadQueue, RunsTasksFromManyThreadsInPostOrderPerThread) {
    MainThreadQueue queue;
    constexpr int threads = 4;
    constexpr int perThread = 500;
    std::vector<std::vector<int>> seen(threads);
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        // The loop variable t is copied because it changes while the thread runs. The lists need
        // no lock: tasks write to them during Drain, on this thread.
        posters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    size_t ran = 0;
    while (ran < threads * perThread) ran += queue.Drain();  // drained while others still post
    for (auto& poster : posters) poster.join();
    // The loop has already counted 4 * 500 = 2000 tasks, so this drain must add nothing; a task
    // run twice would push the total over.
    ran += queue.Drain();

    EXPECT_EQ(ran, static_cast<size_t>(threads * perThread));
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<size_t>(perThread));
        for (int i = 0; i < perThread; ++i) EXPECT_EQ(list[i], i);
    }
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pending(), 1u);
}

TEST(MainThreadQueue, ThrowingTaskIsLoggedAndTheRestStillRun) {
    Debug::SetEchoToStderr(false);
    MainThreadQueue queue;
    bool after = false;
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { after = true; });
    // The throwing task counts as run, hence 2.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_TRUE(after);
    Debug::SetEchoToStderr(true);
}

}  // namespace
}  // namespace platform
