// A child's progress: the rules on plain records (a sum's state, the weakest sums, the best times, local
// days), then the same read back from real files with the drills that made them.
#include "history/history_store.h"
#include "history/progress.h"

#include "history_fixture.h"

#include <set>

namespace {

// One answered problem: its sum and the wrong answers before the right one (-1: never answered).
struct Try {
    int32_t a, b, wrong;
};

// A deck drill of exactly these problems, started at `startedUtc` (Japan's offset), all answered.
DrillRecord drillOfTries(int64_t startedUtc, const std::vector<Try>& tries, int32_t size = 10) {
    DrillRecord drill;
    drill.startedUtc = startedUtc;
    drill.endedUtc = startedUtc + 60;
    drill.utcOffsetMinutes = 540;
    // The size grows to fit the tries but never shrinks to them: two tries with size 20 make a
    // drill stopped early, while 100 tries with the default 10 make one of 100.
    drill.size = std::max(size, static_cast<int32_t>(tries.size()));
    drill.shownSeconds = 60;
    for (const Try& t : tries) {
        // A `wrong` of -1 gives no first try, no wrong answers and no time, and the problem is not
        // counted as done. So {3, 4, -1} adds an answer record but leaves all three totals
        // unchanged.
        AnswerRecord answer{t.a, t.b, t.wrong == 0, std::max(t.wrong, 0), std::nullopt};
        if (t.wrong >= 0) {
            answer.secondsToRight = 2.0;
            ++drill.problemsDone;
        }
        drill.firstTry += answer.firstTry ? 1 : 0;
        drill.wrongAnswers += answer.wrongAnswers;
        drill.answers.push_back(answer);
    }
    return drill;
}

SumProgress sumWith(int32_t a, int32_t b, int32_t shown, int32_t firstTry, bool missedLast = false,
                    std::optional<int64_t> lastMissed = std::nullopt) {
    return {a, b, shown, firstTry, missedLast, lastMissed};
}

// Row a holds 10 - a sums, which makes 10 + 9 + ... + 1 = 55 in all. 0 + 9 is number 9, 1 + 0 is
// number 10, and 3 + 4 is 10 + 9 + 8 + 4 = 31. The set proves that no two sums share a number,
// which matters because the number is the sum's place in Progress::sums.
TEST(SumIndex, NumbersEachSumOnceInRowOrder) {
    std::set<int32_t> seen;
    int32_t expected = 0;
    for (int32_t a = 0; a <= 9; ++a) {
        for (int32_t b = 0; a + b <= 9; ++b) {
            EXPECT_EQ(sumIndex(a, b), expected++) << a << "+" << b;
            seen.insert(sumIndex(a, b));
        }
    }
    EXPECT_EQ(seen.size(), size_t{kSumCount});
    EXPECT_EQ(sumIndex(9, 0), kSumCount - 1);
    const Progress empty = emptyProgress();
    EXPECT_EQ(empty.sums[static_cast<size_t>(sumIndex(3, 4))], sumWith(3, 4, 0, 0));
}

// One showing is enough for Mastered if it was right at the first try. Four right out of five is
// Shaky or MissedLast depending on whether the miss was the latest showing, so the rate alone does
// not decide the state.
TEST(Mastery, ComesFromTheLatestShowings) {
    const struct {
        SumProgress sum;
        Mastery mastery;
    } cases[] = {
        {sumWith(3, 4, 0, 0), Mastery::NeverShown},
        {sumWith(3, 4, 1, 1), Mastery::Mastered},
        {sumWith(3, 4, 5, 5), Mastery::Mastered},
        {sumWith(3, 4, 5, 4, false, 7), Mastery::Shaky},
        {sumWith(3, 4, 5, 4, true, 9), Mastery::MissedLast},
        {sumWith(3, 4, 1, 0, true, 9), Mastery::MissedLast},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(masteryOf(c.sum), c.mastery) << c.sum.shown << " shown, " << c.sum.firstTry << " first";
    }
}

TEST(WeakestSums, LowestRateFirstThenTheLatestMissAndNoMoreThanTen) {
    Progress progress = emptyProgress();
    const auto set = [&](int32_t a, int32_t b, int32_t shown, int32_t firstTry, int64_t lastMissed) {
        // The time of the miss is dropped when every showing was right, so a sum without misses
        // carries no date that could affect the order.
        progress.sums[static_cast<size_t>(sumIndex(a, b))] = sumWith(
            a, b, shown, firstTry, false, firstTry < shown ? std::optional(lastMissed) : std::nullopt);
    };
    set(1, 1, 5, 5, 0);  // mastered: not weak
    set(2, 2, 5, 4, 10); // 80 %
    set(3, 3, 2, 1, 20); // 50 %
    set(4, 4, 4, 2, 30); // 50 %, missed later than 3 + 3
    set(5, 4, 1, 0, 5);  // 0 %
    // The rates are 0/1, 2/4, 1/2 and 4/5. 5 + 4 leads although its miss is the oldest, so the
    // date only settles equal rates, here 4 + 4 (30) before 3 + 3 (20).
    const std::vector<SumProgress> weak = weakestSums(progress);
    std::vector<std::pair<int32_t, int32_t>> order;
    for (const SumProgress& sum : weak) {
        order.emplace_back(sum.operand1, sum.operand2);
    }
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{5, 4}, {4, 4}, {3, 3}, {2, 2}}));

    // Ten more sums at 1/3 make fourteen weak ones, more than the list may hold.
    for (int32_t b = 0; b <= 9; ++b) {
        set(0, b, 3, 1, b);
    }
    EXPECT_EQ(weakestSums(progress).size(), size_t{kWeakDrillSums});
    EXPECT_EQ(weakestSums(progress).front().operand1, 5) << "0 % still comes first";
    EXPECT_TRUE(weakestSums(emptyProgress()).empty()) << "sums never shown are not weak";
}

// recordIfBest changes the progress it is given, and all the cases share one, so their order
// matters. The faster drill comes last because it replaces the 50 seconds that the earlier cases
// are measured against.
TEST(PersonalBests, OnlyACleanFinishedDeckDrillBeatsTheBest) {
    Progress progress = emptyProgress();
    const auto clean = [](int32_t size, int32_t seconds) {
        DrillRecord drill =
            drillOfTries(1'800'000'000, std::vector<Try>(static_cast<size_t>(size), {1, 2, 0}));
        drill.shownSeconds = seconds;
        return drill;
    };
    EXPECT_TRUE(recordIfBest(progress, clean(10, 50))) << "the first of its size";
    EXPECT_EQ(bestOf(progress, 10)->seconds, 50);
    // At 30 seconds this drill, the stopped one and the repeated one would all beat 50, so only
    // the miss, the early stop or the kind can be what rejects them. The totals are changed along
    // with the answer to keep the record consistent.
    DrillRecord missed = clean(10, 30);
    missed.answers[3].firstTry = false;
    missed.answers[3].wrongAnswers = 1;
    missed.firstTry = 9;
    missed.wrongAnswers = 1;
    DrillRecord stopped = clean(10, 30);
    stopped.problemsDone = 9;
    stopped.firstTry = 9;
    DrillRecord onceMore = clean(10, 30);
    onceMore.kind = DrillKind::OnceMore;
    const struct {
        const char* what;
        DrillRecord drill;
        bool best;
        int32_t bestAfter;
    } cases[] = {
        {"slower", clean(10, 51), false, 50}, {"as fast", clean(10, 50), false, 50},
        {"a miss", missed, false, 50},        {"stopped early", stopped, false, 50},
        {"once more", onceMore, false, 50},   {"faster", clean(10, 49), true, 49},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(recordIfBest(progress, c.drill), c.best) << c.what;
        EXPECT_EQ(bestOf(progress, 10)->seconds, c.bestAfter) << c.what;
    }
    EXPECT_FALSE(bestOf(progress, 20));
    // There is no earlier time for size 7 to lose against, so it is the size itself that is
    // refused.
    EXPECT_FALSE(recordIfBest(progress, clean(7, 5))) << "no size of the deck's";
    // 100 is recorded before 20 on purpose: if bests were simply appended, index 1 would hold 100.
    EXPECT_TRUE(recordIfBest(progress, clean(100, 900)));
    EXPECT_TRUE(recordIfBest(progress, clean(20, 90)));
    ASSERT_EQ(progress.bests.size(), size_t{3});
    EXPECT_EQ(progress.bests[1].size, 20) << "kept in the order of the sizes";
}

// The offset is in minutes and is added before dividing into days: 54000 + 540 * 60 = 86400, which
// is day 1. Days before 1970 must round down: 3600 - 7200 = -3600 belongs to day -1, where plain
// integer division would give 0.
TEST(LocalDay, CountsFromLocalMidnight) {
    const struct {
        int64_t utc;
        int32_t offset;
        int64_t day;
    } cases[] = {
        {0, 0, 0},
        {86399, 0, 0},
        {86400, 0, 1},
        {86400 - 9 * 3600, 540, 1}, // midnight in Japan
        {86400 - 9 * 3600 - 1, 540, 0},
        {3600, -120, -1}, // the evening before, two hours west
        {-1, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localDay(c.utc, c.offset), c.day) << c.utc << " at " << c.offset;
    }
}

// Tests save drills through a real store and read the progress computed from them, always at
// Japan's offset. The store is opened by the first save and kept for the rest of the test.
class StoredProgress : public ScratchFolder {
  protected:
    void save(const DrillRecord& drill) {
        std::string problem;
        if (!store_) {
            store_ = HistoryStore::open(file_, problem);
            // A fatal assertion in a helper returns from the helper only; the calling test goes
            // on, and read() copes with a store that never opened.
            ASSERT_TRUE(store_) << problem;
        }
        ASSERT_TRUE(store_->save(drill, problem)) << problem;
    }
    Progress read(int64_t now) { return store_ ? store_->progress(now, 540) : Progress{}; }
    // The reference points into the progress passed in, so that object must outlive it.
    const SumProgress& sum(const Progress& progress, int32_t a, int32_t b) {
        return progress.sums[static_cast<size_t>(sumIndex(a, b))];
    }

    std::unique_ptr<HistoryStore> store_;
};

// Midnight of a day in Japan, and a day's seconds.
constexpr int64_t kMidnight = 20834 * 86400 - 9 * 3600;
constexpr int64_t kDay = 86400;

// Newest first, the answered showings of 3 + 4 are one right in the third drill, three right in
// the second, then one right and the miss in the first. The miss is the sixth and falls out of the
// five that count. The unanswered showing must not take one of those places, or the sum would not
// be Mastered.
TEST_F(StoredProgress, ASumIsReadFromItsLatestFiveAnsweredShowings) {
    // 3 + 4: missed in the first drill, then right six times over two drills; an unanswered 3 + 4 last.
    save(drillOfTries(kMidnight + 100, {{3, 4, 2}, {3, 4, 0}, {2, 2, 0}}));
    save(drillOfTries(kMidnight + 200, {{3, 4, 0}, {3, 4, 0}, {2, 2, 1}, {3, 4, 0}}));
    save(drillOfTries(kMidnight + 300, {{3, 4, 0}, {0, 9, 0}, {3, 4, -1}}));
    const Progress progress = read(kMidnight + 400);
    EXPECT_EQ(masteryOf(sum(progress, 3, 4)), Mastery::Mastered) << "the miss is six showings back";
    EXPECT_EQ(sum(progress, 3, 4).shown, 5);
    EXPECT_EQ(masteryOf(sum(progress, 2, 2)), Mastery::MissedLast);
    EXPECT_EQ(sum(progress, 2, 2).shown, 2);
    EXPECT_EQ(sum(progress, 2, 2).firstTry, 1);
    EXPECT_EQ(masteryOf(sum(progress, 0, 9)), Mastery::Mastered);
    // 0 + 9 and 9 + 0 are separate sums; practising one says nothing of the other.
    EXPECT_EQ(masteryOf(sum(progress, 9, 0)), Mastery::NeverShown);

    save(drillOfTries(kMidnight + 500, {{2, 2, 0}}));
    const Progress later = read(kMidnight + 600);
    // The newest showing is right but the miss is still among the latest five, so 2 + 2 moves from
    // MissedLast to Shaky at two out of three.
    EXPECT_EQ(masteryOf(sum(later, 2, 2)), Mastery::Shaky);
    // The weakest: 2 + 2 only, the others being right every time.
    ASSERT_EQ(weakestSums(later).size(), size_t{1});
    EXPECT_EQ(weakestSums(later)[0], sum(later, 2, 2));
}

// Both sums are right once in two showings, so only the date of the miss can separate them: 1 + 1
// was missed in the first drill, 1 + 2 in the second.
TEST_F(StoredProgress, TiesOfTheWeakestGoToTheLatestMissAcrossDrills) {
    save(drillOfTries(kMidnight + 100, {{1, 1, 1}, {1, 2, 0}}));
    save(drillOfTries(kMidnight + 200, {{1, 2, 1}, {1, 1, 0}}));
    const std::vector<SumProgress> weak = weakestSums(read(kMidnight + 300));
    ASSERT_EQ(weak.size(), size_t{2});
    EXPECT_EQ(weak[0].operand2, 2) << "1 + 2 was missed later";
    EXPECT_EQ(weak[1].operand2, 1);
}

TEST_F(StoredProgress, TheDaysCountDrillsWithAnAnswerByTheirLocalDay) {
    // Today (day 29) two drills, one done to its end; yesterday one stopped early; 30 days ago one, outside;
    // and one stopped before any answer today.
    save(drillOfTries(kMidnight + 10, std::vector<Try>(10, {1, 1, 0})));
    save(drillOfTries(kMidnight + 20, {{1, 1, 1}, {2, 1, 0}}, 20));
    save(drillOfTries(kMidnight - kDay + 30, {{1, 1, 0}}, 10));
    save(drillOfTries(kMidnight - 30 * kDay + 40, std::vector<Try>(10, {1, 1, 0})));
    save(drillOfTries(kMidnight + 50, {{1, 1, -1}}, 10));
    // This is the last second of the day, so the later read one second on crosses local midnight
    // and moves every drill back one place.
    const Progress progress = read(kMidnight + kDay - 1);
    EXPECT_EQ(progress.today, localDay(kMidnight, 540));
    // Today's two drills give 10 + 2 = 12 answers and 10 + 1 = 11 first tries, and the flag is set
    // because the first one was finished. The drill without an answer would have made the count 3.
    EXPECT_EQ(progress.days[kDaysShown - 1], (DayProgress{2, 12, 11, true}));
    EXPECT_EQ(progress.days[kDaysShown - 2], (DayProgress{1, 1, 1, false}));
    for (size_t day = 0; day < kDaysShown - 2; ++day) {
        EXPECT_EQ(progress.days[day], DayProgress{}) << "day " << day;
    }
    // A minute later it is tomorrow: today's drills are yesterday's.
    EXPECT_EQ(read(kMidnight + kDay).days[kDaysShown - 2].drills, 2);
}

// The slower drill is saved first but starts a day later, so neither the last saved nor the latest
// started can pass for the best by accident. The 5 second drill is the quickest of all, yet it has
// a miss and only one of its ten problems done.
TEST_F(StoredProgress, BestsAreTheFastestCleanDrillsWithTheirDate) {
    DrillRecord fast = drillOfTries(kMidnight + 100, std::vector<Try>(10, {4, 5, 0}));
    fast.shownSeconds = 40;
    DrillRecord slow = fast;
    slow.startedUtc += kDay;
    slow.shownSeconds = 55;
    DrillRecord missed = drillOfTries(kMidnight + 300, {{4, 5, 1}}, 10);
    missed.shownSeconds = 5;
    save(slow);
    save(fast);
    save(missed);
    const Progress progress = read(kMidnight + 2 * kDay);
    ASSERT_EQ(progress.bests.size(), size_t{1});
    EXPECT_EQ(progress.bests[0], (PersonalBest{10, 40, kMidnight + 100, 540}));
    EXPECT_EQ(store_->best(10), progress.bests[0]) << "one size's best, as the keeper asks it";
    EXPECT_FALSE(store_->best(20));
}

TEST_F(StoredProgress, ImpossibleRowsAreNotTrusted) {
    save(drillOfTries(kMidnight + 100, {{3, 4, 0}}));
    RawConnection raw(file_);
    // The schema's checks would otherwise reject these inserts; the setting applies to this
    // connection only.
    raw.exec("PRAGMA ignore_check_constraints = ON");
    // A drill of a size of 0, whose answers and day must not count; and an impossible answer of drill 1.
    raw.exec("INSERT INTO drills VALUES (5, " + std::to_string(kMidnight + 200) + ", " +
             std::to_string(kMidnight + 300) + ", 540, 'deck', 0, 0, 0, 0, 0)");
    // This is the newest 3 + 4 and a miss, so trusting it would turn the sum into MissedLast with
    // two showings.
    raw.exec("INSERT INTO answers VALUES (5, 1, 3, 4, 0, 2, 1.5)");
    // 5 + 5 exceeds 9 and has no place among the numbered sums.
    raw.exec("INSERT INTO answers VALUES (1, 2, 5, 5, 0, 1, 1.5)");
    raw.exec("INSERT INTO answers VALUES (1, 3, 3, 4, 0, -2, 1.5)");
    const Progress progress = read(kMidnight + 400);
    EXPECT_EQ(masteryOf(sum(progress, 3, 4)), Mastery::Mastered);
    EXPECT_EQ(sum(progress, 3, 4).shown, 1);
    EXPECT_EQ(progress.days[kDaysShown - 1].drills, 1);
}

TEST_F(StoredProgress, AnEmptyHistoryIsAnEmptyRecord) {
    // A drill without problems is still saved, so the progress is read from a real file and not
    // from the default that read() returns without a store.
    save(drillOfTries(kMidnight - 40 * kDay, {}));
    const Progress progress = read(kMidnight);
    Progress expected = emptyProgress();
    // The current day depends on the time of reading, so it is copied and everything else is
    // compared.
    expected.today = progress.today;
    EXPECT_EQ(progress, expected);
}

} // namespace
