/*
 * Checks who may link, take over and release a device, by sending calls from signed-in clients of
 * a service harness. A device has one holder at a time, and each call is judged against the state
 * the calls before it left, so their order matters. The raw database files are then searched to
 * show that the device id is not stored as plain text.
 */
#include "backend/tests/api/ServiceHarness.h"

#include <fstream>
#include <sstream>

namespace backend::api::testing {
namespace {

// Reads the write-ahead log as well as the main file, because SQLite can hold recent writes there
// until a checkpoint. A file that can't be opened adds nothing.
std::string DatabaseBytes(const std::string& dataDir) {
    std::string all;
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(std::filesystem::path(dataDir) / (std::string("backend.sqlite3") + suffix),
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

TEST(DeviceLink, LinkMovesOnlyWhenForcedUnlinkOnlyByTheHolderAndTheIdIsKeptHashed) {
    ServiceHarness service;
    auto ann = service.SignUp("Ann");
    auto bob = service.SignUp("Bob");
    const std::string device = "device-5f0c2a71e9b84d3c";
    json link = {{"AndroidDeviceId", device}, {"ForceLink", false}};

    service.Ok(*ann.client, "LinkAndroidDeviceID", link);
    service.Ok(*ann.client, "LinkAndroidDeviceID", link);  // again for the same account
    EXPECT_EQ(service.ErrorCode(*bob.client, "LinkAndroidDeviceID", link), 1089);
    EXPECT_EQ(service.ErrorCode(*bob.client, "UnlinkAndroidDeviceID", {{"AndroidDeviceId", device}}), 1090);

    link["ForceLink"] = true;
    service.Ok(*bob.client, "LinkAndroidDeviceID", link);
    EXPECT_EQ(service.ErrorCode(*ann.client, "UnlinkAndroidDeviceID", {{"AndroidDeviceId", device}}), 1090);
    service.Ok(*bob.client, "UnlinkAndroidDeviceID", {{"AndroidDeviceId", device}});
    EXPECT_EQ(service.ErrorCode(*bob.client, "UnlinkAndroidDeviceID", {{"AndroidDeviceId", device}}), 1090);

    // Nobody holds the device after Bob's unlink, so Ann links it again to have a stored link in
    // place for the search.
    service.Ok(*ann.client, "LinkAndroidDeviceID", link);
    EXPECT_EQ(DatabaseBytes(service.dir.path()).find(device), std::string::npos);

    for (const json& bad : {json::object(), json{{"AndroidDeviceId", ""}}, json{{"AndroidDeviceId", 7}},
                            json{{"AndroidDeviceId", std::string(129, 'd')}}})
        EXPECT_EQ(service.ErrorCode(*ann.client, "LinkAndroidDeviceID", bad), 1000) << bad.dump();
    auto stranger = service.NewClient();
    EXPECT_EQ(service.ErrorCode(*stranger, "LinkAndroidDeviceID", link), 1074);
}

TEST(DeviceLink, DeletingTheAccountFreesItsDevice) {
    ServiceHarness service;
    auto ann = service.SignUp("Ann");
    auto bob = service.SignUp("Bob");
    // Without ForceLink, Bob's link below succeeds only if deleting Ann's account dropped hers; a
    // held device would answer 1089.
    json link = {{"AndroidDeviceId", "device-1"}};
    service.Ok(*ann.client, "LinkAndroidDeviceID", link);
    service.FunctionOk(*ann.client, "DeleteMasterAccount", {{"playfabid", ann.id}});
    service.Ok(*bob.client, "LinkAndroidDeviceID", link);
}

}  // namespace
}  // namespace backend::api::testing
