#pragma once

#include "server/ServiceConfig.h"
#include "server/http/HttpFrontEnd.h"
#include "server/http/ReportStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apps::server {

// The command line, read into the settings of the service and of its HTTP front end, whose own defaults
// are the defaults here.
struct ServerOptions {
    std::string databasePath;
    ::server::ServiceConfig service;
    ::server::http::FrontEndSettings http;
    // --publish-news TITLE BODY: publish one title news item and exit instead of serving.
    std::optional<std::pair<std::string, std::string>> publishNews;
    // Bug-report uploads, kept in the folder "reports" beside the database.
    ::server::http::ReportLimits reports;
    // --time-offset: for tests only, the service's clock runs this many seconds ahead (or behind).
    std::int64_t timeOffsetSeconds = 0;
};

// Reads "--name value" and "--name=value"; on a bad command line returns nothing and sets `error`.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);

// Every option with its default.
std::string ServerUsage();

bool IsLoopbackHost(const std::string& host);

}  // namespace apps::server
