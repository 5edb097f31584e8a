/*
 * Chooses the transport from the backend string: empty or "in-process" opens the service on the
 * data folder, and any other text is taken as a server address.
 */
#include "backend/api/MakeTransport.h"

#include "backend/api/EmbeddedTransport.h"
#include "backend/api/HttpTransport.h"
#include "server/Clock.h"

#include <stdexcept>

namespace backend::api {

std::unique_ptr<Transport> MakeTransport(const TransportSettings& settings, CallbackQueue& queue) {
    if (settings.backend.empty() || settings.backend == "in-process") {
        if (settings.dataDir.empty())
            throw std::invalid_argument("the in-process backend needs a data folder");
        server::ServiceConfig config;
        config.dataDir = settings.dataDir;
        auto service = server::GameService::Open(config, std::make_shared<server::SystemClock>());
        // Has to come before the move below, which gives the service away to the transport.
        for (const auto& item : settings.news) service->PublishNews(item.id, item.title, item.body);
        return std::make_unique<EmbeddedTransport>(std::move(service), queue);
    }
    HttpTransportSettings http;
    // A misspelt "inprocess" also lands here and throws instead of falling back to the built-in
    // service.
    http.endpoint = ParseHttpEndpoint(settings.backend);
    http.caCertFile = settings.caCertFile;
    return std::make_unique<HttpTransport>(std::move(http), queue);
}

}  // namespace backend::api
