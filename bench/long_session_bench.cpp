// Memory over a long session: the real game screen plays level after level in one process
// (every slot placed, the level-complete dialog, its next button). Resident memory after 5
// levels and after the last one are reported; they stay within a few MB of each other when
// nothing is kept per level. Levels of pack 2 are played from the first on.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "bench/GameBench.h"

namespace slotwise::bench {
namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void BM_LongSession(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GameRun run(1, 0);
        if (!run.Opened()) {
            state.SkipWithError("cannot open the game screen");
            return;
        }
        double afterFive = 0.0;
        int played = 0;
        for (; played < levels; ++played) {
            if (!run.Script("solve\nwait 2.2\ntap-object btnNext\nwait 0.3\n")) {
                state.SkipWithError("a level could not be played to the end");
                return;
            }
            if (played + 1 == 5) {
                afterFive = ResidentMegabytes();
            }
        }
        state.counters["rss_MB_after_5"] = afterFive;
        state.counters["rss_MB_after_last"] = ResidentMegabytes();
        state.counters["textures_live"] = static_cast<double>(engine::LiveTextureCount());
        state.counters["levels"] = played;
    }
}
BENCHMARK(BM_LongSession)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace slotwise::bench

BENCHMARK_MAIN();
