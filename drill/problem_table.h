// The problem record and the 1-based record tables: record numbers run from 1, and 0 means "no problem".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct TProblem {
    int32_t Operand1 = 0;
    int32_t Operand2 = 0;
    int32_t Answer = 0;
    int32_t Status = 0;

    friend bool operator==(const TProblem&, const TProblem&) = default;
};

// Status of a record within the current drill. The numbers are the design's own; NotShown is 0 so that a
// record fresh from the table's zeroing reads as not shown.
inline constexpr int32_t StatusNotShown = 0;
inline constexpr int32_t StatusFirstTry = 3;
inline constexpr int32_t StatusMissed = 1;

// A table of records numbered 1..Capacity. Any other number is a programming error, which stops the program
// in every build rather than reading or writing beside the table.
template <int Capacity> class RecordTable {
  public:
    static constexpr int capacity = Capacity;

    TProblem& operator[](int number) { return records_[place(number)]; }
    const TProblem& operator[](int number) const { return records_[place(number)]; }

    friend bool operator==(const RecordTable&, const RecordTable&) = default;

  private:
    static std::size_t place(int number) {
        if (number < 1 || number > Capacity) {
            std::fprintf(stderr, "record number %d: record numbers run from 1 to %d\n", number, Capacity);
            std::abort();
        }
        return static_cast<std::size_t>(number - 1);
    }

    std::array<TProblem, Capacity> records_{};
};

using TProblemTable = RecordTable<500>;
