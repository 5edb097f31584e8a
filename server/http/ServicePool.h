#pragma once

#include "server/GameService.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server::http {

// Several service instances on one database file, one SQLite connection each, so that concurrent requests
// never share a connection and a slow call (a password hash) does not hold up the others. SQLite's own
// locking serialises the writers.
class ServicePool {
public:
    explicit ServicePool(std::vector<std::unique_ptr<GameService>> services);
    // `size` services on the file `databasePath`, sharing one set of throttles; the mail outbox goes to
    // config.dataDir.
    static std::unique_ptr<ServicePool> Open(const ServiceConfig& config, const std::string& databasePath,
                                             std::size_t size, std::shared_ptr<const Clock> clock);

    // Waits for a free instance when all are busy.
    CallAnswer Call(std::string_view operation, std::string_view sessionTicket, const nlohmann::json& request,
                    std::string_view clientAddress = {});

    std::size_t size() const { return size_; }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<GameService>> idle_;
    std::size_t size_;
};

}  // namespace server::http
