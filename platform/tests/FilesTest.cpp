/*
 * Exercises path lookup and file access against a temporary folder that the base fixture sets up
 * through environment variables. Data lives in its "data" subfolder, so a file placed directly in
 * data.path() exists on the same disk yet lies outside the permitted area. The tests use such
 * files to show that writing and deleting refuse a path because of where it is.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::EngineTest {
protected:
    fs::path dataDir = Application::persistentDataPath();
};

TEST_F(FilesTest, DataAndCacheFoldersComeFromTheEnvironment) {
    EXPECT_EQ(dataDir, data.path() / "data");
    EXPECT_EQ(Application::temporaryCachePath(), data.path() / "cache");
    ::unsetenv("JUNCTION_DATA_DIR");
    ::unsetenv("JUNCTION_CACHE_DIR");
    ::setenv("XDG_DATA_HOME", (data.path() / "xdg").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (data.path() / "xdgcache").c_str(), 1);
    // With the two direct overrides unset, the XDG folders take over and "junction" is appended to
    // them; the overrides were used as given.
    EXPECT_EQ(Application::persistentDataPath(), data.path() / "xdg" / "junction");
    EXPECT_EQ(Application::temporaryCachePath(), data.path() / "xdgcache" / "junction");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CACHE_HOME");
}

TEST_F(FilesTest, SafeJoinKeepsOutsideInputInsideTheFolder) {
    struct Case {
        const char* relative;
        bool accepted;
    };
    // What counts is where the path ends up: "a/./b" stays inside, "a/../../b" climbs out, and
    // "a/.." is refused because it names the folder itself.
    const Case cases[] = {
        {"SaveFiles/game1.dcs", true}, {"a/./b", true}, {"../escape", false}, {"a/../../b", false},
        {"/etc/passwd", false},        {"", false},     {"a/..", false},      {"..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::SafeJoin(dataDir, c.relative).has_value(), c.accepted) << c.relative;
    }
    fs::create_symlink("/tmp", dataDir / "link");
    // The text "link/file" looks harmless, so the refusal depends on following the symlink to its
    // target outside the folder.
    EXPECT_FALSE(Files::SafeJoin(dataDir, "link/file"));
}

TEST_F(FilesTest, WritesAreAtomicAndConfinedToTheDataFolders) {
    const fs::path file = dataDir / "SaveFiles" / "game.dcs";
    ASSERT_TRUE(Files::CreateDirectory(file.parent_path()));
    ASSERT_TRUE(Files::WriteAllText(file, "first"));
    ASSERT_TRUE(Files::WriteAllText(file, "second"));
    EXPECT_EQ(Files::ReadAllText(file), "second");
    EXPECT_EQ(Files::ListFiles(file.parent_path()), std::vector<fs::path>{file});  // no temporary left

    EXPECT_FALSE(Files::WriteAllText(data.path() / "outside.txt", "x"));
    EXPECT_FALSE(Files::Exists(data.path() / "outside.txt"));
    EXPECT_FALSE(Files::WriteAllText(dataDir / "missing-folder" / "f", "x"));  // a clear failure, no crash
}

TEST_F(FilesTest, ListingTimesAndDeletion) {
    const fs::path folder = dataDir / "SaveFiles";
    Files::CreateDirectory(folder);
    // Written out of order on purpose: the listing below must come back sorted and without the
    // .txt file.
    for (const char* name : {"b.dcs", "a.dcs", "note.txt"}) Files::WriteAllText(folder / name, name);
    EXPECT_EQ(Files::ListFiles(folder, ".dcs"), (std::vector<fs::path>{folder / "a.dcs", folder / "b.dcs"}));

    // A whole number of seconds survives file systems with coarse timestamps, so the exact
    // comparison below holds.
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    ASSERT_TRUE(Files::SetLastWriteTime(folder / "a.dcs", when));
    EXPECT_EQ(Files::LastWriteTime(folder / "a.dcs"), when);
    EXPECT_FALSE(Files::LastWriteTime(folder / "none"));

    EXPECT_TRUE(Files::Delete(folder / "a.dcs"));
    EXPECT_FALSE(Files::Exists(folder / "a.dcs"));
    const fs::path outside = data.path() / "keep.txt";
    std::ofstream(outside) << "x";
    EXPECT_FALSE(Files::Delete(outside));
    // Starts inside the data folder, but the two ".." steps lead back to keep.txt beside it. The
    // next check covers the data folder itself, which may not be deleted either.
    EXPECT_FALSE(Files::Delete(folder / ".." / ".." / "keep.txt"));
    EXPECT_FALSE(Files::Delete(dataDir));
    EXPECT_TRUE(Files::Exists(outside));
}

}  // namespace
}  // namespace platform
