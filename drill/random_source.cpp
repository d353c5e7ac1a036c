// The drill's generator: a Mersenne twister seeded from the steady clock's ticks.
#include "drill/random_source.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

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
    // A bound below 1 is a programming error, which stops the program in every build as a record number out
    // of range does, rather than draw from an empty range.
    if (n < 1) {
        std::fprintf(stderr, "random bound %d: the bound is at least 1\n", n);
        std::abort();
    }
    return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_);
}
