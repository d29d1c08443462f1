// Cost of the real game screen, headless with the software renderer at 720x1280, on a large
// shipped level (pack 7, level 67: 12x12, 120 open cells, 40 slots): an idle frame, a frame
// while the answer panel is dragged or coasts, a frame while one cell pulses, beside a bare
// clear-and-present, a frame of the celebration after the last placement; the drag, the pulse and
// the celebration again with nearest-pixel sampling, which tells what smooth drawing costs; the
// set-up of the level with the most slots (pack 7, level 21: 42 slots);
// and launch to the first frame beside a bare engine that opens and presents once.
//
// bench/measure_frames.sh runs each case under callgrind and prints instructions per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/GameBench.h"
#include "engine/Sampling.h"
#include "screen/GameScene.h"

namespace slotwise::bench {
namespace {

constexpr int LARGE_PACK = 6;
constexpr int LARGE_LEVEL = 66;
constexpr int MOST_SLOTS_LEVEL = 20;

// What callgrind counts (bench/measure_frames.sh collects only inside it).
__attribute__((noinline)) void MeasuredStep(const std::function<void()>& step) {
    step();
}

void BM_GameIdle(benchmark::State& state) {
    GameRun run(LARGE_PACK, LARGE_LEVEL);
    run.Engine().RunFrames(10);
    const auto drawnBefore = run.Engine().Stats().renderedFrames;
    for (auto _ : state) {
        MeasuredStep([&] { run.Engine().RunFrames(1); });
    }
    state.counters["drawn"] =
        static_cast<double>(run.Engine().Stats().renderedFrames - drawnBefore);
}

// The panel is dragged 120 px in nine frames, let go and left to coast for two seconds; then
// the same the other way. Each iteration is one frame of that cycle. Drawn smoothly as players
// see it, or with nearest-pixel sampling to tell what smooth drawing costs.
void PanelDragAndCoast(benchmark::State& state, bool nearest) {
    GameRun run(LARGE_PACK, LARGE_LEVEL);
    engine::Engine& e = run.Engine();
    engine::UseNearestSamplingForMeasurement(e, nearest);
    e.RunFrames(10);
    constexpr float PANEL_Y = 210.0f;
    constexpr int DRAG_FRAMES = 9;
    constexpr int CYCLE = DRAG_FRAMES + 120;
    int frame = 0;
    bool leftwards = true;
    for (auto _ : state) {
        const int step = frame % CYCLE;
        const float from = leftwards ? 480.0f : 360.0f;
        const float dx = (leftwards ? -120.0f : 120.0f) / DRAG_FRAMES;
        MeasuredStep([&] {
            if (step == 0) {
                e.PushPointer(engine::PointerAction::Down, {from, PANEL_Y});
            } else if (step < DRAG_FRAMES) {
                e.PushPointer(engine::PointerAction::Move,
                              {from + dx * static_cast<float>(step), PANEL_Y});
            } else if (step == DRAG_FRAMES) {
                e.PushPointer(engine::PointerAction::Up,
                              {from + dx * static_cast<float>(step), PANEL_Y});
            }
            e.RunFrames(1);
        });
        if (++frame % CYCLE == 0) {
            leftwards = !leftwards;
        }
    }
    state.counters["drawn"] = static_cast<double>(e.Stats().renderedFrames);
    state.counters["pixels_per_frame"] =
        static_cast<double>(e.Stats().pixelsDrawn) / static_cast<double>(frame);
}

void BM_GamePanelDragAndCoast(benchmark::State& state) {
    PanelDragAndCoast(state, false);
}

void BM_GamePanelDragAndCoastNearest(benchmark::State& state) {
    PanelDragAndCoast(state, true);
}

// One cell pulses (the pulse of a placement, restarted before it ends): its picture is scaled
// anew at every size it takes, smoothly or by the nearest pixel.
void OneCellPulsing(benchmark::State& state, bool nearest) {
    GameRun run(LARGE_PACK, LARGE_LEVEL);
    engine::Engine& e = run.Engine();
    engine::UseNearestSamplingForMeasurement(e, nearest);
    e.RunFrames(10);
    GameScene* scene = GameScene::Inst.Get();
    int row = 6;
    int col = 5;
    while (scene != nullptr && scene->CellView(row, col) == nullptr && col < 12) {
        ++col;
    }
    if (scene == nullptr || scene->CellView(row, col) == nullptr) {
        state.SkipWithError("no open cell to pulse");
        return;
    }
    int frame = 0;
    const auto pixelsBefore = e.Stats().pixelsDrawn;
    for (auto _ : state) {
        MeasuredStep([&] {
            if (frame++ % 29 == 0) {
                scene->PulseCell(row, col, 0.25f);
            }
            e.RunFrames(1);
        });
    }
    state.counters["pixels_per_frame"] =
        static_cast<double>(e.Stats().pixelsDrawn - pixelsBefore) / static_cast<double>(frame);
}

void BM_GameOneCellPulsing(benchmark::State& state) {
    OneCellPulsing(state, false);
}

void BM_GameOneCellPulsingNearest(benchmark::State& state) {
    OneCellPulsing(state, true);
}

// The frames of the celebration after the last placement: every open cell grows and shrinks in
// a wave and sparks fly, so pictures are scaled at sizes not drawn before, frame after frame.
// Each celebration starts from a fresh game screen solved by the script, outside the count.
constexpr int CELEBRATION_FRAMES = 90;

void Celebration(benchmark::State& state, bool nearest) {
    std::unique_ptr<GameRun> run;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % CELEBRATION_FRAMES == 0) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<GameRun>(LARGE_PACK, LARGE_LEVEL);
            engine::UseNearestSamplingForMeasurement(run->Engine(), nearest);
            if (!run->Script("solve")) {
                state.SkipWithError("the level could not be solved");
                return;
            }
            state.ResumeTiming();
        }
        MeasuredStep([&] { run->Engine().RunFrames(1); });
    }
}

void BM_GameCelebration(benchmark::State& state) {
    Celebration(state, false);
}

void BM_GameCelebrationNearest(benchmark::State& state) {
    Celebration(state, true);
}

void BM_BareClearAndPresent(benchmark::State& state) {
    GameRun run(LARGE_PACK, LARGE_LEVEL);
    for (auto _ : state) {
        MeasuredStep([&] { run.Engine().PresentClearScreen(); });
    }
}

// Loading the game screen of the level with the most slots and drawing its first frame.
void BM_SetUpMostSlots(benchmark::State& state) {
    GameRun run(LARGE_PACK, MOST_SLOTS_LEVEL);
    for (auto _ : state) {
        MeasuredStep([&] {
            run.Engine().LoadScene("GameScene");
            run.Engine().RunFrames(1);
        });
    }
}

// From nothing to the first frame of the game screen: the engine opened, the art and fonts
// loaded, the level set up and drawn.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        MeasuredStep([&] { GameRun run(LARGE_PACK, LARGE_LEVEL); });
    }
}

// The same for an engine that opens and presents one cleared screen.
void BM_BareLaunch(benchmark::State& state) {
    for (auto _ : state) {
        MeasuredStep([&] {
            engine::RunOptions options;
            options.headless = true;
            options.screenWidth = 720;
            options.screenHeight = 1280;
            engine::Engine e(options);
            if (e.Open("bench")) {
                e.PresentClearScreen();
            }
        });
    }
}

}  // namespace
}  // namespace slotwise::bench

// SLOTWISE_BENCH_ITERATIONS fixes the number of iterations (for counting instructions).
int main(int argc, char** argv) {
    using namespace slotwise::bench;
    const std::vector<std::pair<const char*, void (*)(benchmark::State&)>> cases = {
        {"GameIdle", BM_GameIdle},
        {"GamePanelDragAndCoast", BM_GamePanelDragAndCoast},
        {"GamePanelDragAndCoastNearest", BM_GamePanelDragAndCoastNearest},
        {"GameOneCellPulsing", BM_GameOneCellPulsing},
        {"GameOneCellPulsingNearest", BM_GameOneCellPulsingNearest},
        {"GameCelebration", BM_GameCelebration},
        {"GameCelebrationNearest", BM_GameCelebrationNearest},
        {"BareClearAndPresent", BM_BareClearAndPresent},
        {"SetUpMostSlots", BM_SetUpMostSlots},
        {"LaunchToFirstFrame", BM_LaunchToFirstFrame},
        {"BareLaunch", BM_BareLaunch},
    };
    const char* fixed = std::getenv("SLOTWISE_BENCH_ITERATIONS");
    for (const auto& [name, fn] : cases) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, fn);
        b->Unit(benchmark::kMicrosecond);
        if (fixed != nullptr && std::atoi(fixed) > 0) {
            b->Iterations(std::atoi(fixed));
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
