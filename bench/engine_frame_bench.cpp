// One frame of a screen shaped like the game screen: 120 sprites (cells and their background)
// and 60 labels (30 world labels on cells, 30 interface labels), headless with the software
// renderer at 720x1280. Compared with a loop that only clears and presents.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace slotwise::engine {
namespace {

// The first WORLD_LABELS sprites each get a world label as a child, so WORLD_LABELS must not
// exceed SPRITES or fewer labels are made.
constexpr int SPRITES = 120;
constexpr int WORLD_LABELS = 30;
constexpr int UI_LABELS = 30;

// The label pointers refer to objects inside the engine, so they must not be used after it is
// gone. Only interface labels are listed.
struct Screen {
    std::unique_ptr<Engine> engine;
    std::vector<Label*> labels;
};

Screen MakeScreen() {
    RunOptions options;
    options.headless = true;
    options.seed = 1;
    options.screenWidth = 720;
    options.screenHeight = 1280;
    Screen s;
    s.engine = std::make_unique<Engine>(options);
    Engine& e = *s.engine;
    if (!e.Open("bench")) {
        return s;
    }
    const TextureRef cell = e.MakeSolidTexture("cell", 100, 100, {240, 240, 240, 255});
    for (int i = 0; i < SPRITES; ++i) {
        Object& o = e.CreateObject("sprite" + std::to_string(i));
        o.Add<Sprite>(cell, 10);
        // Eleven columns, 0.6 apart, filled row by row downwards: sprite 25 is in column 3, row 2,
        // at (-1.4, 2.8).
        o.SetWorldPosition(
            {-3.2f + 0.6f * static_cast<float>(i % 11), 4.0f - 0.6f * static_cast<float>(i / 11)});
        o.SetScale(0.55f);
        if (i < WORLD_LABELS) {
            Object& t = e.CreateObject("text", &o);
            WorldLabel& label = t.Add<WorldLabel>();
            label.SetText(std::to_string(i % 10));
            label.SetSortOrder(11);
            label.SetColor({20, 20, 20, 255});
        }
    }
    Object& hud = e.CreateLayer("hud");
    for (int i = 0; i < UI_LABELS; ++i) {
        Object& o = e.CreateUiObject("lbl" + std::to_string(i), hud);
        // Three columns and ten rows: label 7 is in column 1, row 2, at offset (270, -100).
        o.Ui()->Place({0.0f, 1.0f}, {0.0f, 1.0f},
                      {20.0f + 250.0f * static_cast<float>(i % 3),
                       -20.0f - 40.0f * static_cast<float>(i / 3)},
                      {240.0f, 40.0f});
        s.labels.push_back(&o.Add<Label>("Label " + std::to_string(i), 30.0f));
    }
    // Draws the new screen before the caller's timed loop starts, so first-frame work stays out of
    // the result.
    e.RunFrames(2);
    return s;
}

void BM_FrameIdle(benchmark::State& state) {
    Screen s = MakeScreen();
    for (auto _ : state) {
        s.engine->RunFrames(1);
    }
    // Counted from the engine's start, so frames drawn during set-up are included.
    state.counters["drawn"] = static_cast<double>(s.engine->Stats().renderedFrames);
}
BENCHMARK(BM_FrameIdle);

void BM_FrameOneLabelChanging(benchmark::State& state) {
    Screen s = MakeScreen();
    int n = 0;
    for (auto _ : state) {
        // The growing number makes the text differ on every iteration, while the other labels keep
        // theirs.
        s.labels[0]->SetText("Fit " + std::to_string(n++));
        s.engine->RunFrames(1);
    }
}
BENCHMARK(BM_FrameOneLabelChanging);

void BM_FrameFullRedraw(benchmark::State& state) {
    Screen s = MakeScreen();
    for (auto _ : state) {
        // Nothing else changes between iterations, so without this call the loop would repeat the
        // idle case.
        s.engine->MarkChanged();
        s.engine->RunFrames(1);
    }
}
BENCHMARK(BM_FrameFullRedraw);

void BM_BareClearAndPresent(benchmark::State& state) {
    Screen s = MakeScreen();
    for (auto _ : state) {
        s.engine->PresentClearScreen();
    }
}
BENCHMARK(BM_BareClearAndPresent);

}  // namespace
}  // namespace slotwise::engine

BENCHMARK_MAIN();
