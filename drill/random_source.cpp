// The drill's generator: a Mersenne twister seeded from the steady clock's ticks.
#include "drill/random_source.h"

#include <cassert>
#include <chrono>

RandomSource::RandomSource() {
    reseedFromClock();
}

void RandomSource::reseedFromClock() {
    if (countingClock_) {
        engine_.seed((*countingClock_)++);
        return;
    }
    engine_.seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int32_t RandomSource::below(int32_t n) {
    assert(n >= 1);
    return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_);
}
