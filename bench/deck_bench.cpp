// Building a drill's deck: generating the 55 sums and laying out two shuffled passes, as every start does.
#include "drill/deck.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildDrillDeck(benchmark::State& state) {
    DrillState drill;
    RandomSource random;
    for (auto _ : state) {
        buildDrillDeck(drill, random);
        benchmark::DoNotOptimize(drill.ProblemTable[1].Answer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildDrillDeck)->Unit(benchmark::kMicrosecond);

} // namespace
