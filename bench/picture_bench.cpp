// Decoding the whole embedded picture set, the largest piece of the work that the window does as it first
// draws each picture or in its idle time after the first frame.
#include "bench/encoded_pictures.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DecodeAllPictures(benchmark::State& state) {
    const std::vector<EncodedPicture> pictures = loadDistinctPictures();
    const int expected = static_cast<int>(pictures.size());
    for (auto _ : state) {
        const int decoded = decodeAll(pictures);
        if (decoded != expected) {
            state.SkipWithError("a picture of the set does not decode");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * expected);
    state.counters["pictures"] = expected;
}
BENCHMARK(BM_DecodeAllPictures)->Unit(benchmark::kMillisecond);

} // namespace
