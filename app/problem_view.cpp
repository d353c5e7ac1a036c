// The pictures, blocks and texts of a problem and of the results.
#include "app/problem_view.h"

DigitPicture digitPicture(int32_t value) {
    if (value >= 0 && value <= 9) {
        return value;
    }
    return std::nullopt;
}

AddendPlaces addendPlaces(const ProblemView& problem) {
    // The tens place stays blank for a one-digit first addend; the ones place shows 0 as a digit.
    const int32_t tens = problem.operand1 / 10;
    return {tens == 0 ? DigitPicture(BlankDigit) : digitPicture(tens), digitPicture(problem.operand1 % 10),
            digitPicture(problem.operand2)};
}

BlockGrid blockGrid(const ProblemView& problem) {
    // Each column shows one block per unit of its addend, filled from the bottom row up.
    const int32_t addends[] = {problem.operand1, problem.operand2};
    BlockGrid grid{};
    for (int column = 0; column < 2; ++column) {
        for (int row = 1; row <= BlockRows; ++row) {
            grid[column][row - 1] = addends[column] >= 10 - row;
        }
    }
    return grid;
}

QString sumText(const ProblemView& problem) {
    return QStringLiteral("%1＋%2=%3").arg(problem.operand1).arg(problem.operand2).arg(problem.answer);
}

QString rateText(std::optional<int32_t> percent) {
    return percent ? QString::number(*percent) + u'%' : QString();
}
