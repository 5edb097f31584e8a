#include "backend/tests/api/HttpTestSupport.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

namespace backend::api::testing {
namespace {

// A bare TCP client from a chosen loopback address (Linux routes all of 127/8 to the machine), for the
// clients no HTTP library would be: slow, oversized, or simply one of many from another host.
class RawClient {
public:
    RawClient(int port, const char* from) {
        // The socket is bound before it connects, which fixes the source address the server sees;
        // the local port stays zero, so the system picks a free one.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawClient() { ::close(fd_); }
    // The object owns its descriptor, so a copy would close the same one twice. That is why the
    // tests keep these clients behind unique_ptr.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    // The server has answered or closed.
    bool Readable() const {
        // A zero timeout makes this a pure check. A close by the server also counts as readable,
        // since end of stream wakes POLLIN.
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed connection into a failed return instead of a SIGPIPE, which would end the
            // whole test process.
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Everything the server sends until it closes, or until `limit` has passed.
    std::string Answer(std::chrono::milliseconds limit = 20s) {
        std::string answer;
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            // Waits in slices of 50 ms so that the deadline is looked at again even when nothing
            // arrives.
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error; either way, what has arrived
            // so far is returned.
            if (n <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        return answer;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// "Connection: close" asks the server to hang up after its answer, so that Answer returns then
// instead of waiting out its limit. `headers` must be empty or whole lines ending in CRLF, because
// Content-Length follows directly.
std::string Request(const std::string& path, const std::string& headers, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

int StatusOf(const std::string& answer) {
    // The prefix is nine characters long, so "HTTP/1.1 408 ..." is read from the 4 and gives 408.
    // An empty or foreign answer gives 0, which matches no expected status.
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

json EnvelopeOf(const std::string& answer) {
    auto body = answer.find("\r\n\r\n");
    // Skips the four bytes of the blank line. Parsing with exceptions off turns a body that is not
    // JSON into a discarded value rather than a throw.
    return body == std::string::npos ? json() : json::parse(answer.substr(body + 4), nullptr, false);
}

TEST(HttpHardening, SlowClientsOfOneAddressHoldOnlyTheirShareOfWorkers) {
    TempDir dir;
    // Forty slow connections against four workers: if a connection held a worker while its head
    // trickled in, ten times too many would be waiting.
    ServerProcess server(dir.path() + "/backend.sqlite3", {"--threads", "4", "--head-timeout", "2"});
    HttpClient ann(LocalSettings(server.port()));
    ann.SignUp("Ann");

    // Forty connections from another host, each trickling its head one byte at a time.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.port(), "127.0.0.2"));
        ASSERT_TRUE(slow.back()->connected()) << i;
        // The request line is complete but no blank line follows, so the head stays unfinished
        // however many bytes the trickle adds.
        slow.back()->Send("POST /api/GetTime HTTP/1.1\r\n");
    }
    std::atomic<bool> done{false};
    // Stops feeding a connection once it has something to read: bytes sent to a socket the server
    // has closed can provoke a reset, and that can discard the answer before it is read.
    std::thread trickle([&] {
        while (!done) {
            for (auto& c : slow)
                if (!c->Readable()) c->Send("X");
            std::this_thread::sleep_for(200ms);
        }
    });
    // Were the workers held, these would wait out the client's 15 s read timeout.
    for (int i = 0; i < 20; ++i) {
        json data = {{"Data", {{"n", std::to_string(i)}}}};
        // Odd rounds read and even rounds write, so both kinds of call are shown to get a worker.
        EXPECT_TRUE(ann.Call(i % 2 ? "GetTime" : "UpdateUserData", data).ok) << i;
    }
    // Every slow head is cut off at its deadline, with the reason.
    for (auto& c : slow) {
        std::string answer = c->Answer();
        EXPECT_EQ(StatusOf(answer), 408) << answer;
        EXPECT_EQ(EnvelopeOf(answer).value("code", 0), 1000) << answer;
    }
    // The thread holds `slow` and `done` by reference, so it has to be stopped and joined before
    // they go out of scope.
    done = true;
    trickle.join();
    EXPECT_TRUE(ann.Call("GetTime").ok);
}

TEST(HttpHardening, ConnectionsOfOneAddressAreCapped) {
    TempDir dir;
    // The 30 s head timeout is longer than the 20 s Answer may wait, so the three silent
    // connections keep their slots while the fourth is refused.
    ServerProcess server(dir.path() + "/backend.sqlite3",
                         {"--max-connections-per-address", "3", "--head-timeout", "30"});
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawClient>(server.port(), "127.0.0.2"));
    // Sends nothing: the refusal comes for the connection itself, before any request.
    RawClient refused(server.port(), "127.0.0.2");
    std::string answer = refused.Answer();
    EXPECT_EQ(StatusOf(answer), 503) << answer;
    EXPECT_EQ(EnvelopeOf(answer).value("code", 0), 1199) << answer;
    EXPECT_NE(answer.find("Retry-After: 1\r\n"), std::string::npos) << answer;

    // Another address is served, and a slot freed is a slot for the address again.
    HttpClient ann(LocalSettings(server.port()));
    EXPECT_FALSE(ann.SignUp("Ann").empty());
    // Destroying the client closes its socket, but the server notices in its own time, so the loop
    // below tries up to 100 times with short pauses.
    held.pop_back();
    std::string served;
    for (int attempt = 0; attempt < 100 && StatusOf(served) != 401; ++attempt) {
        RawClient again(server.port(), "127.0.0.2");
        again.Send(Request("/api/GetTime", "Content-Type: application/json\r\n", "{}"));
        served = again.Answer();
        if (StatusOf(served) != 401) std::this_thread::sleep_for(20ms);
    }
    // The request carries no session, so 401 is the sign that it got past the cap and reached the
    // login check.
    EXPECT_EQ(StatusOf(served), 401) << served;
}

TEST(HttpHardening, RequestHeadsAreBoundedAndMediaTypesCompareWithoutCase) {
    TempDir dir;
    ServerProcess server(dir.path() + "/backend.sqlite3");
    // Many short lines test the head as a whole, where the 20 kB case below tests a single long
    // line.
    std::string manyLines;
    for (int i = 0; i < 1000; ++i) manyLines += "X-Line-" + std::to_string(i) + ": a\r\n";
    // For the media types, 401 means accepted: the request passed the type check and failed only
    // for want of a session, while 415 stops it earlier.
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    } cases[] = {
        {"a thousand header lines", Request("/api/GetTime", manyLines, "{}"), 431},
        {"one 20 kB header", Request("/api/GetTime", "X-Big: " + std::string(20000, 'a') + "\r\n", "{}"),
         431},
        {"lines ending in a bare LF", "POST /api/GetTime HTTP/1.1\nHost: x\n\n", 400},
        {"an upper-case media type",
         Request("/api/GetTime", "Content-Type: APPLICATION/JSON; Charset=UTF-8\r\n", "{}"), 401},
        {"another media type", Request("/api/GetTime", "Content-Type: Text/Plain\r\n", "{}"), 415},
    };
    for (const auto& c : cases) {
        RawClient client(server.port(), "127.0.0.1");
        client.Send(c.bytes);
        std::string answer = client.Answer();
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 200);
        // Even requests refused at the HTTP level answer with a JSON envelope that has a code.
        EXPECT_TRUE(EnvelopeOf(answer).contains("code")) << c.what;
    }
    HttpClient ann(LocalSettings(server.port()));
    EXPECT_FALSE(ann.SignUp("Ann").empty()) << "the server keeps serving";

    struct stat info {};
    // The database and its two SQLite side files may be read and written by their owner alone. The
    // check runs while the server is up, since SQLite normally removes the side files when the
    // last connection closes.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        ASSERT_EQ(::stat((dir.path() + "/backend.sqlite3" + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

TEST(HttpHardening, PasswordHashesNeverHoldUpOtherPlayersWrites) {
    TempDir dir;
    // A fifth of a second a hash; a writer gives up after 200 ms of waiting for the write lock, so four
    // guesses hashed inside the write lock would fail it.
    ServerProcess server(dir.path() + "/backend.sqlite3",
                         {"--password-iterations", "500000", "--busy-timeout", "200", "--login-failures",
                          "1000", "--login-failures-per-address", "1000"});
    HttpClient ann(LocalSettings(server.port()));
    ann.SignUp("Ann");
    HttpClient bob(LocalSettings(server.port()));
    bob.SignUp("Bob");

    std::atomic<bool> done{false};
    // Counts only answers with 1142. The raised failure limits above keep the guessers from being
    // locked out, which would bring a different code and no more hashing.
    std::atomic<int> refused{0};
    std::vector<std::thread> guessers;
    for (int g = 0; g < 4; ++g)
        guessers.emplace_back([&] {
            HttpClient guesser(LocalSettings(server.port()));
            while (!done)
                refused +=
                    guesser
                        .Call("LoginWithEmailAddress", {{"Email", "ann@example.com"}, {"Password", "nope"}})
                        .error.code == 1142;
        });
    // Bob writes all the while the guesses are being hashed.
    int writes = 0;
    bool failed = false;
    // Ends after eight refused guesses, after 3000 writes or at the first failed write, so neither
    // a stuck guesser nor a refused write can keep it running.
    for (; refused < 8 && writes < 3000 && !failed; ++writes) {
        CallResult r = bob.Call("UpdateUserData", {{"Data", {{"n", std::to_string(writes)}}}});
        failed = !r.ok;
        EXPECT_TRUE(r.ok) << writes << ": " << r.error.name << " " << r.error.message;
    }
    done = true;
    for (auto& t : guessers) t.join();
    ASSERT_FALSE(failed);
    // Tells the wanted ending from the 3000-write cap: enough guesses really were hashed while Bob
    // wrote.
    EXPECT_GE(refused, 8);
    // The loop adds one after its last write, so 3 writes stored "0", "1" and "2", and the value
    // left is 2.
    EXPECT_EQ(bob.Ok("GetUserData")["Data"]["n"]["Value"], std::to_string(writes - 1));
}

TEST(HttpHardening, ALockedOutLoginIsBusyWithTheTimeToWait) {
    TempDir dir;
    ServerProcess server(dir.path() + "/backend.sqlite3");
    HttpClient ann(LocalSettings(server.port()));
    ann.SignUp("Ann");
    // A plain HTTP client, because the status line and the Retry-After header are what is checked
    // here.
    httplib::Client client("127.0.0.1", server.port());
    json wrong = {{"Email", "ann@example.com"}, {"Password", "guess"}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(client.Post("/api/LoginWithEmailAddress", wrong.dump(), "application/json")->status, 400);
    // The correct password is refused too: after five failures the lockout decides, not the
    // password.
    json right = {{"Email", "ann@example.com"}, {"Password", "secret1"}};
    auto locked = client.Post("/api/LoginWithEmailAddress", right.dump(), "application/json");
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->status, 503);
    EXPECT_EQ(locked->get_header_value("Retry-After"), "60");
    json envelope = json::parse(locked->body);
    EXPECT_EQ(envelope["code"], 1199);
    EXPECT_EQ(envelope["retryAfterSeconds"], 60);
}

}  // namespace
}  // namespace backend::api::testing
