#pragma once

#include <functional>
#include <vector>

#include "platform/Routine.h"

// Runs a fixed list of backend queries one after another as one pass, and reports when the pass has ended
// or was aborted. Owners register their queries when they are made; a screen runs a pass with FetchData on
// one of its components (the fetcher must outlive the routine) and starts the next one only after it ended.
class OnlineDataFetcher {
public:
    // A query gets its continuation and must call it exactly once when it has finished, also on failure
    // (after setting abortRequest).
    using Query = std::function<void(std::function<void()> next)>;

    std::vector<Query> queries;
    std::vector<Query> fetchRound;  // the queries of this pass not started yet
    bool abortRequest = false;

    OnlineDataFetcher() = default;
    virtual ~OnlineDataFetcher() = default;

    // Both callbacks may be empty. A pass whose queries all continue at once ends in the frame it started.
    platform::Routine FetchData(std::function<void()> fetchCompleted, std::function<void()> fetchAborted);
    void Abort() { abortRequest = true; }
    // A pass of the one query; ends when it has continued and reports nothing.
    platform::Routine OnTheFlySimpleFetch(Query query);

private:
    void StartNext();
};
