#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace apps::server {

struct ServerOptions {
    std::string databasePath;
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string certFile;
    std::string keyFile;
    std::size_t threads = 32;
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
    int passwordIterations = 600000;
};

// Reads "--name value" and "--name=value"; on a bad command line returns nothing and sets `error`.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kServerUsage;

bool IsLoopbackHost(const std::string& host);

}  // namespace apps::server
