/*
 * Drives the report routes over HTTP on loopback, with a ReportStore in a temporary folder and a
 * clock moved by hand, and checks both the replies and what is left on disk. The HTTP tests build
 * a ReportServer, send files with Upload, and use StoredName where they need the server's chosen
 * name for a later request. The naming rules and the loopback check are called directly as
 * functions. The last test runs the server binary through the shell and judges it by its help text
 * and exit status.
 */
#include "server/http/HttpFrontEnd.h"
#include "server/http/ReportRoutes.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include "server/tests/TempDir.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace server::http {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using server::test_support::TempDir;
namespace fs = std::filesystem;

// HttpFrontEnd needs a handler for API calls, but these tests use the report routes alone, so a
// call that did arrive here would get an error rather than a result.
CallAnswer NoOperations(std::string_view, std::string_view, const json&, std::string_view) {
    return CallAnswer{false, nullptr, MakeError(ErrorCode::UnknownOperation, "no such operation")};
}

// A front end with the report routes over a store in a fresh folder, on a free loopback port.
class ReportServer {
public:
    // The clock stands still until a test advances it, so waiting times can be compared exactly.
    explicit ReportServer(ReportLimits limits = {}, std::size_t maxBodyBytes = 2 * 1024 * 1024)
        : clock(std::make_shared<ManualClock>(1'000'000)),
          store(std::make_shared<ReportStore>(fs::path(dir.path()) / "reports", limits, clock)) {
        FrontEndSettings settings;
        // Port 0 lets the system pick a free port, so parallel runs do not collide; Bind returns
        // the number that Client needs.
        settings.port = 0;
        settings.maxBodyBytes = maxBodyBytes;
        settings.extraRoutes = [this](httplib::Server& routes) { InstallReportRoutes(routes, store); };
        frontEnd = std::make_unique<HttpFrontEnd>(settings, NoOperations);
        // Bind runs on the constructing thread, so the port is known before the constructor
        // returns and before any request is made.
        port = frontEnd->Bind();
        thread = std::thread([this] { frontEnd->Serve(); });
    }
    // The serving thread uses frontEnd through this, so it must end before the members go. Stop
    // makes Serve return; without the join, destroying a running std::thread would terminate the
    // program.
    ~ReportServer() {
        frontEnd->Stop();
        thread.join();
    }
    // A fresh client for each call; the read timeout turns a hung server into an empty result
    // instead of a stuck test.
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5s);
        return client;
    }
    // Sends the type image/jpg whatever the file is, so a text or zip file served with its own
    // type shows that the type does not come from the uploader.
    httplib::Result Upload(const std::string& fileName, const std::string& bytes,
                           const std::string& part = "file") const {
        return Client().Post(std::string(kReportUploadPath).c_str(),
                             httplib::MultipartFormDataItems{{part, bytes, fileName, "image/jpg"}});
    }

    // Declared before store because members are initialized in this order and store's folder is
    // built from dir.path(); destruction runs in reverse, so the folder object outlives its users.
    TempDir dir;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<ReportStore> store;
    std::unique_ptr<HttpFrontEnd> frontEnd;
    int port = 0;
    std::thread thread;
};

// Returns an empty string when there was no reply, the status is not 200, or the reply object has
// no name, so a caller can test for failure with empty().
std::string StoredName(const httplib::Result& r) {
    if (!r || r->status != 200) return {};
    return json::parse(r->body, nullptr, false).value("name", "");
}

TEST(ReportRoutes, AnUploadIsStoredUnderAFreshNameAndServedBack) {
    ReportServer server;
    // The leading bytes are not valid UTF-8, so the comparison of all 303 bytes below also shows
    // that the content passes through without text conversion.
    const std::string jpeg = std::string("\xff\xd8\xff", 3) + std::string(300, 'j');
    const std::string first = StoredName(server.Upload("player-18-12-2026-09-43-25.jpg", jpeg));
    const std::string second = StoredName(server.Upload("player-18-12-2026-09-43-25.jpg", "other"));
    // The server puts 16 uppercase hex digits and a hyphen before the given name; that prefix is
    // what keeps two uploads of the same name apart.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{16}-player-18-12-2026-09-43-25\\.jpg")))
        << first;
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "a second upload of the same name replaces nothing";

    const fs::path stored = server.store->folder() / first;
    ASSERT_TRUE(fs::is_regular_file(stored));
    // The mask leaves just the read, write and execute bits: 0600 for the file and, below, 0700
    // for the folder, so other users of the machine get no access.
    EXPECT_EQ(fs::status(stored).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(server.store->folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(server.store->folder()), fs::directory_iterator()), 2)
        << "no temporary file stays behind";

    auto served = server.Client().Get((std::string(kReportFilesPath) + first).c_str());
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, jpeg);
    // Sent as image/jpg but served as image/jpeg: the type follows the stored name's extension.
    EXPECT_EQ(served->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(served->get_header_value("X-Content-Type-Options"), "nosniff");

    // The other kinds of the report, and an empty log.
    const std::string text = StoredName(server.Upload("a b/c.txt", "unavailable"));
    // A zero-byte upload counts as a file: it is stored, and served below with status 200.
    const std::string log = StoredName(server.Upload("x_log.zip", ""));
    auto r = server.Client().Get((std::string(kReportFilesPath) + text).c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/plain; charset=utf-8");
    // The space and the slash are dropped, so "a b/c.txt" ends as "abc.txt" after the prefix.
    EXPECT_TRUE(text.ends_with("-abc.txt")) << text;
    r = server.Client().Get((std::string(kReportFilesPath) + log).c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/gzip");
}

// The front end's body limit stays at 2 MiB, so the 1001-byte file is refused by the 1000-byte
// file cap and not by the general limit.
TEST(ReportRoutes, UploadsThatAreNotOneFilePartAreRefusedAndStoreNothing) {
    ReportLimits limits;
    limits.maxFileBytes = 1000;
    ReportServer server(limits);
    auto client = server.Client();
    // The requests run while the array is being filled, so all four have been answered before the
    // first check.
    struct Case {
        const char* what;
        httplib::Result result;
        int status;
    } cases[] = {
        {"not multipart", client.Post(std::string(kReportUploadPath).c_str(), "bytes", "image/jpg"), 415},
        {"another part name", server.Upload("a.jpg", "x", "picture"), 400},
        {"two parts",
         client.Post(std::string(kReportUploadPath).c_str(),
                     httplib::MultipartFormDataItems{{"file", "x", "a.jpg", "image/jpg"},
                                                     {"file", "y", "b.jpg", "image/jpg"}}),
         400},
        {"too large", server.Upload("a.jpg", std::string(1001, 'x')), 413},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.result) << c.what;
        EXPECT_EQ(c.result->status, c.status) << c.what << ": " << c.result->body;
    }
    // Must come before the accepted upload below, which puts a file in the folder.
    EXPECT_TRUE(fs::is_empty(server.store->folder()));
    EXPECT_EQ(server.Upload("a.jpg", std::string(1000, 'x'))->status, 200) << "the cap itself is allowed";
}

// Traces one window: 40 + 40 = 80 bytes, then 21 more would make 101 and is refused. The next 20
// make exactly 100 and pass as the third file, so a refused upload uses up neither bytes nor a
// file slot.
TEST(ReportRoutes, EachAddressUploadsWithinItsFileAndByteLimitsPerWindow) {
    ReportLimits limits;
    limits.maxFilesPerAddress = 3;
    limits.maxBytesPerAddress = 100;
    limits.windowSeconds = 60;
    ReportServer server(limits);
    EXPECT_EQ(server.Upload("1.jpg", std::string(40, 'x'))->status, 200);
    EXPECT_EQ(server.Upload("2.txt", std::string(40, 'x'))->status, 200);
    auto overBytes = server.Upload("3.zip", std::string(21, 'x'));
    ASSERT_TRUE(overBytes);
    EXPECT_EQ(overBytes->status, 429);
    EXPECT_EQ(overBytes->get_header_value("Retry-After"), "60");
    EXPECT_EQ(server.Upload("3.zip", std::string(20, 'x'))->status, 200);
    // The clock counts milliseconds: 15 of the window's 60 seconds have passed, so Retry-After
    // drops to 45.
    server.clock->Advance(15'000);
    auto overFiles = server.Upload("4.jpg", "x");
    ASSERT_TRUE(overFiles);
    EXPECT_EQ(overFiles->status, 429);
    EXPECT_EQ(overFiles->get_header_value("Retry-After"), "45");
    EXPECT_EQ(std::distance(fs::directory_iterator(server.store->folder()), fs::directory_iterator()), 3);

    // Brings the total to exactly 60 seconds, where the new window begins; a full 100 bytes
    // passing at once shows that the old count is gone.
    server.clock->Advance(45'000);
    EXPECT_EQ(server.Upload("4.jpg", std::string(100, 'x'))->status, 200) << "a new window";
    // Calls the store directly because requests over HTTP in this test come from the loopback
    // address.
    EXPECT_EQ(server.store->Store("192.0.2.7", "a.jpg", "x").refusal, ReportStore::Refusal::None)
        << "other addresses count apart";
}

// The outside file lies in the parent of the reports folder, exactly where a single ".." would
// lead.
TEST(ReportRoutes, OnlyNamesTheStoreMadeAreServed) {
    ReportServer server;
    std::ofstream(fs::path(server.dir.path()) / "secret.txt") << "outside";
    const std::string name = StoredName(server.Upload("r.txt", "inside"));
    auto client = server.Client();
    // An encoded slash, a plain "..", a temporary-style name, an absent file and an empty name get
    // the same 404, so the reply does not tell them apart.
    for (const char* path : {"/report/files/..%2Fsecret.txt", "/report/files/../secret.txt",
                             "/report/files/.tmp-x", "/report/files/missing.txt", "/report/files/"}) {
        auto r = client.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        EXPECT_EQ(r->body.find("outside"), std::string::npos) << path;
    }
    // A link placed in the folder by someone else is not followed.
    fs::create_symlink(fs::path(server.dir.path()) / "secret.txt", server.store->folder() / "0link.txt");
    // The name has none of the forms that IsStoredName is shown to refuse further down, so the 404
    // concerns the link and not the spelling.
    EXPECT_EQ(client.Get("/report/files/0link.txt")->status, 404);
    // The genuine file still arrives through the same client, so the 404s above are not a general
    // failure.
    EXPECT_EQ(client.Get(("/report/files/" + name).c_str())->body, "inside");
}

// SafePart drops slashes, spaces, non-ASCII bytes and leading dots, and shortens a double dot to
// one. When nothing remains, as with "..", it gives "upload", so a name never ends up empty.
TEST(ReportRoutes, StoredNamesKeepOnlySafeCharacters) {
    struct Case {
        const char* given;
        const char* part;
    } cases[] = {
        {"player-18-12-2026-09-43-25_log.zip", "player-18-12-2026-09-43-25_log.zip"},
        {"../../etc/passwd", "etcpasswd"},
        {"..", "upload"},
        {"", "upload"},
        {"a..b.txt", "a.b.txt"},
        {"naïve name.jpg", "navename.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportStore::SafePart(c.given), c.part) << c.given;
        // Whatever SafePart returns must give a servable name once prefixed, or an upload could be
        // stored and then never fetched.
        EXPECT_TRUE(ReportStore::IsStoredName("0123456789abcdef-" + ReportStore::SafePart(c.given)))
            << c.given;
    }
    // The stem is cut to 60 characters while the extension survives, since the served type depends
    // on it. With the 17-character prefix this makes 81, well below the 129 refused next.
    EXPECT_EQ(ReportStore::SafePart(std::string(100, 'a') + ".jpg"), std::string(60, 'a') + ".jpg");
    for (const std::string& bad : {std::string(), std::string(".hidden"), std::string("a/b"),
                                   std::string("a..b"), std::string("-x"), std::string(129, 'a')})
        EXPECT_FALSE(ReportStore::IsStoredName(bad)) << bad;
}

TEST(ReportRoutes, TheFormShowsTheSevenFieldsEscapedWithTheFilesLinked) {
    ReportServer server;
    // Mixes markup, an http address, a javascript address and quotes, to show which values are
    // escaped and which become links.
    httplib::Params query{{"description", "<script>alert(1)</script>"},
                          {"user", "player"},
                          {"build", "ANDROID-0.1.0b1"},
                          {"screenshot", "http://127.0.0.1:8787/report/files/a.jpg"},
                          {"seed", "-1"},
                          {"save", "javascript:alert(1)"},
                          {"log", "http://127.0.0.1:8787/report/files/a_log.zip?x=\"y\""}};
    auto r = server.Client().Get("/report/form", query, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Forbids the page to load or run anything, a second barrier should escaping ever miss
    // something.
    EXPECT_EQ(r->get_header_value("Content-Security-Policy"), "default-src 'none'");
    const std::string& page = r->body;
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("<td id=\"description\">&lt;script&gt;alert(1)&lt;/script&gt;</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td id=\"user\">player</td>"), std::string::npos);
    EXPECT_NE(page.find("<td id=\"seed\">-1</td>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"http://127.0.0.1:8787/report/files/a.jpg\">"), std::string::npos);
    EXPECT_NE(page.find("<td id=\"save\">javascript:alert(1)</td>"), std::string::npos) << "not a link";
    // A raw quote would end the href attribute early, so quotes must be escaped inside the link
    // too.
    EXPECT_NE(page.find("a_log.zip?x=&quot;y&quot;\">"), std::string::npos);
    size_t rows = 0;
    // Seven fields give seven rows; an additional plain row, such as a heading, would make this
    // eight.
    for (size_t at = page.find("<tr>"); at != std::string::npos; at = page.find("<tr>", at + 1)) ++rows;
    EXPECT_EQ(rows, 7u);
}

TEST(ReportRoutes, FilesAndTheFormAreForThisMachineOnly) {
    struct Case {
        const char* address;
        bool loopback;
    } cases[] = {{"127.0.0.1", true},        {"127.12.0.9", true}, {"::1", true},
                 {"::ffff:127.0.0.1", true}, {"10.0.0.1", false},  {"192.168.1.127", false},
                 {"::ffff:10.0.0.1", false}, {"", false},          {"1127.0.0.1", false}};
    for (const auto& c : cases) EXPECT_EQ(IsLoopbackPeer(c.address), c.loopback) << c.address;
}

TEST(JunctionServer, ReportLimitsAreSettingsListedInTheHelp) {
    TempDir dir;
    const std::string out = dir.path() + "/help.txt";
    // std::system returns just a status, so the help text goes through a file.
    ASSERT_EQ(std::system((std::string(JUNCTION_SERVER_BINARY) + " --help >" + out).c_str()), 0);
    std::ifstream in(out);
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* option : {"--report-max-file-bytes", "--report-files-per-address",
                               "--report-bytes-per-address", "--report-window-seconds"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The second set is refused for the pair: a file cap of 8192 cannot fit in a body limit of
    // 4096.
    for (const char* args : {"--db x.sqlite3 --report-max-file-bytes 10",
                             "--db x.sqlite3 --max-body 4096 --report-max-file-bytes 8192",
                             "--db x.sqlite3 --report-window-seconds 0"}) {
        // The result is a wait status, so a normal exit is checked before its code is read; a
        // server that accepted the settings would keep this call waiting.
        int status =
            std::system((std::string(JUNCTION_SERVER_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
}

}  // namespace
}  // namespace server::http
