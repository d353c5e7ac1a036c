// The texts of controls: an edit box's number on the baseline of its label.
#include "tests/window/window_fixture.h"

#include "platform/control_text.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Label and edit box both start with their tops at y = 60. The test aligns them and then measures
// the painted digits in a grab, so it checks pixels rather than font metrics.
TEST(ControlText, AnEditBoxMovesSoThatItsNumberStandsOnTheLabelsBaseline) {
    struct Case {
        // The label's size is in pixels and the edit box's in points, so 21 and 18 cannot be
        // compared directly. The third row has a box about twice as high, the last a large label
        // beside small digits.
        int labelPixels, editPoints, editHeight;
    } const cases[] = {{21, 18, 20}, {19, 18, 20}, {12, 18, 41}, {24, 9, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.labelPixels << " px label, " << c.editPoints << " pt edit box");
        QWidget window;
        window.resize(300, 200);
        QPalette palette = window.palette();
        // The label paints with Window and WindowText, the edit box with Base and Text; setting
        // both pairs gives white digits on black in each, which the search for white ink needs.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
            palette.setColor(role, Qt::black);
        }
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
            palette.setColor(role, Qt::white);
        }
        window.setPalette(palette);
        QLabel label(QStringLiteral("1234"), &window);
        QFont labelFont = label.font();
        labelFont.setPixelSize(c.labelPixels);
        label.setFont(labelFont);
        label.adjustSize();
        label.move(10, 60);
        QLineEdit edit(&window);
        edit.setGeometry(150, 60, 80, c.editHeight);
        setFontPoints(&edit, c.editPoints);
        setEditText(&edit, QStringLiteral("1234"));
        const QPoint before = edit.pos();
        standOnBaselineOf(&edit, &label);
        // Only the vertical position may change.
        EXPECT_EQ(edit.x(), before.x());
        standOnBaselineOf(&edit, &label);
        const QPoint settled = edit.pos();
        window.show();
        const QImage shot = window.grab().toImage();
        // Digits have no descenders: the lowest row of their ink is where they stand.
        const QRect labelInk = inkIn(shot, label.geometry(), Qt::white);
        // Three pixels less on each side keep the frame out of the search: a box of 80 × 20 is
        // searched over 74 × 14.
        const QRect editInk = inkIn(shot, edit.geometry().adjusted(3, 3, -3, -3), Qt::white);
        // If neither text were painted, two empty rectangles could have equal bottoms and pass the
        // comparison below.
        ASSERT_FALSE(labelInk.isEmpty());
        ASSERT_FALSE(editInk.isEmpty());
        const int labelDigits = labelInk.bottom(), editDigits = editInk.bottom();
        EXPECT_LE(std::abs(labelDigits - editDigits), 1) << "label digits end at " << labelDigits;
        standOnBaselineOf(&edit, &label);
        EXPECT_EQ(edit.pos(), settled) << "standing on the baseline again moves nothing";
    }
}

} // namespace
