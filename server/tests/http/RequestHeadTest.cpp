/*
 * Checks, without opening a socket, how the end of a request head is found in a buffer and how
 * connections and running work are counted for each address. ScanRequestHead is given whole
 * buffers, while PeerTable is taken through one sequence of calls in which each step builds on the
 * counts before it.
 */
#include "server/http/PeerTable.h"
#include "server/http/RequestHead.h"

#include <gtest/gtest.h>

#include <string>

namespace server::http {
namespace {

TEST(RequestHead, EndsAtTheFirstBlankLineWithinItsLimits) {
    // 64 bytes and two header lines; the request line is not counted, so A and B pass and C is one
    // too many.
    const HeadLimits limits{64, 2};
    const std::string head = "POST /api/X HTTP/1.1\r\nA: 1\r\nB: 2\r\n\r\n";
    // The length covers the head with its blank line but no body, and is 0 unless the state is
    // Complete. The exact case adds up as 5 + 46 + 9 + 4 = 64.
    struct Case {
        const char* what;
        std::string bytes;
        HeadState state;
        std::size_t length;
    } cases[] = {
        {"complete", head, HeadState::Complete, head.size()},
        {"with a body after it", head + "{\"a\":1}\r\n\r\n", HeadState::Complete, head.size()},
        {"not yet", head.substr(0, 30), HeadState::Incomplete, 0},
        {"nothing yet", "", HeadState::Incomplete, 0},
        {"a blank first line", "\r\nPOST / HTTP/1.1\r\n\r\n", HeadState::Complete, 2},
        {"one line too many", "POST / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\n\r\n", HeadState::TooLarge, 0},
        {"too many bytes, unfinished", "POST /" + std::string(80, 'a'), HeadState::TooLarge, 0},
        {"too many bytes, finished", "POST /" + std::string(60, 'a') + " HTTP/1.1\r\n\r\n",
         HeadState::TooLarge, 0},
        {"exactly the limit", "GET /" + std::string(46, 'a') + " HTTP/1.1\r\n\r\n", HeadState::Complete, 64},
        {"a bare line feed", "POST / HTTP/1.1\nA: 1\r\n\r\n", HeadState::Malformed, 0},
        {"a bare line feed first", "\n", HeadState::Malformed, 0},
    };
    for (const auto& c : cases) {
        HeadScan scan = ScanRequestHead(c.bytes, limits);
        EXPECT_EQ(scan.state, c.state) << c.what;
        EXPECT_EQ(scan.length, c.length) << c.what;
    }
}

TEST(PeerTable, CapsConnectionsAndWorkersOfEachAddress) {
    PeerTable peers(2, 1);
    EXPECT_TRUE(peers.Open("10.0.0.1"));
    EXPECT_TRUE(peers.Open("10.0.0.1"));
    EXPECT_FALSE(peers.Open("10.0.0.1"));
    EXPECT_TRUE(peers.Open("10.0.0.2"));
    EXPECT_EQ(peers.Connections(), 3u);

    // MayStart just asks; Start takes the address's single worker slot and Finish gives it back.
    EXPECT_TRUE(peers.MayStart("10.0.0.1"));
    peers.Start("10.0.0.1");
    EXPECT_FALSE(peers.MayStart("10.0.0.1"));
    EXPECT_TRUE(peers.MayStart("10.0.0.2"));
    peers.Finish("10.0.0.1");
    EXPECT_TRUE(peers.MayStart("10.0.0.1"));

    peers.Close("10.0.0.1");
    EXPECT_TRUE(peers.Open("10.0.0.1")) << "a closed connection frees its slot";
    for (int i = 0; i < 3; ++i) peers.Close("10.0.0.1");
    peers.Close("10.0.0.9");
    EXPECT_EQ(peers.Connections(), 1u) << "closing more than was opened changes nothing";
}

}  // namespace
}  // namespace server::http
