// Counting solutions must stay fast enough to prove every shipped level unique in well under a
// second on one core, and to cope with boards far larger than the packs use.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tools/Board.h"
#include "tools/Checker.h"
#include "tools/Generator.h"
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

// Reveals cells where two solutions differ until exactly one solution is left.
void RevealUntilUnique(Board& board, Rng& rng) {
    while (true) {
        const SolveResult result = CountSolutions(board, 2, 2);
        if (result.count == 1) {
            return;
        }
        std::vector<int32_t> differ;
        for (int32_t i = 0; i < board.CellCount(); ++i) {
            if (board.Open(i) && result.solutions[0][i] != result.solutions[1][i]) {
                differ.push_back(i);
            }
        }
        board.reveal[differ[rng.Below(static_cast<uint32_t>(differ.size()))]] = 1;
    }
}

// A large board blocked along every fifth diagonal, so that rows and columns break into
// hundreds of crossing slots of four cells, filled with random digits. A share of the cells is
// revealed first: with nothing shown, so many alike slots make the search blind.
Board LatticeBoard(int32_t side, uint64_t seed) {
    Board board(side, side);
    for (int32_t r = 0; r < side; ++r) {
        for (int32_t c = 0; c < side; ++c) {
            if ((c - r + side * 5) % 5 != 0) {
                board.digit[board.Index(r, c)] = 0;
            }
        }
    }
    for (std::vector<int32_t> outside = CellsOutsideSlots(board); !outside.empty();
         outside = CellsOutsideSlots(board)) {
        for (int32_t cell : outside) {
            board.digit[cell] = Board::BLOCKED;
        }
    }
    PackPlan plan;
    Rng rng(seed);
    FillDigits(board, plan, rng);
    for (int32_t i = 0; i < board.CellCount(); ++i) {
        if (board.Open(i) && rng.Chance(300)) {
            board.reveal[i] = 1;
        }
    }
    RevealUntilUnique(board, rng);
    return board;
}

// A large symmetric level shape as the generator draws them, with alike answers over few
// digits, and only the reveals uniqueness needs.
Board ShapeBoard(int32_t side, uint64_t seed) {
    PackPlan plan;
    plan.sideMin = plan.sideMax = side;
    plan.answersMin = 100;
    plan.answersMax = 1000;
    plan.sameLengthMin = 1;
    plan.sameLengthMax = 1000;
    plan.blockPermilleMin = 200;
    plan.blockPermilleMax = 260;
    plan.digitCount = 6;
    plan.alikePermille = 600;
    Rng rng(seed);
    std::optional<Board> shape;
    while (!shape) {
        shape = DrawShape(plan, rng);
    }
    Board board = *shape;
    FillDigits(board, plan, rng);
    RevealUntilUnique(board, rng);
    return board;
}

void BM_SolveStressBoard(benchmark::State& state) {
    const int32_t side = static_cast<int32_t>(state.range(0));
    const bool lattice = state.range(1) == 0;
    const Board board = lattice ? LatticeBoard(side, 1000 + side) : ShapeBoard(side, 2000 + side);
    int64_t nodes = 0;
    for (auto _ : state) {
        const SolveResult result = CountSolutions(board, 2);
        nodes = result.nodes;
        benchmark::DoNotOptimize(result.count);
    }
    state.counters["slots"] = static_cast<double>(BoardSlots(board).size());
    state.counters["reveals"] = board.RevealCount();
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveStressBoard)
    ->ArgNames({"side", "shape"})
    ->Args({21, 0})
    ->Args({25, 0})
    ->Args({21, 1})
    ->Args({25, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slotwise

BENCHMARK_MAIN();
