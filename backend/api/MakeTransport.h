#pragma once

#include "backend/api/CallbackQueue.h"
#include "backend/api/Transport.h"
#include "server/Store.h"

#include <memory>
#include <string>
#include <vector>

namespace backend::api {

struct TransportSettings {
    // "" or "in-process": the service runs inside the game on `dataDir` (the default), on its own thread.
    // "http://127.0.0.1:8787" or "https://host:port": a junction-server.
    std::string backend;
    std::string dataDir;
    // https only: trusted certificates, the system's store when empty.
    std::string caCertFile;
    // The built-in service publishes each of these once, by id, in this order.
    std::vector<server::NewsItem> news;
};

// Throws std::invalid_argument for a backend string it cannot use, naming the reason.
std::unique_ptr<Transport> MakeTransport(const TransportSettings& settings, CallbackQueue& queue);

}  // namespace backend::api
