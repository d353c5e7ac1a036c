// Drawing the days: the chart in logical pixels on whole-pixel edges, so that its bars and axes stay sharp at
// every whole device pixel ratio, and the stamps; and both put in words for screen readers.
#include "app/days_chart.h"

#include "app/window_fonts.h"
#include "platform/colors.h"
#include "platform/full_width_digits.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// Paints two widgets from one array of day records, oldest first with today last. On either
// widget, showDays() stores what the drawing needs, renews the words screen readers get and asks
// for a repaint, and paintEvent() then draws from that stored state alone. The chart's bars, rate
// dots and dates all take their places from plotArea() and daySlot(), so they stay lined up at any
// widget size. Both constructors call showDays() with empty days, so each widget has sound
// contents and words before real data comes.
constexpr QColor kBar = clWhite;
constexpr QColor kRate = clYellow;
// The rate's line and dots wear a dark edge, which keeps them apart from a white bar they cross.
constexpr QColor kRateEdge{0, 64, 0};
constexpr QColor kGridLine{64, 160, 64};
constexpr QColor kPetal{230, 40, 90};

// The margins, in logical pixels, that plotArea() leaves around the plot: the title and legend
// above, a scale on each side, the dates below.
constexpr int kTitleHeight = 26;
constexpr int kLeftScaleWidth = 44;
constexpr int kRightScaleWidth = 44;
constexpr int kDateHeight = 22;
constexpr int kBarGap = 4;

QDate dateOf(int64_t day) {
    return QDate(1970, 1, 1).addDays(day);
}

// Gives no value for a day without problems, which also keeps the division from zero: such a day
// gets no dot, whereas a day with every first try wrong gets one at 0 %. The division drops the
// fraction, so 2 of 3 gives 66.
std::optional<int32_t> ratePercent(const DayProgress& day) {
    if (day.problemsDone <= 0) {
        return std::nullopt;
    }
    return day.firstTry * 100 / day.problemsDone;
}

// The day of the week as a five-year-old reads it on a calendar.
QString weekdayName(int64_t day) {
    // Qt numbers the days of the week from 1 for Monday to 7 for Sunday, hence the list's order
    // and the 1 taken off. Day 0, a Thursday, picks the fourth name.
    static const char* const names[] = {"げつ", "か", "すい", "もく", "きん", "ど", "にち"};
    return QString::fromUtf8(names[dateOf(day).dayOfWeek() - 1]);
}

// The chart in words: on how many days and how often the child practised, how well, and today.
QString describe(const Days& days) {
    int32_t daysPractised = 0, drills = 0, problems = 0, firstTry = 0;
    for (const DayProgress& day : days) {
        daysPractised += day.drills > 0 ? 1 : 0;
        drills += day.drills;
        problems += day.problemsDone;
        firstTry += day.firstTry;
    }
    if (drills == 0) {
        return fullWidthDigits(QStringLiteral("この30日間は まだ 練習していません。"));
    }
    QString words =
        QStringLiteral("この30日間に 練習した日は %1日、練習は 全部で %2回。").arg(daysPractised).arg(drills);
    // Drills may have been run without a single problem done, and then there is no rate to tell.
    // The average is taken over all problems together, not over the days' rates: 1 of 1 on one day
    // and 0 of 9 on another give 10 %, not 50 %.
    if (problems > 0) {
        words += QStringLiteral("1回目で正解した割合は 平均 %1%。").arg(firstTry * 100 / problems);
    }
    const DayProgress& today = days.back();
    if (today.drills == 0) {
        words += QStringLiteral("今日は まだ 練習していません。");
    } else {
        words += QStringLiteral("今日は %1回").arg(today.drills);
        if (const auto rate = ratePercent(today)) {
            words += QStringLiteral("、%1%").arg(*rate);
        }
        words += QStringLiteral("。");
    }
    return fullWidthDigits(words);
}

} // namespace

QString dayDate(int64_t day) {
    const QDate date = dateOf(day);
    return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
}

DaysChart::DaysChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("daysChart"));
    setAccessibleName(QStringLiteral("この30日間の練習"));
    showDays({}, 0);
}

void DaysChart::showDays(const Days& days, int64_t today) {
    days_ = days;
    today_ = today;
    setAccessibleDescription(describe(days));
    update();
}

// The corners given to QRect are inclusive, hence the 1 taken off at the right and bottom. The 10
// pixels under the title make room for the upper half of the top mark's label, which is centred on
// the plot's first row. A widget of 800 by 300 gets a plot from 44 to 755 across and from 36 to
// 277 down.
QRect DaysChart::plotArea() const {
    return QRect(QPoint(kLeftScaleWidth, kTitleHeight + 10),
                 QPoint(width() - kRightScaleWidth - 1, height() - kDateHeight - 1));
}

// Both edges are computed from the whole width, so the slots meet without gaps and rounding never
// adds up along the chart. In a plot 712 wide that starts at 44, with 30 days, day 0 is 23 pixels
// wide and day 1, from 67 up to 91, is 24.
QRect DaysChart::daySlot(int day) const {
    const QRect plot = plotArea();
    const int left = plot.left() + day * plot.width() / kDaysShown;
    const int right = plot.left() + (day + 1) * plot.width() / kDaysShown;
    return QRect(left, plot.top(), right - left, plot.height());
}

// The lower limit of 2 keeps paintEvent() from dividing by zero when no day has a drill. A busiest
// day of 5 drills gives a top of 6, and one of 4 stays at 4.
int32_t DaysChart::scaleTop() const {
    const int32_t most = std::ranges::max(days_, {}, &DayProgress::drills).drills;
    // An even top, so that its half is a whole number of drills too.
    return std::max(2, most + most % 2);
}

void DaysChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), clGreen);
    const QRect plot = plotArea();
    const int base = plot.bottom();
    const int32_t top = scaleTop();
    // Scales a value to pixels above the base line, rounded to the nearest by adding half of the
    // divisor. A full value rises by the height less 1, which lands exactly on the plot's first
    // row. In a plot 242 high, a rate of 50 out of 100 rises 121 pixels.
    const auto heightOf = [&](int64_t value, int64_t full) {
        return static_cast<int>((value * (plot.height() - 1) + full / 2) / full);
    };

    painter.setPen(clWhite);
    painter.setFont(windowFont(15, true));
    painter.drawText(QRect(0, 0, width() / 2, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     accessibleName());
    // The legend: a bar and a dot, each with the scale it is read against.
    painter.setFont(windowFont(12));
    const int legendTop = (kTitleHeight - 12) / 2;
    const QString barWords = QStringLiteral("練習した回数（左の目もり）");
    const QString rateWords = QStringLiteral("1回目で正解した割合（右の目もり）");
    const QFontMetrics metrics(painter.font());
    // The legend is laid out from right to left, since the width of its words depends on the font:
    // x starts where the rate's words must begin to end at the right scale, then moves left for
    // the dot, the bar's words and the bar.
    int x = width() - kRightScaleWidth - metrics.horizontalAdvance(rateWords);
    painter.drawText(QPoint(x, legendTop + metrics.ascent()), rateWords);
    x -= 20;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRateEdge, 2));
    painter.setBrush(kRate);
    painter.drawEllipse(QPointF(x + 7, legendTop + 6), 5, 5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    x -= 28 + metrics.horizontalAdvance(barWords);
    painter.setPen(clWhite);
    painter.drawText(QPoint(x, legendTop + metrics.ascent()), barWords);
    painter.fillRect(QRect(x - 18, legendTop, 12, 12), kBar);

    // The scales: drills on the left, the rate on the right, with a grid line at each mark.
    for (int mark = 0; mark <= 2; ++mark) {
        // The marks stand at nothing, half and full height, and one line serves both scales: with
        // a top of 6, the middle line reads 3 drills on the left and 50 % on the right.
        const int y = base - heightOf(mark, 2);
        painter.fillRect(QRect(plot.left(), y, plot.width(), 1), mark == 0 ? clWhite : kGridLine);
        const QRect leftLabel(0, y - 10, kLeftScaleWidth - 6, 20);
        const QRect rightLabel(plot.right() + 6, y - 10, kRightScaleWidth - 6, 20);
        painter.setPen(clWhite);
        const int32_t drills = top * mark / 2;
        painter.drawText(leftLabel, Qt::AlignRight | Qt::AlignVCenter,
                         mark == 0 ? QStringLiteral("0") : QStringLiteral("%1回").arg(drills));
        painter.drawText(rightLabel, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1%").arg(mark * 50));
    }

    // A date under every seventh day back from today, which is named so.
    for (int day = kDaysShown - 1; day >= 0; day -= 7) {
        const QRect slot = daySlot(day);
        const QString label =
            day == kDaysShown - 1 ? QStringLiteral("今日") : dayDate(today_ - (kDaysShown - 1 - day));
        painter.drawText(QRect(slot.center().x() - 40, base + 4, 80, kDateHeight - 4),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }

    for (int day = 0; day < kDaysShown; ++day) {
        const int32_t drills = std::min(days_[static_cast<std::size_t>(day)].drills, top);
        const QRect slot = daySlot(day);
        // The bar ends one pixel above the base, so the white axis stays a line of its own, and a
        // day without drills has a height of 0 and draws nothing.
        const int barHeight = heightOf(drills, top);
        painter.fillRect(
            QRect(slot.left() + kBarGap, base - barHeight, slot.width() - 2 * kBarGap, barHeight), kBar);
    }

    // The rate of each day with problems, joined day to day.
    QPainterPath line;
    std::vector<QPointF> dots;
    std::optional<int> previousDay;
    for (int day = 0; day < kDaysShown; ++day) {
        const auto rate = ratePercent(days_[static_cast<std::size_t>(day)]);
        if (!rate) {
            continue;
        }
        // The half pixel puts the point in the middle of its pixel, so the smoothed line lies
        // evenly over the one-pixel grid line of the same value.
        const QPointF point(daySlot(day).center().x() + 0.5, base - heightOf(*rate, 100) + 0.5);
        // Only neighbouring days are joined. After a day without problems the path starts afresh,
        // so the line never suggests a rate for that day, and a day alone shows as a dot only.
        if (previousDay && *previousDay == day - 1) {
            line.lineTo(point);
        } else {
            line.moveTo(point);
        }
        previousDay = day;
        dots.push_back(point);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The yellow brush of the legend's dot is still set here, and drawPath() would fill the area
    // under the line with it.
    painter.setBrush(Qt::NoBrush);
    // The same path is drawn twice: the 2 pixel yellow line over the 5 pixel dark one leaves 1.5
    // pixels of edge on either side. The dots come last, to cover the line's joints.
    painter.setPen(QPen(kRateEdge, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    painter.setPen(QPen(kRate, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    painter.setPen(QPen(kRateEdge, 2));
    painter.setBrush(kRate);
    for (const QPointF& dot : dots) {
        painter.drawEllipse(dot, 5, 5);
    }
}

WeekStamps::WeekStamps(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("weekStamps"));
    showDays({}, 0);
}

void WeekStamps::showDays(const Days& days, int64_t today) {
    QStringList stamped;
    for (int day = 0; day < kDays; ++day) {
        // The stamps take the end of the array: with 30 days, stamp 0 is entry 23 and stamp 6 is
        // entry 29, today.
        const auto at = static_cast<std::size_t>(kDaysShown - kDays + day);
        stamped_[static_cast<std::size_t>(day)] = days[at].finishedDrill;
        names_[static_cast<std::size_t>(day)] =
            day == kDays - 1 ? QStringLiteral("きょう") : weekdayName(today - (kDays - 1 - day));
        if (days[at].finishedDrill) {
            stamped.append(names_[static_cast<std::size_t>(day)]);
        }
    }
    setAccessibleName(stamped.isEmpty()
                          ? QStringLiteral("スタンプ: まだ ない")
                          : fullWidthDigits(QStringLiteral("スタンプ %1こ: ").arg(stamped.size())) +
                                stamped.join(QStringLiteral("、")));
    update();
}

// Centres the circle in its seventh of the width: at 350 wide, each slot is 50 and the first
// circle starts at 8. With the name drawn below it, the widget needs a height of 58 to show
// everything.
QRect WeekStamps::stampCircle(int day) const {
    const int slot = width() / kDays;
    constexpr int diameter = 34;
    return QRect(day * slot + (slot - diameter) / 2, 1, diameter, diameter);
}

void WeekStamps::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(windowFont(14, true));
    for (int day = 0; day < kDays; ++day) {
        // Drawn one pixel inside its square, so that the 2 pixel outline of an empty stamp is not
        // cut off at the edges.
        const QRectF circle = QRectF(stampCircle(day)).adjusted(1, 1, -1, -1);
        if (stamped_[static_cast<std::size_t>(day)]) {
            // A flower on a round white stamp: five petals around a yellow heart.
            painter.setPen(Qt::NoPen);
            painter.setBrush(clWhite);
            painter.drawEllipse(circle);
            painter.setBrush(kPetal);
            const QPointF heart = circle.center();
            for (int petal = 0; petal < 5; ++petal) {
                // The y axis points down, so the angle of minus a quarter turn puts the first
                // petal at the top; the others follow 72 degrees apart. Petals reach 14 pixels
                // from the centre, inside the white circle's 16, and the heart covers the gap they
                // leave in the middle.
                const double angle = -std::numbers::pi / 2 + petal * 2 * std::numbers::pi / 5;
                painter.drawEllipse(heart + QPointF(std::cos(angle), std::sin(angle)) * 7.5, 6.5, 6.5);
            }
            painter.setBrush(clYellow);
            painter.drawEllipse(heart, 4.5, 4.5);
        } else {
            painter.setPen(QPen(clWhite, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle);
        }
        const bool today = day == kDays - 1;
        painter.setPen(today ? clYellow : clWhite);
        const QRect circleRect = stampCircle(day);
        painter.drawText(QRect(circleRect.center().x() - 30, circleRect.bottom() + 4, 60, 20),
                         Qt::AlignCenter, names_[static_cast<std::size_t>(day)]);
    }
}
