/*
 * Runs queries in sequence by giving each a continuation that starts the next, while a coroutine
 * checks every frame whether the round has emptied or been aborted.
 */
#include "backend/OnlineDataFetcher.h"

#include "platform/Debug.h"

void OnlineDataFetcher::StartNext() {
    if (fetchRound.empty() || abortRequest) return;
    // Taken out before it runs, because a query may continue at once and re-enter StartNext.
    Query next = std::move(fetchRound.front());
    fetchRound.erase(fetchRound.begin());
    next([this] { StartNext(); });
}

platform::Routine OnlineDataFetcher::FetchData(std::function<void()> fetchCompleted,
                                               std::function<void()> fetchAborted) {
    abortRequest = false;
    // A copy, so the registered queries remain for later passes. Queries A and B make the round A,
    // B, marker; B's continuation starts the marker and empties it.
    fetchRound = queries;
    // The end marker never continues, so the round empties only once the last real query has continued.
    fetchRound.push_back([](std::function<void()>) {});
    StartNext();
    while (!fetchRound.empty() && !abortRequest) co_await platform::NextFrame{};
    if (abortRequest) {
        if (!fetchAborted) co_return;
        platform::Debug::LogWarning("FetchData - Aborted!");
        fetchAborted();
        // If fetchAborted cleared the flag, the pass goes on to report completion.
        if (abortRequest) co_return;
    }
    if (fetchCompleted) {
        platform::Debug::LogWarning("FetchData - Completed!");
        fetchCompleted();
    }
}

platform::Routine OnlineDataFetcher::OnTheFlySimpleFetch(Query query) {
    abortRequest = false;
    fetchRound = {std::move(query), [](std::function<void()>) {}};
    StartNext();
    while (!fetchRound.empty() && !abortRequest) co_await platform::NextFrame{};
}
