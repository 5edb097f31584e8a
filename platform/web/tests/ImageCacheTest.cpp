/*
 * Checks the picture cache against a loopback server and a data folder made for each test. Every
 * test puts a WebClient on the fixture's queue and an ImageCache on that client, then calls Load,
 * which pumps the queue until the callback has its answer. Files on disk, the fromCache flag and
 * the count of requests for the picture together show whether an answer was downloaded or read
 * back.
 */
#include "platform/web/ImageCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/web/tests/LocalServer.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using testing::FakePng;
using testing::LocalServer;
using testing::PumpUntil;

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        // The process id and the test's name keep runs at the same time out of each other's
        // folders.
        dataDir =
            fs::temp_directory_path() / ("junction-image-cache-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        ::setenv("JUNCTION_DATA_DIR", dataDir.c_str(), 1);

        // The handler runs on a server thread while the test thread reads the count, hence the
        // atomic hits. Requests for other paths are not counted.
        local.server.Get("/news.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(picture, "image/png");
        });
        local.Start();
    }
    void TearDown() override {
        ::unsetenv("JUNCTION_DATA_DIR");
        fs::remove_all(dataDir);
        Debug::SetEchoToStderr(true);
    }

    // Turns the callback into a return value. On a timeout the result is a default WebResponse,
    // whose error is None, so the failure shows in the expectation here and not through ok().
    WebResponse Load(ImageCache& cache, const std::string& address, bool useCache = true) {
        std::optional<WebResponse> answer;
        cache.Load(address, useCache, [&](const WebResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << "answered inside the call";
        EXPECT_TRUE(PumpUntil(queue, [&] { return answer.has_value(); }));
        return answer.value_or(WebResponse{});
    }

    fs::path dataDir;
    LocalServer local;
    MainThreadQueue queue;
    std::atomic<int> hits{0};
    std::string picture = FakePng(100);
};

TEST_F(ImageCacheTest, DownloadIsServedFromDiskAfterARestartWithTheServerGone) {
    const std::string address = local.Url("/news.png");
    {
        WebClient client(queue);
        ImageCache cache(client);
        const WebResponse first = Load(cache, address);
        ASSERT_TRUE(first.ok()) << first.errorText;
        EXPECT_FALSE(first.fromCache);
        EXPECT_TRUE(Files::Exists(cache.PathFor(address)));
    }
    // From here nothing listens on the port, so a good answer can only come from the file left by
    // the first cache.
    local.Stop();

    WebClient client(queue);
    ImageCache cache(client);
    const WebResponse again = Load(cache, address);
    ASSERT_TRUE(again.ok()) << again.errorText;
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.body, picture);
    EXPECT_EQ(hits, 1);

    // Cleared, the address must be fetched again, and the server is gone.
    EXPECT_TRUE(cache.Clear(address));
    EXPECT_FALSE(Files::Exists(cache.PathFor(address)));
    EXPECT_EQ(Load(cache, address).error, WebError::Connection);
    EXPECT_TRUE(cache.Clear(address));  // nothing left to clear is fine
}

TEST_F(ImageCacheTest, FileNamesAreTheHashOfTheAddressInsideTheFolder) {
    WebClient client(queue);
    ImageCache cache(client);
    EXPECT_EQ(cache.folder(), Application::temporaryCachePath() / "images");
    // Used as file names, the second address would climb out of the folder and the third, 5010
    // characters long, would pass common name limits. The hash gives 64 hex digits plus ".img", 68
    // characters for each.
    for (const std::string& address : {local.Url("/news.png"), std::string("http://x/../../../etc/passwd"),
                                       std::string("https://h/") + std::string(5000, 'a')}) {
        const fs::path path = cache.PathFor(address);
        EXPECT_EQ(path.parent_path(), cache.folder());
        EXPECT_EQ(path.filename(), Sha256Hex(address) + ".img");
    }
    EXPECT_NE(cache.PathFor("http://a/1"), cache.PathFor("http://a/2"));
    // PathFor is compared with Sha256Hex above, so a known digest is needed to pin the function
    // itself.
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(ImageCacheTest, OnlyGoodPicturesAreStoredAndUsed) {
    WebClient client(queue);
    ImageCache cache(client);
    const std::string address = local.Url("/news.png");

    // A failure stores nothing.
    EXPECT_EQ(Load(cache, local.Url("/missing.png")).error, WebError::Http);
    EXPECT_FALSE(Files::Exists(cache.PathFor(local.Url("/missing.png"))));

    // Without caching nothing is read or written.
    EXPECT_FALSE(Load(cache, address, false).fromCache);
    EXPECT_FALSE(Files::Exists(cache.PathFor(address)));

    // A broken stored file is dropped and fetched again.
    ASSERT_TRUE(Files::CreateDirectory(cache.folder()));
    // The text has neither a PNG nor a JPEG signature. The folder is made by hand because no load
    // so far has stored anything.
    ASSERT_TRUE(Files::WriteAllText(cache.PathFor(address), "half a file"));
    const WebResponse fetched = Load(cache, address);
    EXPECT_TRUE(fetched.ok());
    EXPECT_FALSE(fetched.fromCache);
    EXPECT_EQ(Files::ReadAllText(cache.PathFor(address)), picture);
    // One hit is the load without caching, the other the fetch that replaced the broken file.
    EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace platform
