// What the window shows of a problem and of the results: the digit pictures of the problem's places, its
// counting blocks, and its sum and the first-try rate as text.
#pragma once

#include "drill/drill_engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The picture a digit place is given: a digit 0..9, or BlankDigit for the blank picture. No value means that
// there is no picture for it, and the place keeps the one it shows.
inline constexpr int32_t BlankDigit = 10;
using DigitPicture = std::optional<int32_t>;

// The picture of a value 0..9; no picture for any other value.
DigitPicture digitPicture(int32_t value);

// The problem line's places of the two addends: the first addend's tens and ones, the second's one place.
struct AddendPlaces {
    DigitPicture tens, ones, operand2;
};
AddendPlaces addendPlaces(const ProblemView& problem);

// The hint panel's rows of counting blocks.
inline constexpr int BlockRows = 9;
// For each column (0 counts the first addend, 1 the second) and each row from the top: is its block shown.
using BlockGrid = std::array<std::array<bool, BlockRows>, 2>;
BlockGrid blockGrid(const ProblemView& problem);

// The solved sum as the running list writes it: "3＋4=7".
QString sumText(const ProblemView& problem);
// The first-try rate as its box shows it: "66%", or nothing.
QString rateText(std::optional<int32_t> percent);
