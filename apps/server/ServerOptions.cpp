#include "apps/server/ServerOptions.h"

#include <charconv>

namespace apps::server {

const char* const kServerUsage =
    "usage: junction-server --db <sqlite file> [--host 127.0.0.1] [--port 8787 (0 = any free port)]\n"
    "                       [--cert <pem> --key <pem>] [--threads 32] [--max-body <bytes>]\n"
    "                       [--password-iterations 600000]\n";

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        } else if (i + 1 < args.size()) {
            value = args[i + 1];
            hasValue = true;
            ++i;
        }
        if (!hasValue) {
            error = name + " needs a value";
            return std::nullopt;
        }
        bool ok = true;
        if (name == "--db")
            options.databasePath = value;
        else if (name == "--host")
            options.host = value;
        else if (name == "--port")
            ok = ParseNumber(value, 0, 65535, options.port);
        else if (name == "--cert")
            options.certFile = value;
        else if (name == "--key")
            options.keyFile = value;
        else if (name == "--threads")
            ok = ParseNumber<std::size_t>(value, 2, 1024, options.threads);
        else if (name == "--max-body")
            ok = ParseNumber<std::size_t>(value, 1024, std::size_t{64} * 1024 * 1024, options.maxBodyBytes);
        else if (name == "--password-iterations")
            ok = ParseNumber(value, 1000, 10000000, options.passwordIterations);
        else {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (!ok || value.empty()) {
            error = "bad value for " + name;
            return std::nullopt;
        }
    }
    if (options.databasePath.empty()) {
        error = "--db is required";
        return std::nullopt;
    }
    if (options.certFile.empty() != options.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return options;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace apps::server
