// junction-server: the backend service as JSON over HTTP on one SQLite file.
#include "apps/server/ServerOptions.h"
#include "server/Clock.h"
#include "server/GameService.h"
#include "server/SqliteStore.h"
#include "server/http/HttpFrontEnd.h"
#include "server/http/ReportRoutes.h"
#include "server/http/ServicePool.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

std::mutex gLogMutex;

// Also handed to the service and the front end as their log function, hence the lock for calls
// from several threads. It writes to stderr, which keeps stdout for the help text, the news id and
// the listening line.
void LogLine(const std::string& line) {
    std::lock_guard lock(gLogMutex);
    std::fprintf(stderr, "junction-server: %s\n", line.c_str());
}

// The offset is given in seconds and passed on in milliseconds: 60 becomes 60000. The option's
// range of about ten years either way keeps that product far inside 64 bits.
std::shared_ptr<const server::Clock> ServiceClock(const apps::server::ServerOptions& options) {
    auto system = std::make_shared<server::SystemClock>();
    if (options.timeOffsetSeconds == 0) return system;
    return std::make_shared<server::OffsetClock>(system, options.timeOffsetSeconds * 1000);
}

// One news item into the database, which may be served at the same time.
int PublishNews(const apps::server::ServerOptions& options, const std::filesystem::path& database) {
    server::ServiceConfig config = options.service;
    config.dataDir = database.parent_path().string();
    config.log = LogLine;
    // Builds a service on a single store of its own, without the pool or the front end, so
    // publishing opens no port.
    server::GameService service(config,
                                std::make_unique<server::SqliteStore>(
                                    database.string(), config.busyTimeoutMillis, config.syncEveryCommit),
                                ServiceClock(options));
    // publishNews is dereferenced without a test: Run calls this function only when it is set.
    const std::string id = service.PublishNews(options.publishNews->first, options.publishNews->second);
    std::printf("published news %s\n", id.c_str());
    return 0;
}

int Run(const apps::server::ServerOptions& options) {
    namespace fs = std::filesystem;
    // Made absolute first so that a bare file name has a parent folder: "game.db" started from
    // /srv becomes /srv/game.db. The folder is created if missing, and the reports folder is
    // placed in it too.
    fs::path database = fs::absolute(options.databasePath);
    fs::create_directories(database.parent_path());
    if (options.publishNews) return PublishNews(options, database);

    server::ServiceConfig config = options.service;
    // The mail outbox sits next to the database.
    config.dataDir = database.parent_path().string();
    config.log = LogLine;
    // One database connection per worker, so every request being served has one.
    auto pool = server::http::ServicePool::Open(config, database.string(), options.http.threads,
                                                ServiceClock(options));

    // A copy, since options is const. The log and the extra routes have to be in it before the
    // front end is built from it below.
    server::http::FrontEndSettings settings = options.http;
    settings.log = LogLine;
    auto reports = std::make_shared<server::http::ReportStore>(database.parent_path() / "reports",
                                                               options.reports, ServiceClock(options));
    // Captures the shared pointer by value, so the report store lives as long as the routes that
    // use it.
    settings.extraRoutes = [reports](httplib::Server& routes) {
        server::http::InstallReportRoutes(routes, reports);
    };
    // The handler holds pool by reference. pool is declared earlier and so is destroyed after the
    // front end that calls into it.
    server::http::HttpFrontEnd frontEnd(
        settings, [&pool](std::string_view op, std::string_view ticket, const nlohmann::json& body,
                          std::string_view address) { return pool->Call(op, ticket, body, address); });
    // Binding comes before the listening line because with --port 0 the real port is known only
    // from this result.
    int port = frontEnd.Bind();
    if (options.timeOffsetSeconds != 0)
        LogLine("the clock is moved by " + std::to_string(options.timeOffsetSeconds) +
                " seconds (for tests only)");
    if (!apps::server::IsLoopbackHost(settings.host) && settings.certFile.empty())
        LogLine(
            "warning: serving beyond this machine without TLS; passwords and tickets travel in the clear");

    // Signals are taken by one thread with sigwait, so shutdown runs as ordinary code.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Uses frontEnd and stopSignals by reference, so it must be joined before Run returns.
    std::thread signalThread([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        frontEnd.Stop();
    });

    std::printf("listening on %s:%d\n", settings.host.c_str(), port);
    // Output to a pipe or file is buffered, and Serve blocks; without the flush a program waiting
    // for this line might not see it until the server ends.
    std::fflush(stdout);
    frontEnd.Serve();
    // Serving may also end on its own; wake the signal thread then.
    pthread_kill(signalThread.native_handle(), SIGTERM);
    // Until the join, the handle used for pthread_kill stays valid even if the thread has already
    // finished after a real signal.
    signalThread.join();
    LogLine("stopped");
    return 0;
}

}  // namespace

// Exit codes: 0 after help or a normal end, 2 for a bad command line, 1 when Run throws.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised only as the first argument, and before parsing, so it works without the
    // required --db.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(apps::server::ServerUsage().c_str(), stdout);
        return 0;
    }
    std::string error;
    auto options = apps::server::ParseServerOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "junction-server: %s\n%s", error.c_str(), apps::server::ServerUsage().c_str());
        return 2;
    }
    // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A stop signal that arrives before the signal thread reaches sigwait stays pending and is
    // taken there, instead of ending the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a connection the client has closed then fails with an error instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        LogLine(std::string("cannot start: ") + e.what());
        return 1;
    }
}
