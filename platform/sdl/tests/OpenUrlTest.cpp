/*
 * Checks which addresses count as openable and how an accepted one reaches the system's opener.
 * The fixture puts a script named xdg-open first on PATH, which records its arguments in a file,
 * so the tests can read what was passed without a browser starting. PATH belongs to the whole
 * process, so whatever changes it also puts it back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl/OpenUrl.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

TEST(OpenUrlTest, OnlyHttpAndHttpsAddressesWithAHost) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.org/form?a=1&b=2", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/x", true},
        {"https://user@example.org:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://@/x", false},
        {"https://:80/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nx", false},
        {"--help", false},
        {"", false},
        {"example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable);
    }
    // Well formed apart from its 9020 characters, so only the length can refuse it.
    EXPECT_FALSE(IsOpenableUrl("https://example.org/" + std::string(9000, 'a')));
}

// A stand-in opener on PATH that writes each argument on its own line.
class OpenUrlOpenerTest : public ::testing::Test {
protected:
    OpenUrlOpenerTest() {
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("junction-openurl-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const fs::path script = folder_ / "xdg-open";
        // The script writes args.tmp and then renames it, so args never appears half written. The
        // temporary stream closes at the end of this statement, before anything runs the script.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                     (folder_ / "args.tmp").string() + "\"\nmv \"" +
                                     (folder_ / "args.tmp").string() + "\" \"" + (folder_ / "args").string() +
                                     "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer from getenv.
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~OpenUrlOpenerTest() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        // With an error code remove_all reports instead of throwing, and an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // What the opener received, once it has run.
    std::string Received() {
        const fs::path args = folder_ / "args";
        // The opener is a process of its own and may finish after OpenURL returns. Waits up to 200
        // × 25 ms = 5 s; after that the text comes back empty and the caller's comparison fails.
        for (int i = 0; i < 200 && !fs::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream in(args);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::string oldPath_;
};

TEST_F(OpenUrlOpenerTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    // Shell syntax in an address stays text: there is no shell to read it.
    const std::string url = "https://example.org/x?a=1&b=$(touch%20pwned)';touch${IFS}pwned;'";
    std::string error;
    ASSERT_TRUE(OpenURL(url, error)) << error;
    // One line means one argument; a split address would give several.
    EXPECT_EQ(Received(), url + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "pwned"));
    // A command run from this process would leave its file in the working directory, not in the
    // script's folder.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(OpenUrlOpenerTest, RefusedAddressStartsNothing) {
    std::string error;
    EXPECT_FALSE(OpenURL("file:///etc/passwd", error));
    EXPECT_FALSE(error.empty());
    // Gives an opener started by mistake time to leave its file; checked at once, its absence
    // would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(folder_ / "args"));
}

TEST(OpenUrlTest, MissingOpenerIsReported) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    ::setenv("PATH", "/nonexistent-junction-folder", 1);
    std::string error;
    // The result is kept so that PATH is restored before any check, and the message has to name
    // the opener that was not found.
    const bool opened = OpenURL("https://example.org", error);
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace platform
