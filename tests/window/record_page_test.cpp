// The record page on records made by hand: the map of sums as it shows and as screen readers read it, its
// colours' contrast, the days' chart and stamps, the best times, and the buttons and keys that leave it.
#include "app/days_chart.h"
#include "app/record_page.h"
#include "app/sum_map.h"
#include "app/window_definition.h"
#include "platform/colors.h"
#include "platform/contrast.h"

#include <QAccessible>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <vector>

namespace {

// 1 January 1970 is day 0 and the day after it day 1; earlier dates are negative. Only calendar
// dates enter, so the machine's time zone cannot shift the result.
int64_t dayNumber(QDate date) {
    return QDate(1970, 1, 1).daysTo(date);
}

// The date and time are taken as UTC whatever the machine's zone, so a test that wants a local day
// must give the offset beside it.
int64_t utcSeconds(QDate date, QTime time) {
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

// The reference points into the given progress, so writing through it changes that record. The
// operands must be a pair that sumIndex has a place for.
SumProgress& sumOf(Progress& progress, int32_t operand1, int32_t operand2) {
    return progress.sums[static_cast<std::size_t>(sumIndex(operand1, operand2))];
}

// Keeps lastMissed in step with the counts: 4 first tries of 5 showings mean a miss, so it becomes
// 1, while 5 of 5 leaves it as it was. missedLast is not derived, so the caller must pass a value
// that agrees with the counts.
void setSum(Progress& progress, int32_t operand1, int32_t operand2, int32_t shown, int32_t firstTry,
            bool missedLast) {
    SumProgress& sum = sumOf(progress, operand1, operand2);
    sum.shown = shown;
    sum.firstTry = firstTry;
    sum.missedLast = missedLast;
    if (firstTry < shown) {
        sum.lastMissed = 1;
    }
}

// Qt keeps the interface in its own cache, so the tests read it and do not delete it.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Each test gets a new window and page. The window is the page's parent and destroys it, so the
// page needs no delete of its own.
class RecordPageTest : public testing::Test {
  protected:
    void SetUp() override {
        window.resize(kClientWidth, kClientHeight);
        page = new RecordPage(&window);
        window.show();
        window.activateWindow();
        // Keyboard focus exists only in an active window, so the focus and key tests depend on
        // this wait. A fatal failure here makes the test framework skip the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    SumMap* map() const { return page->findChild<SumMap*>(); }
    // Looks the part up by both type and object name. ASSERT_NE cannot stand in a function that
    // returns a value, so a missing part is reported through EXPECT_NE.
    template <class T> T* part(const char* name) const {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A cell of the map in the page's coordinates.
    QRect cellOnPage(int row, int column) const {
        // The item's rectangle is in the coordinates of the table's viewport, so its corner is
        // mapped to the page before it can serve as a place in a picture of the page; the size
        // stays as it is.
        const QRect cell = map()->visualItemRect(map()->item(row, column));
        return QRect(map()->viewport()->mapTo(page, cell.topLeft()), cell.size());
    }
    // Paints the page with its children into a new picture at each call, so a test that reads many
    // pixels takes one shot and keeps it, and takes it after showProgress.
    QImage shot() const { return page->grab().toImage(); }
    QColor pixel(QPoint at) const { return shot().pixelColor(at); }

    QWidget window;
    RecordPage* page = nullptr;
};

// One sum's record with the state and the words expected of it; operand1 is its row in the map and
// operand2 its column.
struct SumCase {
    int32_t operand1, operand2, shown, firstTry;
    bool missedLast;
    Mastery state;
    const char* spoken;
};

// A miss at the last showing decides the state before the counts do; otherwise 4 of 5 is shaky, 5
// of 5 mastered and no showing at all never shown. Mastered and MissedLast come twice, so that the
// marks of two tiles in one state can be compared. 9＋0 and 0＋9 lie at the ends of the triangle.
const SumCase kSumCases[] = {
    {3, 4, 5, 4, false, Mastery::Shaky, "３たす４: ５かい ちゅう ４かい １かいで できた"},
    {0, 0, 5, 5, false, Mastery::Mastered, "０たす０: ５かい ちゅう ５かい １かいで できた"},
    {2, 7, 3, 2, true, Mastery::MissedLast,
     "２たす７: ３かい ちゅう ２かい １かいで できた、さいごは まちがえた"},
    {9, 0, 0, 0, false, Mastery::NeverShown, "９たす０: まだ でていない"},
    {5, 1, 1, 0, true, Mastery::MissedLast,
     "５たす１: １かい ちゅう ０かい １かいで できた、さいごは まちがえた"},
    {0, 9, 2, 2, false, Mastery::Mastered, "０たす９: ２かい ちゅう ２かい １かいで できた"},
};

// The points of the area drawn in the colour, as a set of offsets from its corner.
std::set<std::pair<int, int>> inkOf(const QImage& image, const QRect& area, QColor ink) {
    // Offsets instead of image positions let the marks of two different cells compare as equal
    // sets.
    std::set<std::pair<int, int>> points;
    // The bottom and right of a QRect are its last row and column, not one past them, hence the <=
    // in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // The three channels' differences are added up to allow for slightly blended pixels:
            // 10 off in each channel gives 30 and counts as ink, 20 off in each gives 60 and does
            // not.
            if (std::abs(colour.red() - ink.red()) + std::abs(colour.green() - ink.green()) +
                    std::abs(colour.blue() - ink.blue()) <
                40) {
                points.emplace(x - area.left(), y - area.top());
            }
        }
    }
    return points;
}

// Records are set for the listed sums first, then shown and drawn once, so one picture serves the
// whole loop. Each tile is then checked against masteryLook, its item's text and role, and its
// spoken name, and the marks gathered by state are compared at the end.
TEST_F(RecordPageTest, EachSumShowsItsStateByTileColourAndMarkAndIsReadInWords) {
    Progress progress = emptyProgress();
    for (const SumCase& sum : kSumCases) {
        setSum(progress, sum.operand1, sum.operand2, sum.shown, sum.firstTry, sum.missedLast);
    }
    page->showProgress(progress);
    const QImage image = shot();
    QAccessibleTableInterface* table = accessible(map())->tableInterface();
    ASSERT_NE(table, nullptr);

    std::map<Mastery, std::set<std::pair<int, int>>> marks;
    for (const SumCase& sum : kSumCases) {
        SCOPED_TRACE(sum.spoken);
        const MasteryLook look = masteryLook(sum.state);
        const QRect cell = cellOnPage(sum.operand1, sum.operand2);
        // The tile's colour where neither the sum nor the mark is drawn, inside a never-shown tile's edge.
        EXPECT_EQ(image.pixelColor(cell.topLeft() + QPoint(6, 6)), look.fill);
        // The mark fills the lower half of the tile in the tile's ink; the sum the upper half.
        const QRect tile = cell.adjusted(4, 4, -4, -4);
        // The rows below the centre go to the mark and the upper half to the sum, with none in
        // both. A tile from row 4 to 43 has its centre at 23, so the mark's area is rows 24 to 43
        // and the sum's rows 4 to 23; with an odd height the centre row is in neither.
        const QRect lower(tile.left(), tile.center().y() + 1, tile.width(),
                          tile.bottom() - tile.center().y());
        const auto mark = inkOf(image, lower, look.ink);
        // Two empty sets would compare as equal, so a mark must first be shown to exist.
        EXPECT_GE(mark.size(), 8u) << "no mark";
        // The first tile of a state supplies its mark, and a later tile of that state must match
        // it point for point.
        if (!marks.contains(sum.state)) {
            marks[sum.state] = mark;
        } else {
            EXPECT_EQ(marks[sum.state], mark) << "one state, one mark";
        }
        const QRect upper(tile.left(), tile.top(), tile.width(), tile.height() / 2);
        EXPECT_GT(inkOf(image, upper, look.ink).size(), 20u) << "no sum";

        QTableWidgetItem* item = map()->item(sum.operand1, sum.operand2);
        // The full-width digits follow one another in Unicode, so adding the operand to ０ gives
        // its digit, ３ for 3. This holds for operands 0 to 9 only.
        EXPECT_EQ(item->text(),
                  QStringLiteral("%1＋%2").arg(QChar(u'０' + sum.operand1)).arg(QChar(u'０' + sum.operand2)));
        EXPECT_EQ(item->data(SumMap::kMasteryRole).toInt(), static_cast<int>(sum.state));
        QAccessibleInterface* cellReader = table->cellAt(sum.operand1, sum.operand2);
        ASSERT_NE(cellReader, nullptr);
        EXPECT_EQ(cellReader->text(QAccessible::Name), QString::fromUtf8(sum.spoken));
    }
    // Without this count a state left out of the cases would slip past the comparison of pairs
    // below.
    ASSERT_EQ(marks.size(), kMasteries.size());
    for (auto first = marks.begin(); first != marks.end(); ++first) {
        // Starting after first compares each pair once and no mark with itself.
        for (auto second = std::next(first); second != marks.end(); ++second) {
            EXPECT_NE(first->second, second->second)
                << "states " << static_cast<int>(first->first) << " and " << static_cast<int>(second->first)
                << " draw the same mark";
        }
    }
}

TEST_F(RecordPageTest, ScreenReadersReadTheMapAsATableWithItsHeaders) {
    Progress progress = emptyProgress();
    setSum(progress, 3, 4, 5, 4, false);
    page->showProgress(progress);
    QAccessibleInterface* reader = accessible(map());
    EXPECT_EQ(reader->role(), QAccessible::Table);
    QAccessibleTableInterface* table = reader->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->columnCount(), 10);

    // The row's header names the first addend and the column's the second, so that read one after
    // the other they make a phrase: ３ に, ４ を たす. The cases take an inner cell and the three
    // corners of the triangle.
    struct HeaderCase {
        int row, column;
        const char *rowHeader, *columnHeader;
    } const headers[] = {{3, 4, "３ に", "４ を たす"},
                         {0, 0, "０ に", "０ を たす"},
                         {9, 0, "９ に", "０ を たす"},
                         {0, 9, "０ に", "９ を たす"}};
    for (const HeaderCase& header : headers) {
        // The position and headers come from the cell's own table interface, not from the table,
        // as a screen reader standing on the cell would ask for them.
        QAccessibleTableCellInterface* cell = table->cellAt(header.row, header.column)->tableCellInterface();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rowIndex(), header.row);
        EXPECT_EQ(cell->columnIndex(), header.column);
        const auto rowHeaders = cell->rowHeaderCells();
        const auto columnHeaders = cell->columnHeaderCells();
        // Qt makes a header cell anew for each asking and leaves it to the asker; the accessibility bus's
        // bridge gives it an id, which hands it to Qt's cache of interfaces, and so does the test.
        for (QAccessibleInterface* made : rowHeaders + columnHeaders) {
            QAccessible::uniqueId(made);
        }
        ASSERT_EQ(rowHeaders.size(), 1);
        ASSERT_EQ(columnHeaders.size(), 1);
        EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), QString::fromUtf8(header.rowHeader));
        EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), QString::fromUtf8(header.columnHeader));
    }
    QAccessibleInterface* sum = table->cellAt(3, 4);
    EXPECT_EQ(sum->text(QAccessible::Name), QStringLiteral("３たす４: ５かい ちゅう ４かい １かいで できた"));
    EXPECT_TRUE(sum->state().focusable);
    EXPECT_FALSE(sum->state().disabled);
}

TEST_F(RecordPageTest, CellsBeyondNineAreEmptyAndOutOfReach) {
    Progress progress = emptyProgress();
    // Every sum gets a record because a state's tile may have the window's green as its fill,
    // which the palette test allows. The pixel check below takes green at the centre as the sign
    // of an empty cell.
    for (SumProgress& sum : progress.sums) {
        sum.shown = 5;
        sum.firstTry = 5;
    }
    page->showProgress(progress);
    const QImage image = shot();
    QAccessibleTableInterface* table = accessible(map())->tableInterface();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            SCOPED_TRACE(testing::Message() << row << " + " << column);
            // The two addends make at most 9, so row 3 ends at column 6 and row 9 has column 0
            // alone. The checks below compare with this both ways, so they fail as well when a
            // real sum is out of reach.
            const bool sum = row + column <= 9;
            const QTableWidgetItem* item = map()->item(row, column);
            EXPECT_EQ(item->flags() == Qt::NoItemFlags, !sum);
            EXPECT_EQ(item->text().isEmpty(), !sum);
            QAccessibleInterface* cell = table->cellAt(row, column);
            EXPECT_EQ(cell->text(QAccessible::Name).isEmpty(), !sum);
            EXPECT_EQ(cell->state().focusable, sum);
            EXPECT_EQ(cell->state().selectable, sum);
            EXPECT_EQ(image.pixelColor(cellOnPage(row, column).center()) == clGreen, !sum);
        }
    }

    // The arrow keys stop at the triangle's edge, and a click beyond it moves nothing.
    page->focusFirstControl();
    // From 3＋6 both Down and Right would make 10, so the current cell stays, while Left and Up
    // remain inside and move. From 8＋0 Down reaches 9＋0, the last row, and is allowed.
    struct Move {
        int fromRow, fromColumn;
        Qt::Key key;
        int toRow, toColumn;
    } const moves[] = {
        {0, 9, Qt::Key_Right, 0, 9}, {0, 9, Qt::Key_Down, 0, 9}, {3, 6, Qt::Key_Down, 3, 6},
        {3, 6, Qt::Key_Right, 3, 6}, {3, 6, Qt::Key_Left, 3, 5}, {3, 6, Qt::Key_Up, 2, 6},
        {9, 0, Qt::Key_Right, 9, 0}, {8, 1, Qt::Key_Down, 8, 1}, {8, 0, Qt::Key_Down, 9, 0},
    };
    for (const Move& move : moves) {
        // The current cell is set anew for each move, so no row depends on where the one before it
        // ended.
        map()->setCurrentCell(move.fromRow, move.fromColumn);
        QTest::keyClick(map(), move.key);
        EXPECT_EQ(map()->currentRow(), move.toRow)
            << move.fromRow << "," << move.fromColumn << " " << move.key;
        EXPECT_EQ(map()->currentColumn(), move.toColumn)
            << move.fromRow << "," << move.fromColumn << " " << move.key;
    }
    map()->setCurrentCell(4, 4);
    const QRect beyond = map()->visualItemRect(map()->item(8, 8));
    // The click goes to the viewport, which receives a table's mouse events and in whose
    // coordinates the item's rectangle is given. 8＋8 makes 16, far outside the triangle, so 4＋4
    // stays current.
    QTest::mouseClick(map()->viewport(), Qt::LeftButton, {}, beyond.center());
    EXPECT_EQ(map()->currentRow(), 4);
    EXPECT_EQ(map()->currentColumn(), 4);
}

// Tiles of two states that a parent tells apart by lightness hold 3:1; four colours cannot all do that (it
// takes 27:1, and black to white is 21:1), so the one pair that does not differs in hue by a quarter turn
// at least, and in its marks.
TEST(RecordPagePalette, StatesHoldTheirContrastAgainstTheGreenTheirInkAndEachOther) {
    for (const Mastery state : kMasteries) {
        const MasteryLook look = masteryLook(state);
        SCOPED_TRACE(look.legend.toStdString());
        // A tile either is the window's green or stands out of it.
        if (look.fill != clGreen) {
            EXPECT_GE(contrastRatio(look.fill, clGreen), 3.0);
        }
        EXPECT_GE(contrastRatio(look.ink, look.fill), 4.5) << "the sum and mark are text";
        EXPECT_FALSE(look.mark.isEmpty());
    }
    int below = 0;
    for (std::size_t i = 0; i < kMasteries.size(); ++i) {
        for (std::size_t j = i + 1; j < kMasteries.size(); ++j) {
            const MasteryLook first = masteryLook(kMasteries[i]), second = masteryLook(kMasteries[j]);
            SCOPED_TRACE(first.legend.toStdString() + " / " + second.legend.toStdString());
            // Checked before the contrast lets a pair pass, so the marks must differ even between
            // states whose colours are easy to tell apart.
            EXPECT_NE(first.mark, second.mark);
            if (contrastRatio(first.fill, second.fill) >= 3.0) {
                continue;
            }
            ++below;
            // Hues lie on a circle of 360 degrees, so the shorter way round counts: 30 and 300 are
            // 270 apart one way and 90 the other, which just passes, while 350 and 20 are only 30
            // apart.
            const int turn = std::abs(first.fill.hslHue() - second.fill.hslHue());
            EXPECT_GE(std::min(turn, 360 - turn), 90);
        }
    }
    EXPECT_LE(below, 1);
}

// One miss is enough for the offer, even when the sum was right at its last showing. The same page
// takes the records in turn, so in the third case the button must appear after two records that
// kept it hidden.
TEST_F(RecordPageTest, TheDrillOfWeakSumsIsOfferedOnlyWhenThereAreSome) {
    struct Case {
        const char* name;
        std::function<void(Progress&)> record;
        bool offered;
    } const cases[] = {
        {"nothing shown", [](Progress&) {}, false},
        {"all right at the first try", [](Progress& p) { setSum(p, 3, 4, 5, 5, false); }, false},
        {"missed, then right", [](Progress& p) { setSum(p, 3, 4, 5, 4, false); }, true},
        {"missed at the last showing", [](Progress& p) { setSum(p, 9, 0, 1, 0, true); }, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Progress progress = emptyProgress();
        test.record(progress);
        page->showProgress(progress);
        EXPECT_EQ(page->offersWeakDrill(), test.offered);
        auto* button = part<QPushButton>("weakDrillButton");
        EXPECT_EQ(button->isVisible(), test.offered);
        if (test.offered) {
            // The signal spies are made just before the click, so their counts start at 0 and show
            // that this button asks for the weak drill without also leaving the page.
            QSignalSpy weak(page, &RecordPage::weakDrillRequested);
            QSignalSpy back(page, &RecordPage::backRequested);
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(weak.count(), 1);
            EXPECT_EQ(back.count(), 0);
        }
    }
}

// The record holds a missed sum so that the weak sums' button is visible, as a hidden one could
// not take the focus.
TEST_F(RecordPageTest, EscapeAndTheBackButtonLeaveThePage) {
    Progress progress = emptyProgress();
    setSum(progress, 3, 4, 5, 4, false);
    page->showProgress(progress);
    auto* back = part<QPushButton>("backButton");
    auto* weak = part<QPushButton>("weakDrillButton");
    // The focus is put on one widget before the action runs, since Esc has to work from wherever
    // the focus is. For the click it starts on the map, away from the button.
    struct Case {
        const char* name;
        QWidget* focused;
        std::function<void()> act;
    } const cases[] = {
        {"Esc on the map", map(), [this] { QTest::keyClick(map(), Qt::Key_Escape); }},
        {"Esc on the weak sums' button", weak, [weak] { QTest::keyClick(weak, Qt::Key_Escape); }},
        {"Esc on the page", page, [this] { QTest::keyClick(page, Qt::Key_Escape); }},
        {"a click on もどる", map(), [back] { QTest::mouseClick(back, Qt::LeftButton); }},
        {"Space on もどる", back, [back] { QTest::keyClick(back, Qt::Key_Space); }},
        {"Return on もどる", back, [back] { QTest::keyClick(back, Qt::Key_Return); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.focused->setFocus();
        QSignalSpy backs(page, &RecordPage::backRequested);
        QSignalSpy weakDrills(page, &RecordPage::weakDrillRequested);
        test.act();
        // Exactly one request: a key handled both by the focused control and by the page would
        // count twice.
        EXPECT_EQ(backs.count(), 1);
        EXPECT_EQ(weakDrills.count(), 0);
    }
}

TEST_F(RecordPageTest, TabGoesRoundTheMapAndTheButtons) {
    auto* back = part<QPushButton>("backButton");
    auto* weak = part<QPushButton>("weakDrillButton");
    // The expected round begins and ends at the map. Without weak sums their button is hidden, and
    // Tab must pass over it.
    struct Case {
        const char* name;
        bool weakSums;
        std::vector<QWidget*> forward;
    } const cases[] = {
        {"with weak sums", true, {map(), weak, back, map()}},
        {"without", false, {map(), back, map()}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Progress progress = emptyProgress();
        if (test.weakSums) {
            setSum(progress, 1, 1, 2, 1, true);
        }
        page->showProgress(progress);
        // The page is used again for the second case, and the first leaves the focus on a button,
        // so it has to be put back on the map and its first cell.
        page->focusFirstControl();
        EXPECT_EQ(QApplication::focusWidget(), map());
        EXPECT_EQ(map()->currentRow(), 0);
        EXPECT_EQ(map()->currentColumn(), 0);
        // Entry 0 is the map, which has the focus already. Each Tab goes to the widget that has
        // the focus at that moment, so the steps build on one another.
        for (std::size_t i = 1; i < test.forward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), test.forward[i]) << "Tab " << i;
        }
        // The round has ended on the map again, so one step back must reach the entry before the
        // last, which is もどる in both cases. Qt reports Shift+Tab as a key of its own, Key_Backtab,
        // with Shift held.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), test.forward[test.forward.size() - 2]) << "Shift+Tab";
    }
}

TEST_F(RecordPageTest, EachSizeShowsItsBestTimeAndTheLocalDayOrNone) {
    Progress progress = emptyProgress();
    // Ten at 00:30 in Japan on the 17th, still the 16th in UTC; twenty at 18:30 on the 17th five hours behind
    // UTC, already the 18th there.
    progress.bests = {
        PersonalBest{.size = 10,
                     .seconds = 42,
                     .startedUtc = utcSeconds(QDate(2024, 12, 16), QTime(15, 30)),
                     .utcOffsetMinutes = 540},
        PersonalBest{.size = 20,
                     .seconds = 125,
                     .startedUtc = utcSeconds(QDate(2024, 12, 17), QTime(23, 30)),
                     .utcOffsetMinutes = -300},
        PersonalBest{.size = 100,
                     .seconds = 600,
                     .startedUtc = utcSeconds(QDate(2025, 1, 2), QTime(8, 0)),
                     .utcOffsetMinutes = 0},
    };
    page->showProgress(progress);
    // Seconds are split into minutes and a rest without a leading zero: 125 is 2 minutes 5, 600 is
    // 10 minutes 0. No best was recorded for 50, so its row says so and has no date.
    struct Row {
        int32_t size;
        const char *sizeText, *time, *date;
    } const rows[] = {
        {10, "10だい", "0ふん 42びょう", "12月17日"},
        {20, "20だい", "2ふん 5びょう", "12月17日"},
        {50, "50だい", "まだ ない", ""},
        {100, "100だい", "10ふん 0びょう", "1月2日"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        const QByteArray size = QByteArray::number(row.size);
        EXPECT_EQ(part<QLabel>(("bestSize" + size).constData())->text(), QString::fromUtf8(row.sizeText));
        EXPECT_EQ(part<QLabel>(("bestTime" + size).constData())->text(), QString::fromUtf8(row.time));
        EXPECT_EQ(part<QLabel>(("bestDate" + size).constData())->text(), QString::fromUtf8(row.date));
    }
    // An empty record after a full one must clear the texts, not leave the earlier best standing.
    page->showProgress(emptyProgress());
    EXPECT_EQ(part<QLabel>("bestTime10")->text(), QStringLiteral("まだ ない"));
    EXPECT_EQ(part<QLabel>("bestDate10")->text(), QString());
}

TEST_F(RecordPageTest, AStampMarksEachOfTheLastSevenDaysWithAFinishedDrill) {
    // A finished day is named by its weekday, except today: with Thursday 19 December as today,
    // day 0 is Friday the 13th, read as きん, and day 6 is read as きょう. Days with practice but no
    // finished drill are left out of the words and the count.
    struct Case {
        QDate today;
        std::vector<int> finished; // of the last seven days, 0 the oldest, 6 today
        std::vector<int> practisedOnly;
        const char* spoken;
    } const cases[] = {
        {QDate(2024, 12, 19), {0, 6}, {3}, "スタンプ ２こ: きん、きょう"},
        {QDate(2024, 12, 16), {0, 1, 5}, {}, "スタンプ ３こ: か、すい、にち"},
        {QDate(2024, 12, 22), {2, 3, 4}, {6}, "スタンプ ３こ: すい、もく、きん"},
        {QDate(2024, 12, 20), {}, {1, 6}, "スタンプ: まだ ない"},
    };
    auto* stamps = part<WeekStamps>("weekStamps");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.spoken);
        Progress progress = emptyProgress();
        // The weekday names follow from this day number, so the cases hold whatever the date on
        // which the test runs.
        progress.today = dayNumber(test.today);
        const auto dayOfWeek = [&](int day) -> DayProgress& {
            // The record's last entry is today, so the stamps' days are counted from its end: with
            // 30 days kept and 7 stamped, day 0 is entry 23 and day 6 is entry 29.
            return progress.days[static_cast<std::size_t>(kDaysShown - WeekStamps::kDays + day)];
        };
        for (const int day : test.finished) {
            dayOfWeek(day) = {.drills = 1, .problemsDone = 10, .firstTry = 9, .finishedDrill = true};
        }
        for (const int day : test.practisedOnly) {
            dayOfWeek(day) = {.drills = 1, .problemsDone = 3, .firstTry = 3, .finishedDrill = false};
        }
        page->showProgress(progress);
        EXPECT_EQ(accessible(stamps)->text(QAccessible::Name), QString::fromUtf8(test.spoken));
        const QImage image = shot();
        for (int day = 0; day < WeekStamps::kDays; ++day) {
            // The circle is given in the stamps' own coordinates but the picture is of the whole
            // page, so the centre is mapped first.
            const QPoint centre = stamps->mapTo(page, stamps->stampCircle(day).center());
            const bool stamped = std::ranges::find(test.finished, day) != test.finished.end();
            // A stamp's flower has a yellow heart; a day without one is an empty ring on the green.
            EXPECT_EQ(image.pixelColor(centre), stamped ? clYellow : clGreen) << "day " << day;
        }
    }
}

TEST_F(RecordPageTest, TheChartIsPutInWordsForParents) {
    // The average is taken over the problems, not over the days: 10 of 20 and 9 of 10 make 19 of
    // 30, which is 63 %, where the mean of 50 % and 90 % would be 70 %. Fractions are cut off, so
    // 2 of 3 reads as 66 %.
    struct Case {
        const char* name;
        std::vector<std::pair<int, DayProgress>> days; // 0 the oldest, 29 today
        const char* described;
    } const cases[] = {
        {"no drill", {}, "この３０日間は まだ 練習していません。"},
        {"today too",
         {{3, {.drills = 2, .problemsDone = 20, .firstTry = 10}},
          {29, {.drills = 1, .problemsDone = 10, .firstTry = 9}}},
         "この３０日間に 練習した日は ２日、練習は 全部で ３回。１回目で正解した割合は 平均 ６３%。今日は "
         "１回、９０%。"},
        {"not today",
         {{28, {.drills = 1, .problemsDone = 3, .firstTry = 2}}},
         "この３０日間に 練習した日は １日、練習は 全部で １回。１回目で正解した割合は 平均 ６６%。今日は "
         "まだ "
         "練習していません。"},
    };
    auto* chart = part<DaysChart>("daysChart");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Progress progress = emptyProgress();
        for (const auto& [day, shown] : test.days) {
            progress.days[static_cast<std::size_t>(day)] = shown;
        }
        page->showProgress(progress);
        EXPECT_EQ(accessible(chart)->text(QAccessible::Name), QStringLiteral("この30日間の練習"));
        EXPECT_EQ(accessible(chart)->text(QAccessible::Description), QString::fromUtf8(test.described));
    }
}

// The chart drawn at a device pixel ratio, as a screen of that ratio shows it.
QImage drawnAt(QWidget* chart, int ratio) {
    // The image needs ratio times the pixels each way, and setting its ratio makes the painter
    // scale the chart to fill them. Without that the chart would be drawn at single size in the
    // top-left corner.
    QImage image(chart->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    chart->render(&image);
    return image;
}

TEST_F(RecordPageTest, TheChartsBarsAndRatesStandOnItsScalesAndItsEdgesAreSharpAtOneAndTwoTimes) {
    Progress progress = emptyProgress();
    // The most drills of a day, 4, is the top of the scale; a day of 2 reaches its middle mark.
    progress.days[5] = {.drills = 4, .problemsDone = 40, .firstTry = 40};
    // 10 of 20 right puts this day's rate at 50 %, so its dot and the top of its bar both fall on
    // the middle mark.
    progress.days[10] = {.drills = 2, .problemsDone = 20, .firstTry = 10};
    // A drill with no problem done still has a bar, but there is nothing to take a rate from, so
    // no dot may appear.
    progress.days[20] = {.drills = 1, .problemsDone = 0, .firstTry = 0};
    page->showProgress(progress);
    auto* chart = part<DaysChart>("daysChart");
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        const QImage image = drawnAt(chart, ratio);
        // Down the middle of two empty days: the green and the three marks' lines, each of one colour and
        // exactly `ratio` device pixels thick, with no blended pixel at their edges.
        const int gap = chart->daySlot(14).left() * ratio;
        const QRect plot = chart->plotArea();
        struct Run {
            int first, rows;
            QColor colour;
        };
        // Neighbouring rows of one colour are gathered into a run. A blended row at a line's edge
        // has a colour of its own and would start another run, so it shows up as a fourth line or
        // as a wrong thickness.
        std::vector<Run> lines;
        // The scan starts above the plot and ends below it, so the top and base lines are seen
        // whole. Chart units times the ratio give device pixels here and in the checks below.
        for (int y = (plot.top() - 4) * ratio; y < (plot.bottom() + 3) * ratio; ++y) {
            const QColor colour = image.pixelColor(gap, y);
            if (colour == clGreen) {
                continue;
            }
            if (!lines.empty() && lines.back().first + lines.back().rows == y &&
                lines.back().colour == colour) {
                ++lines.back().rows;
            } else {
                lines.push_back({y, 1, colour});
            }
        }
        // This has to stop the test when it fails, as the first three lines are read by index
        // next.
        ASSERT_EQ(lines.size(), 3u);
        for (const Run& line : lines) {
            EXPECT_EQ(line.rows, ratio) << "the line at " << line.first;
        }
        const int top = lines[0].first, middle = lines[1].first, base = lines[2].first;
        EXPECT_EQ(top, plot.top() * ratio);
        EXPECT_EQ(lines[2].colour, clWhite) << "the base line";

        struct Bar {
            int day, topRow;
        } const bars[] = {{5, top}, {10, middle}};
        for (const Bar& bar : bars) {
            // Four units in from the slot's left edge is inside the bar but away from the slot's
            // centre, where the rate's dot is looked for.
            const int x = (chart->daySlot(bar.day).left() + 4) * ratio;
            EXPECT_EQ(image.pixelColor(x, bar.topRow), clWhite) << "bar of day " << bar.day;
            // White at the expected row and another colour just above it fix the bar's top to the
            // pixel; white right above the base line shows that the bar reaches down to it.
            EXPECT_NE(image.pixelColor(x, bar.topRow - 1), clWhite) << "bar of day " << bar.day;
            EXPECT_EQ(image.pixelColor(x, base - ratio), clWhite) << "bar of day " << bar.day;
        }
        // A day of one drill: a bar a quarter of the scale high.
        const int quarter = (chart->daySlot(20).left() + 4) * ratio;
        // One drill of 4 ends halfway between the base and the middle mark. With the middle at row
        // 50 and the base at 100 that is row 75, so row 77 must be white and row 73 green; the two
        // units either way leave room for rounding.
        EXPECT_EQ(image.pixelColor(quarter, (base + middle) / 2 + 2 * ratio), clWhite);
        EXPECT_EQ(image.pixelColor(quarter, (base + middle) / 2 - 2 * ratio), clGreen);
        // Each day's first-try rate is a yellow dot on the right scale: 100 % at the top, 50 % in the middle.
        EXPECT_EQ(image.pixelColor(chart->daySlot(5).center().x() * ratio, top), clYellow);
        EXPECT_EQ(image.pixelColor(chart->daySlot(10).center().x() * ratio, middle), clYellow);
        EXPECT_NE(image.pixelColor(chart->daySlot(20).center().x() * ratio, middle), clYellow)
            << "no rate on a day without problems";
    }
}

} // namespace
