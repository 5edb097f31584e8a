#pragma once

#include "server/Clock.h"
#include "server/ServiceConfig.h"
#include "server/ServiceError.h"
#include "server/Store.h"
#include "server/Throttle.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace server {

// The answer to one call: the response body on success, the error envelope otherwise.
struct CallAnswer {
    bool ok = false;
    nlohmann::json data;
    ErrorInfo error;
};

// The backend service. Transport-neutral: a call is an operation name, the caller's session ticket
// (empty for the sign-in operations) and a JSON request, answered with JSON or an error envelope.
// Every call runs in one transaction; writing calls take the write lock at their start.
class GameService {
public:
    // Instances on one database share `throttles` (made from the config when none is given).
    GameService(ServiceConfig config, std::unique_ptr<Store> store, std::shared_ptr<const Clock> clock,
                std::shared_ptr<Throttles> throttles = nullptr);
    // The service on <dataDir>/backend.sqlite3.
    static std::unique_ptr<GameService> Open(ServiceConfig config, std::shared_ptr<const Clock> clock);

    // `clientAddress` is the caller's network address, for the limits kept per address; empty in process.
    CallAnswer Call(std::string_view operation, std::string_view sessionTicket, const nlohmann::json& request,
                    std::string_view clientAddress = {});

    // Operator side: title news are published here, not through the client operations. Returns the new
    // item's id.
    std::string PublishNews(const std::string& title, const std::string& body);
    // An item of a fixed id, published once: false when that id was published before.
    bool PublishNews(const std::string& id, const std::string& title, const std::string& body);

private:
    CallAnswer Run(std::string_view operation, std::string_view ticket, const nlohmann::json& request,
                   std::string_view clientAddress);
    CallAnswer RunFunction(std::string_view ticket, const nlohmann::json& body,
                           std::string_view clientAddress);
    CallAnswer Fail(std::string_view operation, ErrorInfo error);

    ServiceConfig config_;
    std::unique_ptr<Store> store_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<Throttles> throttles_;
};

std::shared_ptr<Throttles> MakeThrottles(const ServiceConfig& config);

}  // namespace server
