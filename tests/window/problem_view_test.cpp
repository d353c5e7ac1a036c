// What the window makes of a problem and of the results: the digit pictures of the addends' places, the
// counting blocks, the solved sum's text and the rate's.
#include "app/problem_view.h"

#include <gtest/gtest.h>

namespace {

// A tens place of zero is expected as BlankDigit, a place that holds no single digit as nullopt:
// 37 gives 3 and 7, 4 gives blank and 4, 100 gives no tens picture but a 0 for the ones. The
// expected block counts stay within 0 and 9, so 37 counts as 9 and -3 as 0.
TEST(ProblemViewTest, AProblemShowsItsDigitsAndOneBlockPerUnitFromTheBottom) {
    const DigitPicture blank = BlankDigit, none = std::nullopt;
    struct Row {
        int32_t operand1, operand2;
        DigitPicture tens, ones, operand2Place;
        int leftBlocks, rightBlocks;
    } const rows[] = {
        {0, 0, blank, 0, 0, 0, 0},      {9, 0, blank, 9, 0, 9, 0}, {4, 5, blank, 4, 5, 4, 5},
        {1, 8, blank, 1, 8, 1, 8},      {37, 2, 3, 7, 2, 9, 2},    {-1, 10, blank, none, none, 0, 9},
        {100, -3, none, 0, none, 9, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.operand1 << " + " << row.operand2);
        const ProblemView problem{2, row.operand1, row.operand2, row.operand1 + row.operand2};
        const AddendPlaces places = addendPlaces(problem);
        EXPECT_EQ(places.tens, row.tens);
        EXPECT_EQ(places.ones, row.ones);
        EXPECT_EQ(places.operand2, row.operand2Place);
        const BlockGrid grid = blockGrid(problem);
        const int counts[] = {row.leftBlocks, row.rightBlocks};
        for (int column = 0; column < 2; ++column) {
            for (int r = 0; r < BlockRows; ++r) {
                // Row 0 is the top, so a count of 4 expects just the last four rows set, and a
                // count of 0 none, as r stays below BlockRows.
                EXPECT_EQ(grid[column][r], r >= BlockRows - counts[column]) << column << ", row " << r;
            }
        }
    }
}

// The view's first value stays out of the text, as 26 shows. A missing rate gives an empty text,
// unlike a rate of 0, written 0%.
TEST(ProblemViewTest, TheSolvedSumAndTheRateReadAsTheWindowWritesThem) {
    EXPECT_EQ(sumText({1, 3, 4, 7}), QStringLiteral("3＋4=7"));
    EXPECT_EQ(sumText({26, 0, 0, 0}), QStringLiteral("0＋0=0"));
    const std::pair<std::optional<int32_t>, QString> rates[] = {{std::nullopt, QString()},
                                                                {0, QStringLiteral("0%")},
                                                                {66, QStringLiteral("66%")},
                                                                {100, QStringLiteral("100%")}};
    for (const auto& [percent, text] : rates) {
        EXPECT_EQ(rateText(percent), text);
    }
}

} // namespace
