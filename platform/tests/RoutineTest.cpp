/*
 * Tests coroutines that belong to a component: when they resume, and what stops them. Runner's
 * routines append a line with the frame number after each wait, so the log shows both order and
 * timing. Starting a routine runs it at once up to its first wait; Frames then advances the clock
 * by 0.1 s a frame. Stopping a routine, or deactivating or destroying its owner, tears its frame
 * down, which the Sentinel locals reveal.
 */
#include <gtest/gtest.h>

#include "platform/AsyncOperation.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

using testing::EngineTest;
using Strings = std::vector<std::string>;

// Marks its destruction, to see a routine's frame torn down.
struct Sentinel {
    // Written from the destructor, so the flag must outlive the routine's frame.
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

class Runner : public Component {
public:
    Strings log;
    bool localsDestroyed = false;
    // Set this, and operation below, before starting the routine that uses it: the body runs at
    // once and reads the member at its first wait.
    std::function<bool()> gate;
    std::shared_ptr<AsyncOperation> operation;

    Routine Steps() {
        log.push_back("before");
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
    Routine Sleep(float seconds) {
        co_await WaitForSeconds(seconds);
        log.push_back("woke " + std::to_string(Time::frameCount()));
    }
    Routine SleepReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real " + std::to_string(Time::frameCount()));
    }
    Routine Guarded() {
        // Lives in the coroutine frame across the wait, so its destructor also runs when the
        // routine is stopped halfway.
        Sentinel sentinel{&localsDestroyed};
        co_await WaitForSeconds(1);
        log.push_back("resumed");
    }
    Routine Gated() {
        co_await WaitUntil(gate);
        log.push_back("gate " + std::to_string(Time::frameCount()));
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Sleep(0.25f);  // a nested routine under the same owner
        log.push_back("outer end " + std::to_string(Time::frameCount()));
    }
    Routine Awaiting() {
        co_await operation;
        log.push_back("operation " + std::to_string(Time::frameCount()));
    }

protected:
    void Update() override { log.push_back("update " + std::to_string(Time::frameCount())); }
};

class RoutineTest : public EngineTest {
protected:
    Runner* runner = GameObject::Create("R")->AddComponent<Runner>();
    Strings Without(const std::string& prefix) {
        Strings out;
        for (const auto& line : runner->log) {
            // Searching backwards from position 0 can match just at the start, which makes this a
            // prefix test.
            if (line.rfind(prefix, 0) != 0) out.push_back(line);
        }
        return out;
    }
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenResumesInItsPhase) {
    runner->StartCoroutine(runner->Steps());
    EXPECT_EQ(runner->log, (Strings{"before"}));
    Frames(2);
    // Resumed after Update of the next frame, then at the end of that same frame.
    EXPECT_EQ(runner->log, (Strings{"before", "update 1", "frame 1", "end of frame 1", "update 2"}));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float scale;
        int sleepFrame;  // WaitForSeconds(1) at 0.1 s a frame
        int realFrame;   // WaitForSecondsRealtime(1)
    };
    // One second takes 1 / (0.1 * scale) frames: 10 at scale 1, 5 at scale 2 and 20 at scale 0.5.
    // The real-time wait stays at 10.
    for (const Case& c : {Case{1, 10, 10}, Case{2, 5, 10}, Case{0.5f, 20, 10}}) {
        SCOPED_TRACE(c.scale);
        runner->log.clear();
        Time::SetTimeScale(c.scale);
        // Frames keep counting across the cases, so the expected numbers are relative to this: the
        // second case starts at 25 and wakes at 30 and 35.
        const auto start = Time::frameCount();
        runner->StartCoroutine(runner->Sleep(1));
        runner->StartCoroutine(runner->SleepReal(1));
        // Longer than the slowest wait, 20 frames.
        Frames(25);
        Strings expected{"woke " + std::to_string(start + c.sleepFrame),
                         "real " + std::to_string(start + c.realFrame)};
        // Which wait ends first depends on the scale, so both lists are sorted and the frame
        // numbers alone carry the timing.
        std::sort(expected.begin(), expected.end());
        Strings got = Without("update");
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
}

TEST_F(RoutineTest, StopAllCoroutinesCancelsPendingWaits) {
    runner->StartCoroutine(runner->Guarded());
    runner->StartCoroutine(runner->Sleep(0.5f));
    Frames(1);
    runner->StopAllCoroutines();
    // Checked before another frame runs: the stop itself destroys the locals.
    EXPECT_TRUE(runner->localsDestroyed);
    // Two seconds, past both waits, so a routine that had survived would have logged by now.
    Frames(20);
    EXPECT_EQ(Without("update"), Strings{});
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
    Coroutine guarded = runner->StartCoroutine(runner->Guarded());
    runner->StartCoroutine(runner->Sleep(0.5f));
    runner->StopCoroutine(guarded);
    Frames(20);
    // Started at frame 0, a 0.5 s wait ends in frame 5. The stopped one would have added "resumed"
    // at frame 10.
    EXPECT_EQ(Without("update"), (Strings{"woke 5"}));
}

TEST_F(RoutineTest, ADestroyedOwnersRoutinesNeverResume) {
    struct Counter : Component {
        Routine Count(int* resumed, bool* torn) {
            Sentinel sentinel{torn};
            // The loop has no exit, so the sentinel can be destroyed only by tearing the routine
            // down.
            for (;;) {
                co_await NextFrame{};
                ++*resumed;
            }
        }
    };
    int resumed = 0;
    bool torn = false;
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    counter->StartCoroutine(counter->Count(&resumed, &torn));
    Frames(2);
    EXPECT_EQ(resumed, 2);
    Object::Destroy(&counter->gameObject());
    Frames(1);  // still alive during this frame, so it resumes once more
    EXPECT_EQ(resumed, 3);
    EXPECT_TRUE(torn);
    Frames(5);
    EXPECT_EQ(resumed, 3);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndStartingOnAnInactiveNodeIsRefused) {
    runner->StartCoroutine(runner->Guarded());
    runner->gameObject().SetActive(false);
    EXPECT_TRUE(runner->localsDestroyed);
    // The returned handle tests false when the start is refused.
    EXPECT_FALSE(runner->StartCoroutine(runner->Sleep(0.1f)));
    // Switching the node back on does not revive the stopped routine; 2 s pass without its line.
    runner->gameObject().SetActive(true);
    Frames(20);
    EXPECT_EQ(Without("update"), Strings{});
}

TEST_F(RoutineTest, WaitsForAPredicateAnotherRoutineAndAnOperation) {
    bool open = false;
    runner->gate = [&] { return open; };
    runner->operation = std::make_shared<AsyncOperation>();
    runner->StartCoroutine(runner->Gated());
    runner->StartCoroutine(runner->Outer());
    runner->StartCoroutine(runner->Awaiting());
    // Outer's nested wait of 0.25 s is still unfinished at 0.2 s and ends in frame 3. Opening the
    // gate and completing the operation now lets all three routines continue in that same frame.
    Frames(2);
    open = true;
    runner->operation->Complete();
    Frames(3);
    // Outer goes on in the frame its nested routine ends.
    EXPECT_EQ(Without("update"), (Strings{"outer start", "gate 3", "woke 3", "outer end 3", "operation 3"}));
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineDoesNotSuspend) {
    struct Quick : Component {
        Strings log;
        // The co_return makes this a coroutine although it has no wait, so it is finished as soon
        // as it runs.
        Routine Nothing() { co_return; }
        Routine Chain() {
            co_await Nothing();
            log.push_back("same call");
        }
    };
    auto* quick = GameObject::Create("Q")->AddComponent<Quick>();
    quick->StartCoroutine(quick->Chain());
    // No frame has been run, so the line can only come from within StartCoroutine.
    EXPECT_EQ(quick->log, (Strings{"same call"}));
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayUnlessCancelledOrTheOwnerDies) {
    int calls = 0;
    runner->Invoke([&] { ++calls; }, 0.3f);
    // Reaches 0.2 s of the 0.3 s delay; the third frame completes it.
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(runner->IsInvoking());
    Frames(1);
    EXPECT_EQ(calls, 1);
    runner->Invoke([&] { ++calls; }, 0.1f);
    // Removes the call queued just above. The one queued next is left for the owner's destruction
    // to drop, so the count stays at 1 for two separate reasons.
    runner->CancelInvoke();
    runner->Invoke([&] { ++calls; }, 0.1f);
    Object::DestroyImmediate(runner);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
