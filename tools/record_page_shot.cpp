// Writes a picture of the record page over a sample child's month, for reviewing its look:
// record_page_shot <file.png>, at the QT_SCALE_FACTOR of the environment (offscreen unless told otherwise).
#include "app/record_page.h"
#include "history/progress.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Three weeks of a child who practises most days and is sure of the small sums, not yet of the larger ones.
Progress sampleProgress() {
    // The sums arrive with their operands already set, for the loop below reads them. Sums above 8
    // are left as they come.
    Progress progress = emptyProgress();
    const QDate today(2024, 12, 19);
    // Counted in days from 1970-01-01, here 20076; a fixed date keeps the picture the same from
    // run to run.
    progress.today = QDate(1970, 1, 1).daysTo(today);
    for (SumProgress& sum : progress.sums) {
        const int32_t answer = sum.operand1 + sum.operand2;
        if (answer <= 4) {
            sum.shown = kShowingsRead;
            sum.firstTry = kShowingsRead;
        } else if (answer <= 6) {
            sum.shown = 3 + (sum.operand1 % 3);
            sum.firstTry = sum.shown - ((sum.operand1 + answer) % 3 == 0 ? 1 : 0);
            sum.missedLast = sum.operand2 == 3;
            // A sum missed last needs at least one miss on its count. For 2 + 3, shown and
            // firstTry both come to 5, so firstTry drops to 4.
            if (sum.missedLast && sum.firstTry == sum.shown) {
                sum.firstTry -= 1;
            }
        } else if (answer <= 8) {
            sum.shown = sum.operand1 % 4 == 1 ? 0 : 2;
            sum.firstTry = sum.operand2 % 2 == 0 ? 2 : 1;
            sum.missedLast = sum.operand2 % 3 == 2 && sum.firstTry < sum.shown;
        }
        if (sum.firstTry < sum.shown) {
            sum.lastMissed = sum.operand1 * 10 + sum.operand2;
        }
    }
    const int32_t drills[kDaysShown] = {0, 1, 0, 0, 2, 1, 0, 1, 3, 0, 0, 1, 2, 1, 0,
                                        0, 1, 1, 0, 2, 1, 0, 0, 1, 2, 0, 1, 1, 0, 2};
    for (int day = 0; day < kDaysShown; ++day) {
        DayProgress& shown = progress.days[static_cast<std::size_t>(day)];
        shown.drills = drills[day];
        shown.problemsDone = drills[day] * 10;
        // The share rises with the day: day 29 has 20 problems, of which 18 less 2 gives 16.
        shown.firstTry = shown.problemsDone * (6 + day / 8) / 10 - (day % 3);
        shown.finishedDrill = drills[day] > 0 && day % 5 != 2;
        // A day without drills can go below zero, as day 2 does with -2.
        shown.firstTry = std::max(0, shown.firstTry);
    }
    // Takes the hour in UTC; with the offset of 540 minutes below, hour 1 is ten in the morning
    // locally.
    const auto started = [](int month, int day, int hour) {
        return QDateTime(QDate(2024, month, day), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch();
    };
    progress.bests = {
        PersonalBest{.size = 10, .seconds = 42, .startedUtc = started(12, 17, 1), .utcOffsetMinutes = 540},
        PersonalBest{.size = 20, .seconds = 95, .startedUtc = started(12, 9, 9), .utcOffsetMinutes = 540}};
    return progress;
}

} // namespace

int main(int argc, char* argv[]) {
    // The final 0 keeps a platform that is already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_page_shot <file.png>\n");
        return 2;
    }
    QWidget window;
    window.resize(890, 696);
    // The window owns the page and deletes it.
    auto* page = new RecordPage(&window);
    page->showProgress(sampleProgress());
    window.show();
    page->focusFirstControl();
    // Handles the events pending from showing and focusing before the page is grabbed.
    QApplication::processEvents();
    if (!page->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "record_page_shot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
