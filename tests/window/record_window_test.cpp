// The record of the drills kept, as the window offers it: its button on the start screen, the page over the
// drill screen and back, a drill of the weakest sums from it, "しんきろく!" on the results of a best time,
// and no button where no history is kept or its file cannot be used.
#include "window_fixture.h"

#include "app/history_keeper.h"
#include "app/record_page.h"
#include "history/history_store.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <set>

namespace {

// How often the widget it watches was shown.
class ShowCount : public QObject {
  public:
    int shown = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shown += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

class RecordWindowTest : public KeepingFormTest {
  protected:
    QPushButton* recordButton() const { return control<QPushButton>(*form, "recordButton"); }
    RecordPage* page() const { return form->findChild<RecordPage*>(); }
    bool pageShown() const { return page() != nullptr && !page()->isHidden(); }
    // Lets the history's thread answer, for five seconds at most.
    bool waitFor(const std::function<bool()>& condition) const {
        const QDeadlineTimer deadline(5000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return condition();
    }
    bool openRecord() {
        recordButton()->click();
        return waitFor([this] { return pageShown(); });
    }
    QPushButton* pageButton(const char* text) const {
        for (QPushButton* button : page()->findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8(text)) {
                return button;
            }
        }
        ADD_FAILURE() << "the page has no button " << text;
        return nullptr;
    }
    // The window's controls shown on the drill screen.
    std::set<QWidget*> shownControls() const {
        std::set<QWidget*> shown;
        for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isHidden() && control != page()) {
                shown.insert(control);
            }
        }
        return shown;
    }
    // A stopped 10-problem drill: 3 + 4 right at once, 2 + 2 wrong then right, 5 + 1 wrong when stopped.
    void drillWithMisses() {
        chooseSum(1, 3, 4);
        chooseSum(2, 2, 2);
        chooseSum(3, 5, 1);
        startDrill(0);
        type("7");
        runPause();
        type("5c4");
        runPause();
        type("9");
        form->BitBtn2Click();
        tick();
    }
    // A 10-problem drill answered to its end at the first try, its time `seconds`.
    void cleanDrill(int seconds) {
        startDrill(0);
        for (int tenth = 0; tenth < seconds * 10; ++tenth) {
            form->Timer2Timer();
        }
        answerUpTo(10);
        type(std::to_string(state().ProblemTable[state().CurrentNo].Answer).c_str());
        ASSERT_EQ(state().DrillMode, ModeEnded);
        tick();
        runPause();
    }
};

TEST_F(RecordWindowTest, TheButtonIsOnTheStartScreenAfterTheStartButtonButNotDuringADrill) {
    EXPECT_TRUE(waitFor([this] { return !recordButton()->isHidden(); })) << "in the frame after the first";
    EXPECT_EQ(recordButton()->text(), QStringLiteral("きろく"));
    EXPECT_EQ(control<QPushButton>(*form, "BitBtn1")->nextInFocusChain(), recordButton());
    startDrill(0);
    EXPECT_TRUE(recordButton()->isHidden());
    form->BitBtn2Click();
    EXPECT_FALSE(recordButton()->isHidden()) << "back on the results";
}

TEST_F(RecordWindowTest, ThePageCoversTheDrillScreenAndBackBringsItBackAsItWas) {
    drillWithMisses();
    const std::set<QWidget*> before = shownControls();
    QWidget* focused = control<QPushButton>(*form, "onceMoreButton");
    focused->setFocus();
    ASSERT_TRUE(openRecord());
    EXPECT_TRUE(shownControls().empty()) << "nothing of the drill screen stays beneath the page";
    EXPECT_TRUE(page()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(page()->offersWeakDrill());

    // Keys meant for the drill do nothing on the page.
    const int32_t shownBefore = state().CurrentNo;
    type("7R");
    EXPECT_NE(state().DrillMode, ModeRunning);
    EXPECT_EQ(state().CurrentNo, shownBefore);

    pageButton("もどる")->click();
    EXPECT_FALSE(pageShown());
    EXPECT_EQ(shownControls(), before);
    EXPECT_EQ(QApplication::focusWidget(), focused);

    ASSERT_TRUE(openRecord()) << "it opens again";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(pageShown()) << "Esc goes back";
    EXPECT_EQ(shownControls(), before);
}

// What the page shows is what the drills did, read back from the file: the map through the accessibility
// interfaces a screen reader uses.
TEST_F(RecordWindowTest, TheMapReadsTheDrillsPlayed) {
    drillWithMisses();
    ASSERT_TRUE(openRecord());
    QAccessibleInterface* table = nullptr;
    for (QWidget* child : page()->findChildren<QWidget*>()) {
        QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(child);
        if (candidate != nullptr && candidate->tableInterface() != nullptr) {
            table = candidate;
        }
    }
    ASSERT_NE(table, nullptr) << "the map is a table to a screen reader";
    const auto cellText = [&](int a, int b) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(a, b);
        return cell != nullptr ? cell->text(QAccessible::Name) : QString();
    };
    EXPECT_TRUE(cellText(3, 4).startsWith(QStringLiteral("３たす４"))) << cellText(3, 4).toStdString();
    EXPECT_TRUE(cellText(3, 4).contains(QStringLiteral("１かい ちゅう １かい")) ||
                cellText(3, 4).contains(QStringLiteral("1かい ちゅう 1かい")))
        << cellText(3, 4).toStdString();
    EXPECT_TRUE(cellText(2, 2).contains(QStringLiteral("ちゅう ０かい")) ||
                cellText(2, 2).contains(QStringLiteral("ちゅう 0かい")))
        << cellText(2, 2).toStdString();
    EXPECT_NE(cellText(9, 0), cellText(3, 4));
}

// Today's drills, their stamp and the best of their size, as the page gives them to a parent and to a screen
// reader, from two drills played today: one stopped with misses, one clean.
TEST_F(RecordWindowTest, TheDaysAndTheBestsReadTheDrillsPlayedToday) {
    drillWithMisses();
    cleanDrill(30);
    ASSERT_TRUE(openRecord());
    const QString chart = page()->findChild<QWidget*>(QStringLiteral("daysChart"))->accessibleDescription();
    EXPECT_TRUE(chart.contains(QStringLiteral("今日は ２回"))) << chart.toStdString();
    // Of the 13 problems judged today (3 + 10), 11 were right at the first try: 84 %.
    EXPECT_TRUE(chart.contains(QStringLiteral("８４％")) || chart.contains(QStringLiteral("８４%")))
        << chart.toStdString();
    const QString stamps = page()->findChild<QWidget*>(QStringLiteral("weekStamps"))->accessibleName();
    EXPECT_TRUE(stamps.contains(QStringLiteral("きょう"))) << stamps.toStdString();
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("bestTime10"))->text(),
              QStringLiteral("0ふん 30びょう"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("bestDate10"))->text(),
              QStringLiteral("%1月%2日").arg(today.month()).arg(today.day()));
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("bestTime20"))->text(), QStringLiteral("まだ ない"));
}

TEST_F(RecordWindowTest, TheWeakSumsDrillAsksTheSumsMissedAndIsKept) {
    drillWithMisses();
    ASSERT_TRUE(openRecord());
    pageButton("にがてな もんだい を れんしゅう")->click();
    EXPECT_FALSE(pageShown());
    ASSERT_EQ(state().DrillMode, ModeRunning);
    ASSERT_EQ(state().DrillSize, 2) << "2 + 2 and 5 + 1, missed; 3 + 4 was right";
    std::multiset<std::pair<int32_t, int32_t>> asked;
    for (int number = 1; number <= 2; ++number) {
        asked.emplace(state().ProblemTable[number].Operand1, state().ProblemTable[number].Operand2);
    }
    EXPECT_EQ(asked, (std::multiset<std::pair<int32_t, int32_t>>{{2, 2}, {5, 1}}));
    EXPECT_TRUE(recordButton()->isHidden());
    answerUpTo(2);
    type(std::to_string(state().ProblemTable[state().CurrentNo].Answer).c_str());
    ASSERT_EQ(state().DrillMode, ModeEnded);

    form.reset();
    keeper.reset();
    std::string problem;
    const auto store = HistoryStore::open(historyFile(), problem);
    ASSERT_NE(store, nullptr) << problem;
    const std::vector<DrillRecord> drills = store->drills();
    ASSERT_EQ(drills.size(), 2U);
    EXPECT_EQ(drills[1].size, 2);
    EXPECT_EQ(drills[1].firstTry, 2);
}

TEST_F(RecordWindowTest, ABestTimeIsSaidBesideTheTime) {
    const auto newBestShown = [&] { return !control<QLabel>(*form, "newBestLabel")->isHidden(); };
    const struct {
        const char* what;
        int seconds;
        bool best;
    } drills[] = {
        {"the first clean drill", 30, true},
        {"slower", 40, false},
        {"faster", 20, true},
        {"as fast", 20, false},
    };
    for (const auto& drill : drills) {
        cleanDrill(drill.seconds);
        EXPECT_EQ(newBestShown(), drill.best) << drill.what;
        const QString read = QAccessible::queryAccessibleInterface(control<QLineEdit>(*form, "Edit1"))
                                 ->text(QAccessible::Value);
        EXPECT_EQ(read.contains(QStringLiteral("しんきろく")), drill.best)
            << drill.what << ": " << read.toStdString();
    }
    drillWithMisses();
    EXPECT_FALSE(newBestShown()) << "a drill with a miss";
    startDrill(0);
    EXPECT_FALSE(newBestShown()) << "a start hides it";
}

// The record asked for in the pause after a drill's last right answer opens as the pause ends: "ＯＫ!" goes
// with the pause, and does not come back with the drill screen.
TEST_F(RecordWindowTest, TheRecordAskedForInTheLastPauseOpensAsItEnds) {
    startDrill(0);
    answerUpTo(10);
    type(std::to_string(state().ProblemTable[state().CurrentNo].Answer).c_str());
    QLabel* okWords = control<QLabel>(*form, "Label13");
    ASSERT_EQ(okWords->text(), QStringLiteral("ＯＫ!"));
    ASSERT_FALSE(okWords->isHidden());
    recordButton()->click();
    // Once the history's thread has answered what the window asked before this.
    std::atomic<bool> answered = false;
    keeper->readProgress(0, 0, [&answered](std::optional<Progress>) { answered = true; });
    ASSERT_TRUE(waitFor([&] { return answered.load(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(pageShown()) << "not while the pause runs";
    runPause();
    ASSERT_TRUE(waitFor([this] { return pageShown(); }));
    pageButton("もどる")->click();
    EXPECT_TRUE(okWords->isHidden());
}

// A file that cannot be used never shows the button: it comes only once the file is open and usable. The
// drill goes on.
TEST_F(RecordWindowTest, AnUnusableFileNeverShowsTheButton) {
    std::filesystem::create_directories(historyFile());
    ShowCount button;
    recordButton()->installEventFilter(&button);
    ASSERT_TRUE(waitFor([this] { return keeper->fileState() != HistoryKeeper::FileState::NotOpenYet; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(keeper->fileState(), HistoryKeeper::FileState::Unusable);
    drillWithMisses();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recordButton()->isHidden());
    EXPECT_EQ(button.shown, 0);
}

// Without a history there is no button at all.
TEST_F(FormTest, WithoutHistoryThereIsNoRecordButton) {
    for (int step = 0; step < 2; ++step) {
        EXPECT_TRUE(control<QPushButton>(*form, "recordButton")->isHidden());
        startDrill(0);
        form->BitBtn2Click();
    }
}

} // namespace
