// The sums a test chooses for the next deck a drill deals: the drill takes them through its deck source.
#pragma once

#include "drill/drill_engine.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

class ChosenSums {
  public:
    // Record number of the next deck becomes operand1 + operand2.
    void choose(int32_t number, int32_t operand1, int32_t operand2) {
        sums_[number] = Sum{operand1, operand2};
    }
    // Every record of the next deck becomes operand1 + operand2, but those chosen by number.
    void chooseEvery(int32_t operand1, int32_t operand2) { every_ = Sum{operand1, operand2}; }
    // Nothing chosen: the next deck is dealt as the drill deals it.
    void clear() {
        sums_.clear();
        every_.reset();
    }

    // The deck source of a drill that takes the chosen sums. They go into the next deck it deals, and only
    // that one: a later deck, such as the one of once more, is dealt as the drill deals it. The chosen sums
    // must outlive the drill.
    DeckSource source() {
        return [this](std::span<TProblem> deck) {
            if (every_) {
                for (TProblem& record : deck) {
                    setSum(record, *every_);
                }
            }
            for (const auto& [number, problem] : sums_) {
                if (number < 1 || number > std::ssize(deck)) {
                    std::fprintf(stderr, "a sum was chosen for record %d of a deck of %zu\n", number,
                                 deck.size());
                    std::abort();
                }
                setSum(deck[static_cast<std::size_t>(number - 1)], problem);
            }
            clear();
        };
    }

  private:
    struct Sum {
        int32_t operand1, operand2;
    };
    // The record's sum and answer change; its status stays.
    static void setSum(TProblem& record, Sum sum) {
        record.Operand1 = sum.operand1;
        record.Operand2 = sum.operand2;
        record.Answer = sum.operand1 + sum.operand2;
    }

    std::map<int32_t, Sum> sums_;
    std::optional<Sum> every_;
};
