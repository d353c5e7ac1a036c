// The results screen: the board of counts and time, the missed sums, and once more.
#include "app/results_screen.h"

#include <QLabel>
#include <QPushButton>

// Joins the board of numbers and the missed sums into one region, and hands the caller the words
// to be spoken. show() hides the new-best label, so showNewBest() has to come after it. A click on
// the button goes out as onceMoreRequested().
ResultsScreen::ResultsScreen(const ResultsParts& parts, QObject* parent)
    : QObject(parent), parts_(parts), board_(parts.counts, parts.time),
      missedSums_(parts.missedSums, parts.onceMoreButton) {
    setObjectName(QStringLiteral("resultsScreen"));
    board_.nameForAccessibility();
    connect(parts_.onceMoreButton, &QPushButton::clicked, this, &ResultsScreen::onceMoreRequested);
}

QString ResultsScreen::show(const Results& results, const std::vector<SumToPractise>& sums) const {
    parts_.newBest->hide();
    const QString missed = missedSums_.show(sums, results);
    const QString counts = board_.showCounts(results);
    // With no missed text the separator is left out too, so the spoken line does not end in a
    // comma.
    return missed.isEmpty() ? counts : counts + QStringLiteral("、") + missed;
}

QString ResultsScreen::showTime(const ElapsedTime& time) const {
    return board_.showTime(time);
}

QString ResultsScreen::showNewBest() const {
    parts_.newBest->show();
    return parts_.newBest->text();
}

void ResultsScreen::hide() const {
    board_.hide();
    missedSums_.hide();
    parts_.newBest->hide();
}

bool ResultsScreen::onceMoreHasFocus() const {
    return parts_.onceMoreButton->hasFocus();
}
