// The problem record and the 1-based record tables: record numbers run from 1, and 0 means "no problem".
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

struct TProblem {
    int32_t Operand1 = 0;
    int32_t Operand2 = 0;
    int32_t Answer = 0;
    int32_t Status = 0;

    friend bool operator==(const TProblem&, const TProblem&) = default;
};

// Status of a record within the current drill. The numbers are 0, 3, 1 on purpose.
inline constexpr int32_t StatusNotShown = 0;
inline constexpr int32_t StatusFirstTry = 3;
inline constexpr int32_t StatusMissed = 1;

// A table of records numbered 1..Capacity; any other number is a programming error.
template <int Capacity> class RecordTable {
  public:
    static constexpr int capacity = Capacity;

    TProblem& operator[](int number) {
        assert(number >= 1 && number <= Capacity && "record numbers run from 1");
        return records_[static_cast<std::size_t>(number - 1)];
    }
    const TProblem& operator[](int number) const {
        assert(number >= 1 && number <= Capacity && "record numbers run from 1");
        return records_[static_cast<std::size_t>(number - 1)];
    }

    friend bool operator==(const RecordTable&, const RecordTable&) = default;

  private:
    std::array<TProblem, Capacity> records_{};
};

using TProblemTable = RecordTable<500>;
