// Counting solutions must stay fast enough to prove every shipped level unique in well under a
// second on one core, and to cope with boards far larger than the packs use. Each benchmark
// reports the whole solve's time and, as per_node, the time of one search node. Instruction
// counts, which repeat from run to run, come from the level tool under callgrind (one line):
//   valgrind --tool=callgrind --toggle-collect='slotwise::CountSolutions*'
//       build/tools/slotwise-levels solve bench/boards/lattice25.txt
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tools/Board.h"
#include "tools/Checker.h"
#include "tools/Plan.h"
#include "tools/Solver.h"

namespace slotwise {
namespace {

std::vector<Board> LoadPack(int32_t pack) {
    std::vector<Board> boards;
    for (int32_t l = 0; l < LEVELS_PER_PACK; ++l) {
        const BoardLoad load =
            LoadBoardFile(std::string(SLOTWISE_ASSETS_DIR) + "/Data/" + LevelFileName(pack, l));
        if (load.board) {
            boards.push_back(*load.board);
        }
    }
    return boards;
}

// The time of one search node (set-up included) as a counter: seconds per node.
benchmark::Counter PerNode(int64_t nodes) {
    return benchmark::Counter(
        static_cast<double>(nodes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SolveAll(benchmark::State& state, const std::vector<Board>& boards) {
    if (boards.empty()) {
        state.SkipWithError("no shipped levels found");
        return;
    }
    int64_t nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const Board& board : boards) {
            const SolveResult result = CountSolutions(board, 2);
            if (result.count != 1) {
                state.SkipWithError("a shipped level is not unique");
                return;
            }
            nodes += result.nodes;
        }
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["levels"] = static_cast<double>(boards.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["per_node"] = PerNode(nodes);
}

void BM_SolveEveryShippedLevel(benchmark::State& state) {
    static const std::vector<Board> boards = [] {
        std::vector<Board> all;
        for (int32_t p = 0; p < PACK_COUNT; ++p) {
            const std::vector<Board> pack = LoadPack(p);
            all.insert(all.end(), pack.begin(), pack.end());
        }
        return all;
    }();
    SolveAll(state, boards);
}
BENCHMARK(BM_SolveEveryShippedLevel)->Unit(benchmark::kMillisecond);

void BM_SolveShippedPack(benchmark::State& state) {
    SolveAll(state, LoadPack(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_SolveShippedPack)->DenseRange(0, PACK_COUNT - 1)->Unit(benchmark::kMillisecond);

Board LoadStressBoard(const std::string& name) {
    const BoardLoad load = LoadBoardFile(std::string(SLOTWISE_BENCH_DIR) + "/boards/" + name);
    return load.board ? *load.board : Board();
}

// Large boards, far beyond the packs, kept as files so that the same boards are measured
// whatever the generator does later. lattice<side>: blocked along every fifth diagonal, so rows
// and columns break into hundreds of crossing slots of four cells with random digits and a share
// of the cells revealed (with nothing shown, so many alike slots make the search blind).
// shape<side>: a symmetric shape as the generator draws them, alike answers over six digits, and
// only the reveals uniqueness needs.
void BM_SolveStressBoard(benchmark::State& state, const std::string& name) {
    const Board board = LoadStressBoard(name);
    if (board.CellCount() == 0) {
        state.SkipWithError("stress board missing");
        return;
    }
    int64_t nodes = 0;
    for (auto _ : state) {
        const SolveResult result = CountSolutions(board, 2);
        if (result.count != 1) {
            state.SkipWithError("a stress board is not unique");
            return;
        }
        nodes = result.nodes;
        benchmark::DoNotOptimize(result.count);
    }
    state.counters["slots"] = static_cast<double>(BoardSlots(board).size());
    state.counters["reveals"] = board.RevealCount();
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["per_node"] = PerNode(nodes);
}
BENCHMARK_CAPTURE(BM_SolveStressBoard, lattice21, "lattice21.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveStressBoard, lattice25, "lattice25.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveStressBoard, shape21, "shape21.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveStressBoard, shape25, "shape25.txt")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slotwise

BENCHMARK_MAIN();
