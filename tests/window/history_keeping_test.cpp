// The window keeps each drill that ends, as a parent's tools read it back from the file: its kind, size and
// counts, and every problem it showed with how it went.
#include "window_fixture.h"

#include "app/history_keeper.h"
#include "history/history_store.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>

namespace {

class HistoryKeepingTest : public KeepingFormTest {
  protected:
    // What the file holds once the program has ended: the window gone, and the keeper with it, which writes
    // what it was handed before it goes.
    std::vector<DrillRecord> keptDrills() {
        form.reset();
        keeper.reset();
        history = nullptr;
        std::string problem;
        const std::unique_ptr<HistoryStore> store = HistoryStore::open(historyFile(), problem);
        EXPECT_NE(store, nullptr) << problem;
        return store != nullptr ? store->drills() : std::vector<DrillRecord>{};
    }
    void answerOnScreen() { type(std::to_string(state().ProblemTable[state().CurrentNo].Answer).c_str()); }
};

TEST_F(HistoryKeepingTest, EachDrillThatEndsIsKeptOnceWithEveryProblemItShowed) {
    chooseSum(1, 3, 4);
    chooseSum(2, 2, 2);
    chooseSum(3, 5, 1);
    const int64_t before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    startDrill(0);
    type("7"); // right at once
    runPause();
    tick(20);
    type("5c4"); // one wrong answer, then right two seconds after it showed
    runPause();
    type("9"); // wrong, and the drill is stopped
    form->BitBtn2Click();
    tick();
    form->BitBtn2Click(); // the stop button on the results shows them again: no second drill

    // Once more: the two sums missed, answered to the end.
    control<QPushButton>(*form, "onceMoreButton")->click();
    ASSERT_EQ(state().DrillSize, 2);
    answerOnScreen();
    runPause();
    answerOnScreen();
    ASSERT_EQ(state().DrillMode, ModeEnded) << "the last answer ends the drill";

    const std::vector<DrillRecord> drills = keptDrills();
    ASSERT_EQ(drills.size(), 2U);
    const DrillRecord& stopped = drills[0];
    EXPECT_EQ(stopped.kind, DrillKind::Deck);
    EXPECT_EQ(stopped.size, 10);
    EXPECT_EQ(stopped.problemsDone, 3);
    EXPECT_EQ(stopped.firstTry, 1);
    EXPECT_EQ(stopped.wrongAnswers, 2);
    EXPECT_GE(stopped.startedUtc, before);
    EXPECT_GE(stopped.endedUtc, stopped.startedUtc);
    ASSERT_EQ(stopped.answers.size(), 3U);
    EXPECT_EQ(stopped.answers[0], (AnswerRecord{3, 4, true, 0, 0.0}));
    EXPECT_EQ(stopped.answers[1], (AnswerRecord{2, 2, false, 1, 2.0}));
    EXPECT_EQ(stopped.answers[2], (AnswerRecord{5, 1, false, 1, std::nullopt})) << "never answered";

    const DrillRecord& onceMore = drills[1];
    EXPECT_EQ(onceMore.kind, DrillKind::OnceMore);
    EXPECT_EQ(onceMore.size, 2);
    EXPECT_EQ(onceMore.problemsDone, 2);
    EXPECT_EQ(onceMore.firstTry, 2);
    ASSERT_EQ(onceMore.answers.size(), 2U);
    for (const AnswerRecord& answer : onceMore.answers) {
        EXPECT_TRUE(answer.operand1 + answer.operand2 == 4 || answer.operand1 + answer.operand2 == 6);
        EXPECT_TRUE(answer.firstTry);
    }
}

// A stop on the opening screen ends no drill, and nothing is kept.
TEST_F(HistoryKeepingTest, AStopBeforeAnyDrillKeepsNothing) {
    form->BitBtn2Click();
    tick();
    EXPECT_TRUE(keptDrills().empty());
}

} // namespace
