/*
 * Checks the HTTP transport from the client's side: the order and thread of its callbacks, the
 * errors it reports, restarts, TLS, address parsing and the choice between HTTP and the in-process
 * service. Answers are queued and run only when the caller drains the CallbackQueue, so tests that
 * use a transport directly must drain it before they look at results. Most cases talk to a real
 * server process; a socket that never replies and a port without a listener stand for a server
 * that hangs or is gone.
 */
#include "backend/api/EmbeddedTransport.h"
#include "backend/api/MakeTransport.h"
#include "backend/tests/api/HttpTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace backend::api::testing {
namespace {

// A listening socket nobody ever answers on: connections complete, requests get no reply.
class SilentListener {
public:
    SilentListener() {
        // The port is left at zero, so bind takes a free one and getsockname below reads back
        // which. Nothing calls accept: the kernel completes connections into the listen backlog by
        // itself, which is why clients connect and then wait.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port that was free a moment ago: nothing listens there.
int DeadPort() {
    // The return value is read before the listener is destroyed, and its destructor then closes
    // the port.
    SilentListener listener;
    return listener.port();
}

class HttpTransportTest : public ::testing::Test {
protected:
    // Must stay above the server, which takes its path from it; destruction runs in reverse, so
    // the server goes before its directory.
    TempDir dir;
    ServerProcess server{dir.path() + "/backend.sqlite3"};
};

TEST_F(HttpTransportTest, AnswersArriveInCallOrderOnlyWhenDrained) {
    HttpClient ann(LocalSettings(server.port()));
    std::string annId = ann.SignUp("Ann");
    EXPECT_TRUE(ann.api.IsClientLoggedIn());
    EXPECT_EQ(ann.api.PlayerId(), annId);

    std::vector<std::string> order;
    ann.api.Call("GetTime", json::object(),
                 [&](const CallResult& r) { order.push_back(r.ok ? "time" : "x"); });
    // "Keys" as a number is refused. It sits between two good calls to show that a failure keeps
    // its place in the order.
    ann.api.Call("GetUserData", {{"Keys", 7}}, [&](const CallResult& r) { order.push_back(r.error.name); });
    ann.api.ExecuteCloudScript("GetUserEmail", json::object(), [&](const CallResult& r) {
        order.push_back(r.data["FunctionResult"]["email"]);
    });
    // Leaves time for answers to arrive. None may run yet, because nothing has drained the queue.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(order.empty()) << "answers run on the caller's loop only";
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (order.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        // Callbacks run inside Drain on this thread, so `order` needs no lock.
        ann.queue.Drain();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"time", "InvalidParams", "Ann@example.com"}));
}

TEST_F(HttpTransportTest, ServiceErrorsArriveWithTheirEnvelope) {
    HttpClient ann(LocalSettings(server.port()));
    ann.SignUp("Ann");
    // Never logs in, so GetTime gives 1074, while unknown operations give 1092 even without a
    // session. "Get/../Time" must be taken as a name that does not exist, not resolved as a path.
    HttpClient other(LocalSettings(server.port()));
    struct Case {
        const char* operation;
        json request;
        int code;
        const char* name;
    } cases[] = {
        {"RegisterPlayFabUser",
         {{"Email", "Ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Zed"}},
         1006,
         "EmailAddressNotAvailable"},
        {"RegisterPlayFabUser",
         {{"Email", "zed@example.com"}, {"Password", "secret1"}, {"DisplayName", "Ann"}},
         1058,
         "NameNotAvailable"},
        {"LoginWithEmailAddress",
         {{"Email", "Ann@example.com"}, {"Password", "wrong12"}},
         1142,
         "InvalidEmailOrPassword"},
        {"GetTime", json::object(), 1074, "NotAuthenticated"},
        {"NoSuchOperation", json::object(), 1092, "UnknownOperation"},
        {"Get/../Time", json::object(), 1092, "UnknownOperation"},
    };
    for (const auto& c : cases) {
        CallResult r = other.Call(c.operation, c.request);
        EXPECT_FALSE(r.ok) << c.operation;
        EXPECT_EQ(r.error.code, c.code) << c.operation;
        EXPECT_EQ(r.error.name, c.name) << c.operation;
        EXPECT_FALSE(r.error.message.empty()) << c.operation;
    }
}

TEST(HttpTransportDown, AServerThatIsNotThereOrSilentGivesATransportErrorInTime) {
    struct Case {
        const char* what;
        bool listen;
    } cases[] = {{"nothing listens", false}, {"the server never answers", true}};
    for (const auto& c : cases) {
        std::optional<SilentListener> listener;
        // emplace keeps the listener alive in the optional until the end of the round; without it
        // the port is one that was just closed.
        int port = c.listen ? listener.emplace().port() : DeadPort();
        HttpTransportSettings settings = LocalSettings(port);
        settings.connectTimeoutMillis = 500;
        settings.readTimeoutMillis = 500;
        HttpClient client(settings);
        auto started = std::chrono::steady_clock::now();
        CallResult r = client.Call("GetTime");
        auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error.code, kTransportErrorCode) << c.what;
        // The message names the address that was tried, so a wrong setting can be told from a dead
        // server.
        EXPECT_NE(r.error.message.find("127.0.0.1:" + std::to_string(port)), std::string::npos)
            << r.error.message;
        // Only a guard: the call takes the 500 ms set above, where the defaults would wait 15 s.
        EXPECT_LT(took, 5s) << c.what;
    }
}

TEST(HttpTransportDown, CallsStillWaitingWhenTheTransportGoesAreAnswered) {
    SilentListener listener;
    HttpTransportSettings settings = LocalSettings(listener.port());
    settings.readTimeoutMillis = 300;
    CallbackQueue queue;
    std::vector<int> codes;
    {
        // The inner block destroys the transport with five calls outstanding, while the queue and
        // `codes` outlive it. Their callbacks must be left on the queue, with none lost or
        // doubled, for the drain below to run them.
        HttpTransport transport(settings, queue);
        for (int i = 0; i < 5; ++i)
            transport.Send("GetTime", "", json::object(),
                           [&](const CallResult& r) { codes.push_back(r.error.code); });
    }
    queue.Drain();
    EXPECT_EQ(codes, std::vector<int>(5, kTransportErrorCode));
}

TEST_F(HttpTransportTest, SessionsSurviveARestartOfTheServer) {
    HttpClient ann(LocalSettings(server.port()));
    ann.SignUp("Ann");
    ASSERT_TRUE(server.Signal(SIGTERM).has_value()) << "the server did not stop on SIGTERM";
    // With the server down a call still gets an answer, as a transport error.
    EXPECT_EQ(ann.Call("GetTime").error.code, kTransportErrorCode);
    server.Start();
    // Takes the port again after the restart. There is no new login, so the call below succeeds
    // only if the server kept the session.
    ann.Reconnect(LocalSettings(server.port()));
    EXPECT_TRUE(ann.Call("GetTime").ok);
}

TEST(HttpServerProcess, StopsCleanlyOnSigintAndSigterm) {
    for (int signal : {SIGINT, SIGTERM}) {
        TempDir dir;
        ServerProcess server(dir.path() + "/db.sqlite3");
        HttpClient client(LocalSettings(server.port()));
        client.SignUp("Ann");
        auto status = server.Signal(signal);
        ASSERT_TRUE(status.has_value()) << "no exit after signal " << signal;
        // WIFEXITED tells a normal exit from death by the signal itself, and the exit code must
        // also be zero.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "signal " << signal;
    }
}

TEST(HttpEndpoint, ParsesTheBackendAddress) {
    // A row marked invalid must throw, and its other fields are not looked at. Without a port,
    // http gives 80 and https 443; plain http is accepted here for the loopback host but refused
    // for a remote name.
    struct Case {
        const char* url;
        bool valid;
        bool tls;
        const char* host;
        int port;
    } cases[] = {
        {"http://127.0.0.1:8787", true, false, "127.0.0.1", 8787},
        {"http://localhost:9000/", true, false, "localhost", 9000},
        {"http://127.0.0.1", true, false, "127.0.0.1", 80},
        {"https://games.example.com", true, true, "games.example.com", 443},
        {"https://games.example.com:8443", true, true, "games.example.com", 8443},
        {"http://games.example.com:8787", false, false, "", 0},  // passwords would travel in the clear
        {"ftp://127.0.0.1:21", false, false, "", 0},
        {"127.0.0.1:8787", false, false, "", 0},
        {"http://127.0.0.1:0", false, false, "", 0},
        {"http://127.0.0.1:99999", false, false, "", 0},
        {"http://127.0.0.1:", false, false, "", 0},
        {"http://127.0.0.1:80x", false, false, "", 0},
        {"http://user@127.0.0.1:8787", false, false, "", 0},
        {"http://127.0.0.1:8787/api", false, false, "", 0},
        {"https://", false, false, "", 0},
    };
    for (const auto& c : cases) {
        if (!c.valid) {
            EXPECT_THROW(ParseHttpEndpoint(c.url), std::invalid_argument) << c.url;
            continue;
        }
        HttpEndpoint e = ParseHttpEndpoint(c.url);
        EXPECT_EQ(e.tls, c.tls) << c.url;
        EXPECT_EQ(e.host, c.host) << c.url;
        EXPECT_EQ(e.port, c.port) << c.url;
    }
}

TEST(MakeTransport, ChoosesTheBuiltInServiceByDefaultAndHttpForAnAddress) {
    TempDir dir;
    CallbackQueue queue;
    auto inProcess = MakeTransport({"", dir.path(), ""}, queue);
    EXPECT_NE(dynamic_cast<EmbeddedTransport*>(inProcess.get()), nullptr);
    // An empty choice and "in-process" mean the same. This second transport is a temporary and is
    // gone at the end of the statement, while the first lives on for the call below.
    EXPECT_NE(dynamic_cast<EmbeddedTransport*>(MakeTransport({"in-process", dir.path(), ""}, queue).get()),
              nullptr);
    // Nothing listens on this port, yet building the transport succeeds: an absent server shows up
    // when a call is made, not here.
    auto http = MakeTransport({"http://127.0.0.1:" + std::to_string(DeadPort()), "", ""}, queue);
    EXPECT_NE(dynamic_cast<HttpTransport*>(http.get()), nullptr);
    EXPECT_THROW(MakeTransport({"carrier-pigeon", dir.path(), ""}, queue), std::invalid_argument);
    // The in-process service needs a directory for its data, so an empty one is refused.
    EXPECT_THROW(MakeTransport({"", "", ""}, queue), std::invalid_argument);

    // The in-process default serves calls like the server does.
    bool registered = false;
    inProcess->Send("RegisterPlayFabUser", "",
                    {{"Email", "ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Ann"}},
                    [&](const CallResult& r) { registered = r.ok; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The in-process answer also comes through the queue, so it must be drained here. The minute
    // only bounds a run that hangs.
    while (!registered && std::chrono::steady_clock::now() < giveUp) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(registered);
}

// A self-signed certificate for 127.0.0.1, made with the openssl tool.
bool MakeCertificate(const std::string& dir) {
    // -nodes leaves the key without a passphrase, which the server could not be asked for. The
    // address goes into subjectAltName because clients match an IP address there, and the quotes
    // keep a directory with spaces in one piece.
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        dir + "/key.pem' -out '" + dir + "/cert.pem' >/dev/null 2>&1";
    // A missing tool and a failed command both give a non-zero status, and the TLS test is then
    // skipped.
    return std::system(command.c_str()) == 0;
}

TEST(HttpTransportTls, ServesOverTlsAndRefusesAnUntrustedServer) {
    TempDir dir;
    if (!MakeCertificate(dir.path())) GTEST_SKIP() << "no openssl tool to make a certificate";
    ServerProcess server(dir.path() + "/db.sqlite3",
                         {"--cert", dir.path() + "/cert.pem", "--key", dir.path() + "/key.pem"});
    HttpTransportSettings settings;
    settings.endpoint = {true, "127.0.0.1", server.port()};
    // A self-signed certificate is its own issuer, so the same file serves as the authority to
    // check it against.
    settings.caCertFile = dir.path() + "/cert.pem";
    HttpClient trusted(settings);
    EXPECT_FALSE(trusted.SignUp("Ann").empty());
    EXPECT_TRUE(trusted.Call("GetTime").ok);

    // Without the file the certificate has no known issuer, and the call must end in a transport
    // error rather than go through unverified.
    settings.caCertFile.clear();
    HttpClient untrusting(settings);
    CallResult r = untrusting.Call("GetTime");
    EXPECT_EQ(r.error.code, kTransportErrorCode) << r.error.message;

    // Plain HTTP sent to the TLS port must fail as a transport error too, not as an answer from
    // the service.
    HttpClient plain(LocalSettings(server.port()));
    EXPECT_EQ(plain.Call("GetTime").error.code, kTransportErrorCode);
}

}  // namespace
}  // namespace backend::api::testing
