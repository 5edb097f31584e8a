/*
 * Runs WebClient against a loopback server whose routes each provoke one outcome: a good picture,
 * an error status, an oversized body, a refused redirect or a stalled answer. A request goes from
 * the test to the client's worker and on to a server thread, and its answer comes back through the
 * fixture's queue, so a test sees nothing until it drains that queue. The server's handlers share
 * the released and slowServed flags and the last received upload with the test thread.
 */
#include "platform/web/WebClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "platform/web/tests/LocalServer.h"

namespace platform {
namespace {

using testing::FakeJpeg;
using testing::FakePng;
using testing::LocalServer;
using testing::PumpUntil;

// Small, so that going over the limit stays cheap. Only the test of error kinds sets it as
// maxImageBytes; the others keep the default options.
constexpr size_t kCap = 64 * 1024;

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = local.server;
        s.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(FakePng(), "image/png");
        });
        // The bytes decide, whatever the server calls them.
        s.Get("/pic-as-octets", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(FakeJpeg(), "application/octet-stream");
        });
        s.Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "image/png");
        });
        // The body is 16 header bytes plus 65536, so 65552 bytes, just 16 over the cap.
        s.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(FakePng(kCap), "image/png");
        });
        // No Content-Length, so only the running count can stop it.
        s.Get("/big-chunked.png", [](const httplib::Request&, httplib::Response& res) {
            // Called again and again with the count of bytes written so far. The first chunk is
            // 4112 bytes and starts with a PNG signature, so the type cannot be the reason for
            // refusal; 63 chunks of 4096 would bring the total to 262160, past the 262144 limit,
            // if the client did not stop reading.
            res.set_chunked_content_provider("image/png", [](size_t offset, httplib::DataSink& sink) {
                if (offset > 4 * kCap) {
                    sink.done();
                    return true;
                }
                const std::string chunk = offset == 0 ? FakePng(4096) : std::string(4096, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Four times the cap, to show that an error status wins over TooLarge.
        s.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 410;
            res.set_content(std::string(4 * kCap, 'e'), "text/plain");
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Held until the test lets go (or a minute passes), so an answer before that was never waited for.
        s.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 6000 && !released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Set only after the wait, so false means the handler had not yet got as far as
            // answering.
            slowServed = true;
            res.set_content(FakePng(), "image/png");
        });
        // The plain member needs no lock: it is written before the response goes out, and the test
        // reads it after that response has come through the queue.
        s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            received = req;
            res.set_content("stored", "text/plain");
        });
        local.Start();
    }
    // Lets a handler still held in /slow.png return; otherwise stopping the server could take up
    // to a minute.
    void TearDown() override { released = true; }

    // The WebRequest is dropped at once, which leaves the transfer running. A timeout fails the
    // expectation and returns a default response with error None.
    WebResponse Fetch(WebClient& client, const std::string& path) {
        std::optional<WebResponse> answer;
        client.GetImage(local.Url(path), [&](const WebResponse& r) { answer = r; });
        EXPECT_TRUE(PumpUntil(queue, [&] { return answer.has_value(); }));
        return answer.value_or(WebResponse{});
    }

    LocalServer local;
    MainThreadQueue queue;
    std::atomic<bool> released{false};
    std::atomic<bool> slowServed{false};
    httplib::Request received;
};

TEST_F(WebClientTest, ImageRequestsEndWithTheirErrorKind) {
    WebOptions options;
    options.maxImageBytes = kCap;
    WebClient client(queue, options);

    struct Case {
        const char* path;
        WebError error;
        long status;
    };
    // The status is kept even when the request fails after the server has answered: /big.png ends
    // as TooLarge with 200, and /to-file as Connection with 302, because the redirect itself had
    // arrived.
    const Case cases[] = {
        {"/pic.png", WebError::None, 200},
        {"/pic-as-octets", WebError::None, 200},
        {"/missing.png", WebError::Http, 404},
        {"/gone", WebError::Http, 410},  // larger than the cap, still told as its status
        {"/big.png", WebError::TooLarge, 200},
        {"/big-chunked.png", WebError::TooLarge, 200},
        {"/page.png", WebError::NotImage, 200},
        {"/to-file", WebError::Connection, 302},  // redirects leave http and https for nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const WebResponse r = Fetch(client, c.path);
        EXPECT_EQ(r.error, c.error) << r.errorText;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.ok(), c.error == WebError::None);
        EXPECT_FALSE(r.fromCache);
        // A success must carry a body and a failure must carry an errorText; whichever applies may
        // not be empty.
        EXPECT_EQ(r.ok() ? r.body.empty() : r.errorText.empty(), false);
    }
    // Compares the whole body, including the zero bytes in the PNG header, which would be lost if
    // it were handled as a C string.
    EXPECT_EQ(Fetch(client, "/pic.png").body, FakePng());
    EXPECT_EQ(Fetch(client, "/pic.png").contentType, "image/png");
}

TEST_F(WebClientTest, CallbackRunsOnlyWhenTheQueueIsDrained) {
    WebClient client(queue);
    bool called = false;
    auto request = client.GetImage(local.Url("/pic.png"), [&](const WebResponse&) { called = true; });
    // Time enough for a loopback transfer to finish, so that what holds the callback back is the
    // undrained queue and not a slow download.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
    // isDone tells that the callback has run, not that the bytes have arrived.
    EXPECT_FALSE(request.isDone());
    ASSERT_TRUE(PumpUntil(queue, [&] { return called; }));
    EXPECT_TRUE(request.isDone());
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAddressesAreSent) {
    WebClient client(queue);
    // Covers other schemes, a missing host, a missing scheme, a space, and a line break that would
    // start a new header line in the request.
    for (const char* address :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http://", "https:///path",
          "http://127.0.0.1/a b", "http://127.0.0.1/\r\nHost: x", "", "127.0.0.1/pic.png"}) {
        SCOPED_TRACE(address);
        std::optional<WebResponse> answer;
        client.GetImage(address, [&](const WebResponse& r) { answer = r; });
        // A refusal needs no network, yet it has to wait for the queue like every other answer.
        EXPECT_FALSE(answer) << "answered inside the call";
        ASSERT_TRUE(PumpUntil(queue, [&] { return answer.has_value(); }));
        EXPECT_EQ(answer->error, WebError::InvalidRequest);
    }
    // The scheme is matched without regard to case.
    EXPECT_TRUE(IsWebAddress("HTTPS://example.org/x?y=1"));
    EXPECT_TRUE(IsWebAddress(local.Url("/pic.png")));
}

TEST_F(WebClientTest, ClosedPortIsAConnectionError) {
    WebClient client(queue);
    const std::string address = local.Url("/pic.png");
    released = true;
    local.Stop();
    std::optional<WebResponse> answer;
    client.GetImage(address, [&](const WebResponse& r) { answer = r; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->error, WebError::Connection);
    // No server answered, so there is no HTTP status to report.
    EXPECT_EQ(answer->status, 0);
}

TEST_F(WebClientTest, CancelAbortsTheTransferAndReportsCancelled) {
    WebClient client(queue);
    std::optional<WebResponse> slow, queued;
    auto running = client.GetImage(local.Url("/slow.png"), [&](const WebResponse& r) { slow = r; });
    auto waiting = client.GetImage(local.Url("/pic.png"), [&](const WebResponse& r) { queued = r; });
    // Gives the worker time to start on /slow.png. With one request at a time, the second is still
    // waiting behind it, so the two cancels cover a running transfer and one not yet begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    running.Cancel();
    waiting.Cancel();
    // PumpUntil gives up after 10 seconds while the handler may hold for 60, so passing shows that
    // the cancel cut the transfer short.
    ASSERT_TRUE(PumpUntil(queue, [&] { return slow && queued; }));
    EXPECT_EQ(slow->error, WebError::Cancelled);
    EXPECT_EQ(queued->error, WebError::Cancelled);
    EXPECT_FALSE(slowServed) << "the cancelled transfer waited for the server's answer";
}

TEST_F(WebClientTest, NoCallbackAfterTheClientIsGone) {
    bool called = false;
    {
        WebClient client(queue);
        client.GetImage(local.Url("/pic.png"), [&](const WebResponse&) { called = true; });
        client.GetImage(local.Url("/slow.png"), [&](const WebResponse&) { called = true; });
        // By now the quick request can have finished and left its completion in the queue, while
        // the slow one is still running when the client's destructor cancels it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The queue outlives the client, so a completion left in it is run here; it finds the client
    // gone and must not call back.
    queue.Drain();
    EXPECT_FALSE(called);
}

TEST_F(WebClientTest, MultipartPostCarriesFieldsAndFile) {
    WebClient client(queue);
    // The explicit length keeps the zero bytes, where a plain literal would stop at the first. The
    // line break followed by two dashes resembles the start of a multipart boundary and must pass
    // through as data.
    const std::string zipped("\x1f\x8b\x08\0binary\0\r\n--not-a-boundary", 28);
    std::optional<WebResponse> answer;
    client.PostForm(local.Url("/upload"), {{"user", "player"}, {"build", "ANDROID-1.2"}},
                    {{"file", "player-18-12-2026_log.zip", "application/zip", zipped}},
                    [&](const WebResponse& r) { answer = r; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->ok()) << answer->errorText;
    EXPECT_EQ(answer->body, "stored");

    // The server's parser files plain fields and uploaded files in the same map, so both are read
    // with get_file_value.
    EXPECT_EQ(received.get_file_value("user").content, "player");
    EXPECT_EQ(received.get_file_value("build").content, "ANDROID-1.2");
    ASSERT_TRUE(received.has_file("file"));
    const auto file = received.get_file_value("file");
    EXPECT_EQ(file.filename, "player-18-12-2026_log.zip");
    EXPECT_EQ(file.content_type, "application/zip");
    EXPECT_EQ(file.content, zipped);
}

TEST_F(WebClientTest, FormPartHeadersWithLineBreaksAreRefused) {
    WebClient client(queue);
    // One case each for a line break in a field name, in a file name and in a content type, where
    // a lone line feed is enough, and one for a field without a name. Values and file bytes are
    // not part of the headers and are not restricted this way.
    const std::vector<std::pair<std::vector<FormField>, std::vector<FormFile>>> forms = {
        {{{"a\r\nX-Injected: 1", "v"}}, {}},
        {{}, {{"file", "shot.jpg\r\nContent-Type: text/html", "image/jpg", "x"}}},
        {{}, {{"file", "shot.jpg", "image/jpg\nX: y", "x"}}},
        {{{"", "nameless"}}, {}},
    };
    for (const auto& [fields, files] : forms) {
        std::optional<WebResponse> answer;
        client.PostForm(local.Url("/upload"), fields, files, [&](const WebResponse& r) { answer = r; });
        ASSERT_TRUE(PumpUntil(queue, [&] { return answer.has_value(); }));
        EXPECT_EQ(answer->error, WebError::InvalidRequest);
    }
    EXPECT_TRUE(received.files.empty());  // nothing reached the server
}

}  // namespace
}  // namespace platform
