/*
 * Checks that pictures survive encoding and decoding, that bad input is refused with a message,
 * and that scaling samples where it should. Small generated pictures serve as input: a pattern
 * with distinct pixels for lossless PNG, a smooth gradient for lossy JPEG, and single rows of grey
 * whose scaled values can be worked out by hand. Helpers build the pictures and reduce results to
 * plain lists that compare directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/PictureScale.h"
#include "platform/web/ImageSniff.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Every pixel different, alpha varying too, so a swapped channel or a shifted row shows.
Picture Pattern(int width, int height, PixelFormat format) {
    Picture picture = Picture::Blank(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.at(x, y);
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = static_cast<uint8_t>((x + y) * 5 + 3);
            // Opaque along the top row and left column, where x * y is 0, and falling inwards: (5,
            // 3) gets 255 - 15 = 240. The scaling test relies on the opaque corner.
            if (format == PixelFormat::RGBA32) p[3] = static_cast<uint8_t>(255 - (x * y) % 256);
        }
    }
    return picture;
}

// Smooth, as photographs are, so JPEG's loss stays small.
Picture Gradient(int width, int height) {
    Picture picture = Picture::Blank(width, height, PixelFormat::RGB24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.at(x, y);
            // Dividing by width - 1 makes the last column reach 255, so both sides must be at
            // least 2.
            p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (height - 1));
            p[2] = 128;
        }
    }
    return picture;
}

// A failure is recorded but the test goes on with an empty picture, so the caller's size checks
// fail too instead of reading an empty optional.
Picture Decode(const std::string& bytes) {
    std::string error;
    auto picture = DecodePicture(bytes, error);
    EXPECT_TRUE(picture) << error;
    return picture.value_or(Picture{});
}

TEST(PictureCodec, PngRoundTripKeepsEveryPixel) {
    for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::RGB24}) {
        const Picture original = Pattern(37, 23, format);
        const auto png = EncodePng(original);
        ASSERT_TRUE(png);
        EXPECT_EQ(SniffImageKind(*png), ImageKind::Png);
        const auto size = ReadImageSize(*png);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 37u);
        EXPECT_EQ(size->height, 23u);

        const Picture decoded = Decode(*png);
        EXPECT_EQ(decoded.width, 37);
        EXPECT_EQ(decoded.height, 23);
        if (format == PixelFormat::RGBA32) {
            EXPECT_EQ(decoded.format, PixelFormat::RGBA32);
        }
        // The format decoded from the RGB24 file is not prescribed, so the pixels are compared
        // after conversion to the original's format.
        EXPECT_EQ(ConvertPicture(decoded, format).pixels, original.pixels);
    }
}

TEST(PictureCodec, JpegRoundTripStaysCloseAndQualityCounts) {
    const Picture original = Gradient(64, 48);
    const auto fine = EncodeJpeg(original, 95);
    const auto coarse = EncodeJpeg(original, 50);
    ASSERT_TRUE(fine && coarse);
    EXPECT_EQ(SniffImageKind(*fine), ImageKind::Jpeg);
    // Lower quality must show in a smaller file, which proves that the setting reaches the
    // encoder.
    EXPECT_LT(coarse->size(), fine->size());
    const auto size = ReadImageSize(*fine);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 64u);
    EXPECT_EQ(size->height, 48u);

    const Picture decoded = Decode(*fine);
    // Asserted, not expected: the loop below indexes the decoded pixels by the original's length.
    ASSERT_EQ(decoded.width, 64);
    ASSERT_EQ(decoded.height, 48);
    EXPECT_EQ(decoded.format, PixelFormat::RGB24);
    long total = 0;
    int worst = 0;
    for (size_t i = 0; i < original.pixels.size(); ++i) {
        const int difference = std::abs(int(decoded.pixels[i]) - int(original.pixels[i]));
        total += difference;
        worst = std::max(worst, difference);
    }
    // The mean limits the general loss, the worst value a single badly damaged spot that the mean
    // would hide.
    EXPECT_LT(double(total) / double(original.pixels.size()), 3.0);
    EXPECT_LT(worst, 24);

    // Alpha is dropped, not refused.
    const auto fromRgba = EncodeJpeg(ConvertPicture(original, PixelFormat::RGBA32), 80);
    ASSERT_TRUE(fromRgba);
    EXPECT_EQ(Decode(*fromRgba).width, 64);
}

TEST(PictureCodec, RefusesWhatIsNotAWholeReasonablePicture) {
    std::string png = *EncodePng(Pattern(8, 8, PixelFormat::RGBA32));
    std::string huge = png;  // IHDR claiming 65536 × 65536
    // Offset 16 skips the 8-byte signature, the chunk's length and its type. Width and height
    // follow as big-endian 4-byte numbers, and 00 01 00 00 is 65536. The explicit 8 keeps the zero
    // bytes, at which a plain literal would end.
    huge.replace(16, 8, std::string("\0\1\0\0\0\1\0\0", 8));

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case must fail and also say why. The truncated PNG still holds its signature and
    // complete IHDR chunk, 8 + 25 = 33 of the 40 bytes, so a decoder that looked only at the
    // header would accept it.
    const Case cases[] = {
        {"empty", ""},
        {"gif", "GIF89a\x01\x00\x01\x00"},
        {"bmp", "BM" + std::string(60, '\0')},
        {"text", "<html></html>"},
        {"truncated png", png.substr(0, 40)},
        {"png header only", png.substr(0, 8)},
        {"huge png", huge},
        {"jpeg magic, then noise", std::string("\xFF\xD8\xFF\xE0\x00\x10", 6) + std::string(40, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(DecodePicture(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PictureCodec, EncodersRefuseMalformedInput) {
    Picture mismatched = Pattern(4, 4, PixelFormat::RGB24);
    // One byte fewer than width, height and format call for.
    mismatched.pixels.pop_back();
    EXPECT_FALSE(EncodePng(Picture{}));
    EXPECT_FALSE(EncodePng(mismatched));
    EXPECT_FALSE(EncodeJpeg(mismatched, 50));
    // 0 and 101 lie just outside the quality range of 1 to 100.
    EXPECT_FALSE(EncodeJpeg(Pattern(4, 4, PixelFormat::RGB24), 0));
    EXPECT_FALSE(EncodeJpeg(Pattern(4, 4, PixelFormat::RGB24), 101));
}

TEST(PictureCodec, LoadsAFile) {
    const fs::path path =
        fs::temp_directory_path() / ("junction-picture-" + std::to_string(::getpid()) + ".png");
    const Picture original = Pattern(5, 3, PixelFormat::RGBA32);
    {
        // The block closes the stream, so the file is complete before it is loaded.
        std::ofstream out(path, std::ios::binary);
        out << *EncodePng(original);
    }
    std::string error;
    const auto loaded = LoadPictureFile(path, error);
    // Removed before the assertion, which may leave the test early; the second load below also
    // needs the file gone.
    fs::remove(path);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->pixels, original.pixels);

    EXPECT_FALSE(LoadPictureFile(path, error));
    EXPECT_FALSE(error.empty());
}

// A picture one pixel high, each value repeated in all three channels.
Picture Row(std::initializer_list<uint8_t> greys) {
    Picture picture = Picture::Blank(static_cast<int>(greys.size()), 1, PixelFormat::RGB24);
    int x = 0;
    for (uint8_t grey : greys) std::fill_n(picture.at(x++, 0), 3, grey);
    return picture;
}

// One channel is enough for pictures from Row, where all three are equal.
std::vector<uint8_t> Reds(const Picture& picture) {
    std::vector<uint8_t> reds;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) reds.push_back(picture.at(x, y)[0]);
    return reds;
}

// Target pixel i samples the source at (i + 0.5) * source / target - 0.5. Doubling {0, 255} puts
// pixel 1 at 0.25, which gives 63.75 and rounds to 64, and pixel 2 at 0.75, which gives 191; the
// outer two fall beyond the end centres and take the end values. Halving puts pixel 0 at 0.5, the
// mean of 0 and 100. Nearest takes the later pixel of such a tie, hence {2, 4}.
TEST(PictureScale, SamplesPixelCentres) {
    struct Case {
        const char* name;
        Picture source;
        int width;
        int height;
        ScaleFilter filter;
        std::vector<uint8_t> reds;
    };
    const Case cases[] = {
        {"nearest doubles", Row({10, 200}), 4, 1, ScaleFilter::Nearest, {10, 10, 200, 200}},
        {"bilinear doubles", Row({0, 255}), 4, 1, ScaleFilter::Bilinear, {0, 64, 191, 255}},
        {"nearest halves", Row({1, 2, 3, 4}), 2, 1, ScaleFilter::Nearest, {2, 4}},
        {"bilinear halves", Row({0, 100, 200, 250}), 2, 1, ScaleFilter::Bilinear, {50, 225}},
        {"same size", Row({9, 8, 7}), 3, 1, ScaleFilter::Bilinear, {9, 8, 7}},
        {"row to column", Row({40}), 1, 3, ScaleFilter::Bilinear, {40, 40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture scaled = ScalePicture(c.source, c.width, c.height, c.filter);
        ASSERT_TRUE(scaled.valid());
        EXPECT_EQ(scaled.format, c.source.format);
        EXPECT_EQ(Reds(scaled), c.reds);
    }
}

TEST(PictureScale, KeepsFormatAndAlphaAndRefusesBadSizes) {
    const Picture source = Pattern(30, 20, PixelFormat::RGBA32);
    // Neither 30 to 20 nor 20 to 13 is a whole ratio, so pixels are really blended.
    const Picture shrunk = ScalePicture(source, 20, 13, ScaleFilter::Bilinear);
    EXPECT_EQ(shrunk.width, 20);
    EXPECT_EQ(shrunk.height, 13);
    EXPECT_EQ(shrunk.format, PixelFormat::RGBA32);
    EXPECT_TRUE(shrunk.valid());
    // The four source pixels blended here have alpha 255 three times and 254 once; the last weighs
    // about 0.07, so the result rounds to 255.
    EXPECT_EQ(shrunk.at(0, 0)[3], 255);  // corner keeps the source corner's opaque alpha

    // A zero side or an empty source yields an empty picture, which callers have to check for.
    EXPECT_TRUE(ScalePicture(source, 0, 10, ScaleFilter::Nearest).empty());
    EXPECT_TRUE(ScalePicture(Picture{}, 10, 10, ScaleFilter::Bilinear).empty());
}

}  // namespace
}  // namespace platform
