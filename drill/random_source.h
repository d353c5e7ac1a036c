// The one pseudo-random generator of the drill: reseeded from a steady clock, uniform draws in 0..n-1.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

class RandomSource {
  public:
    RandomSource();

    void reseedFromClock();

    // Replaces the clock by a counter starting at firstTick, so a test or a fuzz run can be replayed.
    void useCountingClock(uint64_t firstTick) { countingClock_ = firstTick; }

    // Uniform in 0..n-1; n below 1 stops the program in every build.
    int32_t below(int32_t n);

  private:
    std::mt19937_64 engine_;
    std::optional<uint64_t> countingClock_;
};
