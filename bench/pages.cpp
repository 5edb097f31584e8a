// The art the reading pages draw when first shown: each handbook picture at its full size, and the picture
// shown for a failed download.
#include <benchmark/benchmark.h>

#include "app/art/PageArt.h"
#include "platform/sdl/SpriteRegistry.h"

namespace {

void RegisterOnce() {
    static const bool done = [] {
        PageArt::Register();
        return true;
    }();
    (void)done;
}

// Registering again forgets the drawing, so every iteration draws afresh.
void DrawSprite(benchmark::State& state, const std::string& name) {
    RegisterOnce();
    for (auto _ : state) {
        state.PauseTiming();
        PageArt::Register();
        state.ResumeTiming();
        benchmark::DoNotOptimize(platform::SpriteRegistry::Find(name));
    }
}

void BM_HandbookPicture(benchmark::State& state) {
    const auto& picture = PageArt::HandbookPictures()[static_cast<size_t>(state.range(0))];
    state.SetLabel("page " + std::to_string(picture.page) + ", " + std::to_string(picture.width) + " x " +
                   std::to_string(picture.height));
    DrawSprite(state, PageArt::kHandbookPicturePrefix + std::to_string(picture.page));
}
BENCHMARK(BM_HandbookPicture)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

void BM_MissingPicture(benchmark::State& state) {
    DrawSprite(state, PageArt::kMissingPicture);
}
BENCHMARK(BM_MissingPicture)->Unit(benchmark::kMillisecond);

}  // namespace
