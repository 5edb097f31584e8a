// The bug report's work between the press and the first upload: scaling a large screen, encoding the
// JPEG, and compressing the last part of the device log.
#include <benchmark/benchmark.h>

#include "app/diagnostics/MobileLogger.h"
#include "app/diagnostics/ReportPlan.h"
#include "app/diagnostics/ScreenshotExt.h"
#include "corelib/StringExt.h"
#include "platform/Compression.h"
#include "platform/sdl/PictureCodec.h"

namespace {

// A screen with some detail, so the encoder has edges to work on.
platform::Picture Screen(int width, int height) {
    platform::Picture picture = platform::Picture::Blank(width, height, platform::PixelFormat::RGB24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.at(x, y);
            p[0] = static_cast<uint8_t>((x / 40) * 37);
            p[1] = static_cast<uint8_t>((y / 30) * 53);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xff);
        }
    return picture;
}

void BM_ScaleScreenshot(benchmark::State& state) {
    const platform::Picture screen = Screen(2400, 1080);
    const ReportPlan::Size size = ReportPlan::ScreenshotSize(screen.width, screen.height);
    state.SetLabel("2400 x 1080 to " + std::to_string(size.width) + " x " + std::to_string(size.height));
    for (auto _ : state) {
        state.PauseTiming();
        platform::Picture copy = screen;
        state.ResumeTiming();
        ScreenshotExt::Scale(copy, size.width, size.height, ScreenshotExt::FilterMode::Trilinear);
        benchmark::DoNotOptimize(copy.pixels.data());
    }
}
BENCHMARK(BM_ScaleScreenshot)->Unit(benchmark::kMillisecond);

void BM_EncodeScreenshot(benchmark::State& state) {
    const platform::Picture screen = Screen(1600, 720);
    size_t bytes = 0;
    for (auto _ : state) {
        auto jpeg = platform::EncodeJpeg(screen, ReportPlan::kJpegQuality);
        bytes = jpeg ? jpeg->size() : 0;
        benchmark::DoNotOptimize(jpeg);
    }
    state.SetLabel("1600 x 720, quality 50, " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_EncodeScreenshot)->Unit(benchmark::kMillisecond);

// A full device log of 499 lines, cut to the characters sent and compressed.
void BM_CompressLog(benchmark::State& state) {
    MobileLogger::LogInfo info;
    for (int i = 0; i < 499; ++i)
        info.logInfoList.push_back(
            {"MenuLogic: page " + std::to_string(i) + " shown after a tap on its button", "", "Log",
             "2026-12-18T09:43:25+00:00"});
    const std::string text = MobileLogger::ToJson(info);
    size_t bytes = 0;
    for (auto _ : state) {
        auto gzip = platform::GzipCompress(StringExt::TruncateLeft(text, ReportPlan::kLogCharacters),
                                           ReportPlan::kGzipLevel);
        bytes = gzip ? gzip->size() : 0;
        benchmark::DoNotOptimize(gzip);
    }
    state.SetLabel(std::to_string(text.size()) + " characters to " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_CompressLog)->Unit(benchmark::kMillisecond);

}  // namespace
