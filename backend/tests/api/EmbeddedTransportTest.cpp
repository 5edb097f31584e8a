/*
 * Checks that the embedded transport serves calls one after another on a thread of its own and
 * hands answers over only when the queue is drained. The tests send registrations to a service
 * opened on a temporary directory and collect the results in Answers. The log callback records the
 * serving thread, and the password iteration count decides how long a registration takes.
 */
#include "backend/api/EmbeddedTransport.h"
#include "backend/tests/api/ServiceHarness.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace backend::api::testing {
namespace {

struct Answers {
    std::vector<CallResult> results;
    std::vector<int> order;
};

// Drains until `count` answers came, or gives up after a minute.
void DrainUntil(CallbackQueue& queue, const Answers& answers, size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Running out of time is not reported here, so callers must check the number of answers before
    // indexing them.
    while (answers.results.size() < count && std::chrono::steady_clock::now() < giveUp) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The log callback writes through servedOn from whichever thread logs, so the pointed-to id must
// outlive the service.
std::unique_ptr<server::GameService> Service(const TempDir& dir, int iterations, std::thread::id* servedOn) {
    server::ServiceConfig config;
    config.dataDir = dir.path();
    config.passwordIterations = iterations;
    config.log = [servedOn](const std::string&) { *servedOn = std::this_thread::get_id(); };
    return server::GameService::Open(config, std::make_shared<server::ManualClock>(kStartMillis));
}

TEST(EmbeddedTransport, ServesInOrderOffTheCallersThreadAndAnswersOnlyThroughTheQueue) {
    TempDir dir;
    CallbackQueue queue;
    std::thread::id servedOn;
    EmbeddedTransport transport(Service(dir, 1000, &servedOn), queue);
    Answers answers;
    // Tags each callback with its send position, so the order of answers can be compared with the
    // order of calls.
    auto keep = [&](int n) {
        return [&answers, n](const CallResult& r) {
            answers.results.push_back(r);
            answers.order.push_back(n);
        };
    };
    transport.Send("RegisterPlayFabUser", "",
                   {{"Email", "ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Ann"}}, keep(0));
    transport.Send("RegisterPlayFabUser", "",
                   {{"Email", "ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Ann2"}}, keep(1));
    transport.Send("Nope", "", json::object(), keep(2));
    EXPECT_TRUE(answers.results.empty());
    DrainUntil(queue, answers, 3);
    ASSERT_EQ(answers.order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(answers.results[0].ok);
    EXPECT_EQ(answers.results[1].error.code, 1006);  // served after the first, so the address is taken
    EXPECT_EQ(answers.results[2].error.code, 1092);
    // A default id would mean the log callback never ran, and the next check would then pass
    // without proving anything.
    EXPECT_NE(servedOn, std::thread::id());
    EXPECT_NE(servedOn, std::this_thread::get_id());
}

TEST(EmbeddedTransport, ClosingFinishesTheCallInHandAndRefusesTheWaitingOnes) {
    TempDir dir;
    CallbackQueue queue;
    std::thread::id servedOn;
    Answers answers;
    {
        // 300000 iterations instead of 1000 make the registration slow enough to be still running
        // when the block ends. The queue and answers are declared outside the block because they
        // are used after the transport is gone.
        EmbeddedTransport transport(Service(dir, 300000, &servedOn), queue);
        for (int n = 0; n < 4; ++n)
            transport.Send("RegisterPlayFabUser", "",
                           {{"Email", "p" + std::to_string(n) + "@example.com"},
                            {"Password", "secret1"},
                            {"DisplayName", "Player" + std::to_string(n)}},
                           [&answers](const CallResult& r) { answers.results.push_back(r); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the first call is in hand
    }
    // The transport is already destroyed, yet all four callbacks are still delivered from the
    // queue: the first with its real result, the last with the transport error.
    queue.Drain();
    ASSERT_EQ(answers.results.size(), 4u);
    EXPECT_TRUE(answers.results[0].ok);
    EXPECT_EQ(answers.results[3].error.code, kTransportErrorCode);
}

}  // namespace
}  // namespace backend::api::testing
