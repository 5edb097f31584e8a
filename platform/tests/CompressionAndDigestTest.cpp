/*
 * Checks gzip compression by round trips, size caps and damaged input, and MD5 against known
 * digests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Compression.h"
#include "platform/Crypto.h"

namespace platform {
namespace {

TEST(CompressionTest, GzipRoundTripsWithAGzipHeader) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i % 97) + "\n";
    for (int level : {1, 9}) {
        auto gzip = GzipCompress(text, level);
        ASSERT_TRUE(gzip) << level;
        ASSERT_GE(gzip->size(), 18u);
        // The cast matters where char is signed: 0x8b would otherwise compare as a negative
        // number.
        EXPECT_EQ(static_cast<unsigned char>((*gzip)[0]), 0x1f);
        EXPECT_EQ(static_cast<unsigned char>((*gzip)[1]), 0x8b);
        EXPECT_LT(gzip->size(), text.size() / 4);
        // The cap equals the exact text size, so a result that just fits must be accepted.
        EXPECT_EQ(GzipDecompress(*gzip, text.size()), text);
    }
    EXPECT_EQ(GzipDecompress(*GzipCompress("", 1), 0), "");
    // Levels 0 and 10 lie just outside the accepted range and give no result.
    EXPECT_FALSE(GzipCompress("x", 0));
    EXPECT_FALSE(GzipCompress("x", 10));
}

TEST(CompressionTest, BrokenOrOversizedStreamsGiveNothing) {
    const std::string gzip = *GzipCompress(std::string(10000, 'a'), 1);
    // The text has 10000 bytes, so this cap is one short. The next two cases allow 20000, so that
    // only the damage can make them fail.
    EXPECT_FALSE(GzipDecompress(gzip, 9999)) << "past the cap";
    EXPECT_FALSE(GzipDecompress(gzip.substr(0, gzip.size() - 4), 20000)) << "cut short";
    EXPECT_FALSE(GzipDecompress(gzip + "tail", 20000)) << "bytes after the end";
    EXPECT_FALSE(GzipDecompress("not gzip", 100));
}

TEST(DigestTest, Md5HexOfKnownTexts) {
    EXPECT_EQ(crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(crypto::Md5Hex("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // Two bytes outside ASCII, the UTF-8 form of one letter, show that the bytes are hashed as
    // they stand.
    EXPECT_EQ(crypto::Md5Hex("\xc3\xa8"), "0a35e149dbbb2d10d744bf675c7744b1");
}

}  // namespace
}  // namespace platform
