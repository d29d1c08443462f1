// Cost of the real game screen, headless with the software renderer at 720x1280, on the shipped
// level with the most slots (the first such in pack order, found by reading every level file):
// an idle frame, a frame while the answer panel is dragged or coasts, a frame while one cell
// pulses, beside a bare clear-and-present, a frame of the celebration after the last placement;
// the drag, the pulse and the celebration again with nearest-pixel sampling, which tells what
// smooth drawing costs; the first entry of the level in a process (nothing painted, decoded or
// rasterised before: one iteration per process), the same after the screen before it stood idle
// (the game screen's pictures read ahead then), and a later entry of it; the first frame of a
// dialog, built then, and after the idle frames in which the game builds it ahead; the placement
// of an answer and the two frames after it; and launch to the first frame (one iteration per
// process, as the first launch pays for what a process keeps) beside a bare engine that opens
// and presents once.
//
// bench/measure_frames.sh runs each case under callgrind and prints instructions per step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/GameBench.h"
#include "core/LevelFile.h"
#include "engine/Sampling.h"
#include "screen/GameScene.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"

#include <fstream>
#include <sstream>

namespace slotwise::bench {
namespace {

// The shipped level with the most slots: the first in pack order when several tie.
struct LevelPick {
    int pack = 0;
    int level = 0;
    size_t slots = 0;
    Slot first;  // its first slot, for a placement
};

const LevelPick& MostSlots() {
    static const LevelPick pick = [] {
        LevelPick best;
        for (int pack = 0; pack < static_cast<int>(Common::maxLevels.size()); ++pack) {
            for (int level = 0; level < Common::maxLevels[static_cast<size_t>(pack)]; ++level) {
                const std::string path =
                    std::string(SLOTWISE_ASSETS_DIR) + "/" + LevelPath(pack, level) + ".txt";
                std::ifstream in(path);
                std::stringstream text;
                text << in.rdbuf();
                const LevelParse parsed = ParseLevelText(path, text.str());
                if (!parsed.Ok()) {
                    continue;
                }
                const Grid<std::string>& solution = parsed.level->solutionGrid;
                const std::vector<Slot> slots = ScanSlots(solution, BuildOpenGridFrom(solution));
                if (slots.size() > best.slots) {
                    best = {pack, level, slots.size(), slots.front()};
                }
            }
        }
        return best;
    }();
    return pick;
}

// What callgrind counts (bench/measure_frames.sh collects only inside it).
__attribute__((noinline)) void MeasuredStep(const std::function<void()>& step) {
    step();
}

// Idle frames of a settled screen: the entry's motion over and the dialogs built ahead in the
// idle frames after it (what that costs shows as DialogOpen less DialogOpenAfterIdle).
void BM_GameIdle(benchmark::State& state) {
    GameRun run(MostSlots().pack, MostSlots().level);
    run.Engine().RunFrames(300);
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
    GameRun run(MostSlots().pack, MostSlots().level);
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
    GameRun run(MostSlots().pack, MostSlots().level);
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
            run = std::make_unique<GameRun>(MostSlots().pack, MostSlots().level);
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
    GameRun run(MostSlots().pack, MostSlots().level);
    for (auto _ : state) {
        MeasuredStep([&] { run.Engine().PresentClearScreen(); });
    }
}

// The level's game screen loaded and its first two frames drawn (the frame that builds it and
// the one that starts it) on a fresh run, after idleFrames frames of the screen before it
// standing idle while the game reads the game screen's pictures ahead (0: not read ahead).
// Only the first iteration of a process is cold, so the cases run one.
void ColdEntry(benchmark::State& state, int idleFrames) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<GameRun>(MostSlots().pack, MostSlots().level, 720, 1280, false);
        if (idleFrames > 0) {
            ReadGameSceneArtAhead(run->Engine());
            run->Engine().RunFrames(idleFrames);
        }
        state.ResumeTiming();
        MeasuredStep([&] {
            run->Engine().LoadScene("GameScene");
            run->Engine().RunFrames(2);
        });
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

// The first entry of the level in this process, with nothing of the game screen painted,
// decoded or rasterised before.
void BM_ColdEntry(benchmark::State& state) {
    ColdEntry(state, 0);
}

// The first entry as players get it: the screen before the game screen (the pack list) stood
// idle for two seconds, in which the game reads the game screen's pictures ahead; then the same
// two frames as the cold entry, with nothing else of it painted or rasterised before.
void BM_ColdEntryAfterIdle(benchmark::State& state) {
    ColdEntry(state, 120);
}

// The same level entered again (a restart): the same two frames.
void BM_WarmEntry(benchmark::State& state) {
    GameRun run(MostSlots().pack, MostSlots().level);
    for (auto _ : state) {
        MeasuredStep([&] {
            run.Engine().LoadScene("GameScene");
            run.Engine().RunFrames(2);
        });
    }
}

// The frame that shows the settings panel, opened on a fresh game screen after the given
// number of frames.
void OpenSettingsAfterFrames(benchmark::State& state, int framesBefore) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<GameRun>(MostSlots().pack, MostSlots().level);
        run->Engine().RunFrames(framesBefore);
        state.ResumeTiming();
        MeasuredStep([&] {
            GameFace::Inst->OpenSettingsAfter();
            run->Engine().RunFrames(1);
        });
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

// The first frame of the settings panel on a fresh game screen: the dialog is built, its
// pictures read and its texts rasterised in it.
void BM_DialogOpen(benchmark::State& state) {
    OpenSettingsAfterFrames(state, 10);
}

// The same dialog opened after the screen stood idle for two seconds, in which the game builds
// its dialogs and rasterises their texts ahead: the frame that shows it.
void BM_DialogOpenAfterIdle(benchmark::State& state) {
    OpenSettingsAfterFrames(state, 120);
}

// An answer placed in the level's first slot, selected beforehand, and the two frames after it.
void BM_Placement(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<GameRun>(MostSlots().pack, MostSlots().level);
        const bool selected = run->Script("select-slot 0\nwait 0.5");
        state.ResumeTiming();
        bool placed = false;
        MeasuredStep(
            [&] { placed = run->Script("tap-seq " + MostSlots().first.answer + "\nframes 2"); });
        if (!selected || !placed) {
            state.SkipWithError("the answer could not be placed");
            return;
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

// From nothing to the first frame of the game screen: the engine opened, the art and fonts
// loaded, the level set up and drawn.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        MeasuredStep([&] { GameRun run(MostSlots().pack, MostSlots().level); });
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
        {"ColdEntry", BM_ColdEntry},
        {"ColdEntryAfterIdle", BM_ColdEntryAfterIdle},
        {"WarmEntry", BM_WarmEntry},
        {"DialogOpen", BM_DialogOpen},
        {"DialogOpenAfterIdle", BM_DialogOpenAfterIdle},
        {"Placement", BM_Placement},
        {"LaunchToFirstFrame", BM_LaunchToFirstFrame},
        {"BareLaunch", BM_BareLaunch},
    };
    const char* fixed = std::getenv("SLOTWISE_BENCH_ITERATIONS");
    for (const auto& [name, fn] : cases) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, fn);
        b->Unit(benchmark::kMicrosecond);
        if (std::string(name) == "ColdEntry" || std::string(name) == "ColdEntryAfterIdle" ||
            std::string(name) == "LaunchToFirstFrame") {
            b->Iterations(1);  // only a process's first is cold
        } else if (fixed != nullptr && std::atoi(fixed) > 0) {
            b->Iterations(std::atoi(fixed));
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
