// Generating the 55 sums without carrying, the exchange shuffle and the two-pass drill deck.
#pragma once

#include "drill/drill_state.h"
#include "drill/random_source.h"

#include <span>

// Every a + b with a, b in 0..9 and a + b <= 9, in order of a then b, into records 1..55.
void generateProblems(DrillState& state);

// Reseeds from the clock, then one exchange per record i = 1..n with the partner Random(n - 1) + 1.
// Status stays with its record number.
void shuffleProblems(DrillState& state, RandomSource& random);

// Generates, then lays out 120 div 55 = 2 freshly shuffled passes as a 110-record deck.
void buildDrillDeck(DrillState& state, RandomSource& random);

// Lays out the given problems (1..the table's capacity of them) as the deck, in a fresh uniform shuffle:
// every order equally likely, however few they are.
void dealProblems(DrillState& state, std::span<const TProblem> problems, RandomSource& random);
