/*
 * Drives the HTTP front end over real loopback connections and checks what a client sees: status,
 * headers and the error envelope, and also what ends up in the log. A test wraps a front end and a
 * call handler in RunningFrontEnd and posts through httplib clients or raw sockets. Handlers range
 * from a fixed function to a ServicePool over a temporary database. They and the log callback run
 * on server threads, so state they share with the test must outlive the server. The last test runs
 * the server program itself with bad arguments.
 */
#include "server/http/HttpFrontEnd.h"
#include "server/http/ServicePool.h"
#include "server/http/WireFormat.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include "server/tests/TempDir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>

namespace server::http {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

using server::test_support::TempDir;

// A front end on a free loopback port, serving on its own thread.
class RunningFrontEnd {
public:
    // Port 0 lets the system pick a free port, and Bind returns the chosen one before the serving
    // thread starts, so Client() works as soon as the constructor is done. The log callback keeps
    // a pointer to this object, which therefore must stay where it is.
    RunningFrontEnd(FrontEndSettings settings, CallHandler handler) {
        settings.port = 0;
        settings.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        frontEnd = std::make_unique<HttpFrontEnd>(settings, std::move(handler));
        port = frontEnd->Bind();
        thread = std::thread([this] { frontEnd->Serve(); });
    }
    // Stop has to come before join, or join would wait for a Serve that does not return. The log
    // and its mutex are still alive here, since requests may write lines until the thread has
    // ended.
    ~RunningFrontEnd() {
        frontEnd->Stop();
        thread.join();
    }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port);
        // Turns a server that hangs into a failed result instead of a stuck test.
        client.set_read_timeout(5s);
        return client;
    }
    // Hands out a copy made under the lock, so a test can walk through it while the server adds
    // lines.
    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex);
        return log;
    }

    std::unique_ptr<HttpFrontEnd> frontEnd;
    int port = 0;
    std::thread thread;
    std::mutex logMutex;
    std::vector<std::string> log;
};

// Knows a single operation and needs no ticket or database, for tests that are about HTTP alone.
CallAnswer TimeOnly(std::string_view operation, std::string_view, const json&, std::string_view) {
    if (operation == "GetTime") return CallAnswer{true, {{"Time", "now"}}, {}};
    return CallAnswer{false, nullptr, MakeError(ErrorCode::UnknownOperation, "no such operation")};
}

// Sends raw bytes and returns the raw answer (empty when the server just closed).
std::string RawExchange(int port, const std::string& bytes) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A server that neither answers nor closes gives an empty answer after 5 seconds.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    // MSG_NOSIGNAL keeps a send to a closed connection from ending the test program with SIGPIPE.
    // One recv is enough because the caller only compares the start of the status line.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) answer.assign(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

// No answer gives null and an unreadable body a discarded value; neither throws here, but value()
// on them does, as it needs an object.
json EnvelopeOf(const httplib::Result& r) {
    return r ? json::parse(r->body, nullptr, false) : json();
}

TEST(HttpFrontEnd, BadRequestsGetAnEnvelopeAndTheServerKeepsServing) {
    FrontEndSettings settings;
    // The too large case sends 6 + 5000 + 2 = 5008 bytes, just over this limit.
    settings.maxBodyBytes = 4096;
    // Longer than RawExchange waits: a server that read the promised body would never answer in time.
    settings.readTimeoutSeconds = 60;
    RunningFrontEnd server(settings, TimeOnly);
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string type;
        int status;
        int code;
    } cases[] = {
        {"broken JSON", "/api/GetTime", "{\"a\":", "application/json", 400, 1000},
        {"not an object", "/api/GetTime", "[1,2]", "application/json", 400, 1000},
        {"a bare string", "/api/GetTime", "\"x\"", "application/json", 400, 1000},
        {"nested too deep", "/api/GetTime", std::string(100, '[') + std::string(100, ']'), "application/json",
         400, 1000},
        {"too large", "/api/GetTime", "{\"k\":\"" + std::string(5000, 'x') + "\"}", "application/json", 413,
         1000},
        {"not JSON typed", "/api/GetTime", "{}", "text/plain", 415, 1000},
        {"unknown operation", "/api/Nope", "{}", "application/json", 404, 1092},
        {"outside the API", "/admin", "{}", "application/json", 404, 1092},
        {"bad operation name", "/api/Get..Time", "{}", "application/json", 404, 1092},
    };
    auto client = server.Client();
    for (const auto& c : cases) {
        auto r = client.Post(c.path.c_str(), c.body, c.type.c_str());
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
        json envelope = EnvelopeOf(r);
        EXPECT_EQ(envelope.value("code", 0), c.code) << c.what << ": " << r->body;
        EXPECT_FALSE(envelope.value("message", "").empty()) << c.what;
        // Each bad request is followed by a good one on the same client; only the arrival of an
        // answer is checked.
        EXPECT_TRUE(client.Post("/api/GetTime", "{}", "application/json")) << "after " << c.what;
    }
    auto get = client.Get("/api/GetTime");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    EXPECT_EQ(get->get_header_value("Allow"), "POST");

    // Bytes that are not HTTP at all, and a body length that lies, never take the server down.
    struct Raw {
        const char* what;
        // The length with too many digits does not fit in 64 bits and must count as too large, not
        // wrap around to a small number. The declared 5000 comes with two bytes of body, so the
        // refusal has to rest on the header alone.
        std::string bytes;
        const char* status;
    } raws[] = {
        {"not HTTP", "\x16\x03\x01garbage\r\n\r\n", "HTTP/1.1 400"},
        {"a lying length", "POST /api/GetTime HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n{}",
         "HTTP/1.1 413"},
        {"a declared oversized body", "POST /api/GetTime HTTP/1.1\r\nContent-Length: 5000\r\n\r\n{}",
         "HTTP/1.1 413"},
    };
    for (const auto& raw : raws) {
        std::string answer = RawExchange(server.port, raw.bytes);
        EXPECT_EQ(answer.rfind(raw.status, 0), 0u) << raw.what << " (empty: it held a worker): " << answer;
    }
    auto after = client.Post("/api/GetTime", "", "application/json");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
    EXPECT_EQ(json::parse(after->body), (json{{"Time", "now"}})) << "an empty body is an empty request";
}

TEST(HttpFrontEnd, AThrowingHandlerGetsA500AndNextRequestsAreServed) {
    std::atomic<int> calls{0};
    RunningFrontEnd server(
        {}, [&](std::string_view op, std::string_view t, const json& b, std::string_view a) -> CallAnswer {
            // The first call throws a std::exception and the second a plain int, which a catch for
            // std::exception alone would let through. The third is answered normally.
            int n = ++calls;
            if (n == 1) throw std::runtime_error("boom with secret1 inside");
            if (n == 2) throw 42;
            return TimeOnly(op, t, b, a);
        });
    auto client = server.Client();
    for (int i = 0; i < 2; ++i) {
        auto r = client.Post("/api/GetTime", "{}", "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 500);
        EXPECT_EQ(EnvelopeOf(r).value("code", 0), 1500);
    }
    auto ok = client.Post("/api/GetTime", "{}", "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    // The exception text may hold private data, so it must not be copied into the log.
    for (const std::string& line : server.Log()) EXPECT_EQ(line.find("secret1"), std::string::npos) << line;
}

TEST(HttpFrontEnd, ServiceErrorsKeepTheirEnvelopeUnderAFittingStatus) {
    struct Case {
        ErrorCode code;
        int status;
    } cases[] = {{ErrorCode::InvalidParams, 400},    {ErrorCode::AccountNotFound, 400},
                 {ErrorCode::NotAuthenticated, 401}, {ErrorCode::NotAuthorized, 403},
                 {ErrorCode::UnknownOperation, 404}, {ErrorCode::ServiceBusy, 503},
                 {ErrorCode::InternalError, 500},    {ErrorCode::NameNotAvailable, 400}};
    // Read by the handler on a server thread, so each round sets it before posting and waits for
    // the answer before the next change.
    ErrorCode next{};
    RunningFrontEnd server({}, [&](std::string_view, std::string_view, const json&, std::string_view) {
        return CallAnswer{false, nullptr, MakeError(next, "because", next == ErrorCode::ServiceBusy ? 3 : 0)};
    });
    auto client = server.Client();
    for (const auto& c : cases) {
        next = c.code;
        auto r = client.Post("/api/Any", "{}", "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << static_cast<int>(c.code);
        json envelope = EnvelopeOf(r);
        EXPECT_EQ(envelope,
                  EnvelopeJson(MakeError(c.code, "because", c.code == ErrorCode::ServiceBusy ? 3 : 0)));
        // A missing header reads as an empty string, so this also checks that codes other than
        // ServiceBusy send no Retry-After.
        EXPECT_EQ(r->get_header_value("Retry-After"), c.code == ErrorCode::ServiceBusy ? "3" : "");
    }
}

TEST(HttpFrontEnd, TheTicketHeaderReachesTheServiceAndLogLinesHoldNoSecrets) {
    // Declaration order matters: on the way out the server stops first, then the pool goes, and
    // last the folder with the database is removed.
    TempDir dir;
    ServiceConfig config;
    config.dataDir = dir.path();
    config.passwordIterations = 1000;
    auto pool = ServicePool::Open(config, dir.path() + "/db.sqlite3", 4, std::make_shared<SystemClock>());
    RunningFrontEnd server(
        {}, [&](std::string_view op, std::string_view ticket, const json& body, std::string_view address) {
            return pool->Call(op, ticket, body, address);
        });
    auto client = server.Client();
    json credentials = {{"Email", "ann@example.com"}, {"Password", "hunter22"}};
    json registration = credentials;
    registration["DisplayName"] = "Ann";
    ASSERT_EQ(client.Post("/api/RegisterPlayFabUser", registration.dump(), "application/json")->status, 200);
    auto login = client.Post("/api/LoginWithEmailAddress", credentials.dump(), "application/json");
    ASSERT_EQ(login->status, 200);
    std::string ticket = json::parse(login->body)["SessionTicket"];
    auto email = client.Post("/api/ExecuteCloudScript", {{kTicketHeader, ticket}},
                             json{{"FunctionName", "GetUserEmail"}}.dump(), "application/json");
    ASSERT_EQ(email->status, 200);
    EXPECT_EQ(json::parse(email->body)["FunctionResult"]["email"], "ann@example.com");
    auto noTicket = client.Post("/api/GetTime", "{}", "application/json");
    EXPECT_EQ(noTicket->status, 401);
    auto wrongPassword =
        client.Post("/api/LoginWithEmailAddress",
                    json{{"Email", "ann@example.com"}, {"Password", "nothunter"}}.dump(), "application/json");
    EXPECT_EQ(EnvelopeOf(wrongPassword).value("code", 0), 1142);

    // Matches a whole line such as POST /api/GetTime 401 0.3ms, so a line with an address or other
    // text added would not count.
    const std::regex requestLine(R"(POST /api/[A-Za-z]+ \d{3} \d+\.\dms)");
    auto countRequestLines = [&] {
        int n = 0;
        for (const std::string& line : server.Log()) n += std::regex_match(line, requestLine);
        return n;
    };
    // The server writes its log line after the answer has gone out, so the last one may trail.
    for (int i = 0; i < 200 && countRequestLines() < 5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int requestLines = 0;
    for (const std::string& line : server.Log()) {
        requestLines += std::regex_match(line, requestLine);
        for (const std::string& secret : {ticket, std::string("hunter22"), std::string("nothunter"),
                                          std::string("ann@example.com"), std::string("Ann")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // Register, login, cloud script, the call without a ticket and the wrong password make five.
    // The wait above gives up after 200 rounds of 10 ms, and a line still missing then fails here.
    EXPECT_EQ(requestLines, 5);
}

TEST(HttpFrontEnd, IdleKeptConnectionsHoldNoWorker) {
    FrontEndSettings settings;
    settings.threads = 2;
    settings.keepAliveSeconds = 30;
    RunningFrontEnd server(settings, TimeOnly);
    // Three times more idle kept connections than workers: if they held workers, the newcomer would wait
    // for the 30 s keep-alive and time out.
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < 6; ++i) {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", server.port);
        client->set_keep_alive(true);
        client->set_read_timeout(5s);
        auto r = client->Post("/api/GetTime", "{}", "application/json");
        ASSERT_TRUE(r) << i;
        EXPECT_NE(r->get_header_value("Connection"), "close") << i;
        idle.push_back(std::move(client));
    }
    EXPECT_EQ(server.frontEnd->OpenConnections(), 6u);
    // The temporary client is destroyed at the end of this statement, which closes its connection;
    // the count below has to fall from seven back to six.
    auto newcomer = server.Client().Post("/api/GetTime", "{}", "application/json");
    ASSERT_TRUE(newcomer);
    EXPECT_EQ(newcomer->status, 200);
    // The kept connections still serve their next request.
    for (auto& client : idle) {
        auto again = client->Post("/api/GetTime", "{}", "application/json");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 200);
    }
    // The newcomer's connection ends on its own once the server sees it closed; none was added.
    for (int i = 0; i < 500 && server.frontEnd->OpenConnections() != 6u; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.frontEnd->OpenConnections(), 6u) << "the kept connections were reused, none reopened";
}

TEST(HttpFrontEnd, ConcurrentWritersThroughThePoolAllLand) {
    TempDir dir;
    ServiceConfig config;
    config.dataDir = dir.path();
    config.passwordIterations = 1000;
    auto pool = ServicePool::Open(config, dir.path() + "/db.sqlite3", 8, std::make_shared<SystemClock>());
    FrontEndSettings settings;
    settings.threads = 8;
    RunningFrontEnd server(settings,
                           [&](std::string_view op, std::string_view ticket, const json& body,
                               std::string_view address) { return pool->Call(op, ticket, body, address); });
    auto setup = server.Client();
    json account = {{"Email", "ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Ann"}};
    ASSERT_EQ(setup.Post("/api/RegisterPlayFabUser", account.dump(), "application/json")->status, 200);
    account.erase("DisplayName");
    std::string ticket = json::parse(
        setup.Post("/api/LoginWithEmailAddress", account.dump(), "application/json")->body)["SessionTicket"];

    constexpr int kWriters = 8;
    constexpr int kWrites = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            // w is captured by value because the loop goes on changing it. Each thread has its own
            // client, so the requests can run side by side.
            auto client = server.Client();
            for (int n = 1; n <= kWrites; ++n) {
                json body = {{"Data", {{"w" + std::to_string(w), std::to_string(n)}}}};
                auto r = client.Post("/api/UpdateUserData", {{kTicketHeader, ticket}}, body.dump(),
                                     "application/json");
                if (!r || r->status != 200) ++failures;
            }
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures, 0);
    auto read = setup.Post("/api/GetUserData", {{kTicketHeader, ticket}}, "{}", "application/json");
    json data = json::parse(read->body)["Data"];
    // The writers change different keys of one account. Each sends its 25 values in order and
    // waits for each answer, so its key must end at 25; a smaller number or a missing key means
    // that one of the 200 writes was lost.
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(data["w" + std::to_string(w)]["Value"], std::to_string(kWrites));
}

TEST(HttpFrontEnd, StopEndsServingAndAStopBeforeServingIsKept) {
    // A stop that was forgotten would leave Serve running, and this test would hang.
    HttpFrontEnd early({.port = 0}, TimeOnly);
    early.Bind();
    early.Stop();
    early.Serve();  // returns at once

    // Held by pointer so that reset() runs Stop and join at a chosen moment and can be timed. The
    // request before it proves that the server was serving.
    auto server = std::make_unique<RunningFrontEnd>(FrontEndSettings{}, TimeOnly);
    ASSERT_TRUE(server->Client().Post("/api/GetTime", "{}", "application/json"));
    auto started = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(HttpFrontEnd, UnusableTlsFilesAreRefusedAtStart) {
    TempDir dir;
    std::string missing = dir.path() + "/missing.pem";
    // Refused in the constructor, before Bind: first both files are missing, then a certificate is
    // given without a key.
    EXPECT_THROW(HttpFrontEnd(FrontEndSettings{.certFile = missing, .keyFile = missing}, TimeOnly),
                 std::runtime_error);
    EXPECT_THROW(HttpFrontEnd(FrontEndSettings{.certFile = missing}, TimeOnly), std::runtime_error);
}

// Runs the real program through the shell. Apart from the two rows about --db itself, a row adds
// one bad option to an otherwise complete command line, so the refusal points at that option.
TEST(JunctionServer, BadCommandLinesAreRefused) {
    const char* cases[] = {
        "",                              // --db is required
        "--db",                          // no value
        "--db x.sqlite3 --port 70000",   // out of range
        "--db x.sqlite3 --port 12ab",    // not a number
        "--db x.sqlite3 --threads 1",    // too few workers
        "--db x.sqlite3 --max-body 10",  // too small to carry a request
        "--db x.sqlite3 --cert c.pem",   // a certificate without its key
        "--db x.sqlite3 --password-iterations 1",
        "--db x.sqlite3 --verbose yes",  // unknown
        "--db x.sqlite3 --sync sometimes",
        "--db x.sqlite3 --head-timeout 0",
        "--db x.sqlite3 --max-connections-per-address 0",
        "--db x.sqlite3 --login-lockout 1s",
    };
    for (const char* args : cases) {
        std::string command = std::string(JUNCTION_SERVER_BINARY) + " " + args + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        // Status 2 is the expected refusal. WIFEXITED keeps a death by signal from passing, and
        // the shell reports a program it cannot find as 127, so a wrong path fails too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
}

}  // namespace
}  // namespace server::http
