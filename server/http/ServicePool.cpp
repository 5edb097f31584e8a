/*
 * Lends each call one service from a list of idle ones and takes it back afterwards. Open gives
 * each service its own SqliteStore, while the throttles and the write gate are shared by all of
 * them. Call holds the mutex just to take or return a service, so requests run side by side.
 */
#include "server/http/ServicePool.h"

#include "server/SqliteStore.h"

#include <stdexcept>

namespace server::http {

// idle_ is declared before size_, so size_ counts the list after it has been moved in. An empty
// list is refused because Call would wait on it forever.
ServicePool::ServicePool(std::vector<std::unique_ptr<GameService>> services)
    : idle_(std::move(services)), size_(idle_.size()) {
    if (idle_.empty()) throw std::invalid_argument("a service pool needs at least one service");
}

std::unique_ptr<ServicePool> ServicePool::Open(const ServiceConfig& config, const std::string& databasePath,
                                               std::size_t size, std::shared_ptr<const Clock> clock) {
    std::vector<std::unique_ptr<GameService>> services;
    auto throttles = MakeThrottles(config);
    auto writeGate = std::make_shared<std::timed_mutex>();
    // Opened one after another, so only the first one creates the schema.
    for (std::size_t i = 0; i < std::max<std::size_t>(size, 1); ++i)
        services.push_back(std::make_unique<GameService>(
            config,
            std::make_unique<SqliteStore>(databasePath, config.busyTimeoutMillis, config.syncEveryCommit,
                                          writeGate),
            clock, throttles));
    return std::make_unique<ServicePool>(std::move(services));
}

CallAnswer ServicePool::Call(std::string_view operation, std::string_view sessionTicket,
                             const nlohmann::json& request, std::string_view clientAddress) {
    std::unique_ptr<GameService> service;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return !idle_.empty(); });
        service = std::move(idle_.back());
        idle_.pop_back();
    }
    // The destructor returns the service even when the call throws, so an exception cannot shrink
    // the pool. The inner block releases the mutex before the notify, so the woken thread need not
    // wait for it.
    struct GiveBack {
        ServicePool& pool;
        std::unique_ptr<GameService>& service;
        ~GiveBack() {
            {
                std::lock_guard lock(pool.mutex_);
                pool.idle_.push_back(std::move(service));
            }
            pool.freed_.notify_one();
        }
    } giveBack{*this, service};
    return service->Call(operation, sessionTicket, request, clientAddress);
}

}  // namespace server::http
