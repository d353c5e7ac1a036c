// Contrast ratios of colour pairs.
#include "platform/contrast.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// Ratios as the usual contrast checkers give them, rounded to two places; the order of the colours is free.
TEST(Contrast, RatiosOfKnownPairs) {
    const struct {
        QColor a, b;
        double ratio;
    } rows[] = {
        {Qt::black, Qt::white, 21.0},
        {QColor(0, 128, 0), QColor(0, 128, 0), 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(255, 0, 0), Qt::white, 4.0},
        {QColor(0, 0, 255), Qt::white, 8.59},
        {QColor(0, 128, 0), Qt::white, 5.14},
        // Below the dark end's threshold each channel is linear.
        {QColor(10, 10, 10), Qt::black, 1.06},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.a.name().toStdString() << " on " << row.b.name().toStdString());
        EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.005);
        EXPECT_DOUBLE_EQ(contrastRatio(row.b, row.a), contrastRatio(row.a, row.b));
    }
}

} // namespace
