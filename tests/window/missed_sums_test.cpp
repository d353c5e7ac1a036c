// The results screen's missed sums and the drill of once more, driven as a parent and a child drive them:
// clicks and keys through the window system's path, timer ticks by hand.
#include "window_fixture.h"

#include "platform/full_width_digits.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Sum {
    int32_t operand1, operand2;
};

// "３＋５＝８", as the window shows a sum.
QString shown(const TProblem& problem) {
    return fullWidthDigits(
        QStringLiteral("%1＋%2＝%3").arg(problem.Operand1).arg(problem.Operand2).arg(problem.Answer));
}

class MissedSumsTest : public ActiveFormTest {
  protected:
    // A left click as the window system delivers it.
    void click(const QWidget* control) { QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(control)); }
    // Each key through the window, as the keyboard gives it.
    void press(const std::string& keys) {
        for (const char key : keys) {
            QTest::keyClick(window(), key);
        }
    }
    const TProblem& onScreen() const { return state().ProblemTable[state().CurrentNo]; }
    // Answers every problem of the running drill: those whose sum is among `missing` first with a wrong
    // digit and a clear. The button of once more never shows while the drill runs.
    void play(const std::multiset<QString>& missing) {
        while (state().DrillMode == ModeRunning) {
            const int32_t answer = onScreen().Answer;
            if (missing.contains(shown(onScreen()))) {
                press(std::to_string((answer + 1) % 10) + "c");
            }
            EXPECT_FALSE(control<QPushButton>(*form, "onceMoreButton")->isVisible())
                << "shown during a drill";
            press(std::to_string(answer));
            runPause();
        }
        tick();
    }
    // The sums the results show, in their order, without the heading.
    QStringList missedShown() const {
        QStringList words =
            control<QLabel>(*form, "missedSums")->text().split(QRegularExpression(QStringLiteral("[　\n]")));
        EXPECT_EQ(words.value(0), QStringLiteral("まちがえた もんだい："));
        words.removeFirst();
        return words;
    }
    std::multiset<QString> deckOfTheDrill() const {
        std::multiset<QString> deck;
        for (int32_t k = 1; k <= state().DrillSize; ++k) {
            deck.insert(shown(state().ProblemTable[k]));
        }
        return deck;
    }
    QStringList resultsShown() const {
        return {control<QLineEdit>(*form, "Edit7")->text(), control<QLineEdit>(*form, "Edit2")->text(),
                control<QLineEdit>(*form, "Edit3")->text(), control<QLineEdit>(*form, "Edit4")->text()};
    }
    // What a screen reader reads with the results, in the box of the problem number.
    QString spokenResults() const {
        return QAccessible::queryAccessibleInterface(control<QLineEdit>(*form, "Edit1"))
            ->text(QAccessible::Value);
    }
};

TEST_F(MissedSumsTest, TheMissedSumsShowInTheirOrderAndOnceMoreAsksJustThoseUntilNoneIsLeft) {
    const Sum sums[] = {{0, 1}, {1, 2}, {2, 2}, {0, 5}, {3, 5}, {6, 1}, {2, 7}, {8, 0}, {4, 4}, {5, 4}};
    control<RadioGroup>(*form, "RadioGroup1")->item(0)->click();
    for (int32_t k = 1; k <= 10; ++k) {
        chooseSum(k, sums[k - 1].operand1, sums[k - 1].operand2);
    }
    click(control<QPushButton>(*form, "BitBtn1"));
    ASSERT_EQ(state().DrillSize, 10);
    EXPECT_FALSE(control<QPushButton>(*form, "onceMoreButton")->isVisible());
    play({QStringLiteral("１＋２＝３"), QStringLiteral("３＋５＝８"), QStringLiteral("４＋４＝８")});

    ASSERT_TRUE(control<QLabel>(*form, "missedSums")->isVisible());
    EXPECT_EQ(missedShown(), QStringList({QStringLiteral("１＋２＝３"), QStringLiteral("３＋５＝８"),
                                          QStringLiteral("４＋４＝８")}));
    EXPECT_EQ(resultsShown(), QStringList({"10", "7", "3", "70%"}));
    EXPECT_TRUE(spokenResults().contains(
        QStringLiteral("、まちがえた もんだい: １＋２＝３、３＋５＝８、４＋４＝８、")))
        << spokenResults().toStdString();
    ASSERT_TRUE(control<QPushButton>(*form, "onceMoreButton")->isVisible());

    struct Round {
        std::multiset<QString> missing;
        QStringList results;
        QStringList missedAfter; // empty: "ぜんぶ できたね" and no button
    } const rounds[] = {
        {{QStringLiteral("３＋５＝８")}, {"3", "2", "1", "66%"}, {QStringLiteral("３＋５＝８")}},
        {{}, {"1", "1", "0", "100%"}, {}},
    };
    std::multiset<QString> asked = {QStringLiteral("１＋２＝３"), QStringLiteral("３＋５＝８"),
                                    QStringLiteral("４＋４＝８")};
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.results.join(u' ').toStdString());
        click(control<QPushButton>(*form, "onceMoreButton"));
        ASSERT_EQ(state().DrillMode, ModeRunning);
        EXPECT_EQ(deckOfTheDrill(), asked) << "exactly the missed problems";
        EXPECT_EQ(state().CurrentNo, 1);
        EXPECT_EQ(control<RadioGroup>(*form, "RadioGroup1")->itemIndex(), 0) << "the radio choice stays";
        EXPECT_FALSE(control<QLabel>(*form, "missedSums")->isVisible());
        EXPECT_FALSE(control<QLineEdit>(*form, "Edit7")->isVisible()) << "a drill hides the results";
        play(round.missing);
        EXPECT_EQ(resultsShown(), round.results) << "its own counts only";
        EXPECT_EQ(control<QPushButton>(*form, "onceMoreButton")->isVisible(), !round.missedAfter.isEmpty());
        if (round.missedAfter.isEmpty()) {
            EXPECT_EQ(control<QLabel>(*form, "missedSums")->text(), QStringLiteral("ぜんぶ できたね"));
            EXPECT_TRUE(spokenResults().contains(QStringLiteral("、ぜんぶ できたね、")))
                << spokenResults().toStdString();
        } else {
            EXPECT_EQ(missedShown(), round.missedAfter);
        }
        asked = round.missing;
    }
    EXPECT_TRUE(control<QLabel>(*form, "missedSums")->isVisible());

    // The start button still starts a drill of the chosen length.
    click(control<QPushButton>(*form, "BitBtn1"));
    EXPECT_EQ(state().DrillSize, 10);
    EXPECT_FALSE(control<QLabel>(*form, "missedSums")->isVisible());
}

// The button shows only on results with a problem missed; the praise only when something was answered.
TEST_F(MissedSumsTest, TheButtonShowsOnlyAfterAMiss) {
    struct Row {
        const char* name;
        const char* keys; // typed into problem 1 before the stop button; nullptr: every problem right
        bool hint;        // the hint panel was opened first
        bool sumsShown, buttonShown;
    } const rows[] = {
        {"all right", nullptr, false, true, false},
        {"all right after the hint", nullptr, true, true, false},
        {"stopped at once", "", false, false, false},
        {"stopped after a wrong digit", "w", false, true, true},
        {"wrong, then right after the hint", "wcr", true, true, true},
    };
    EXPECT_FALSE(control<QPushButton>(*form, "onceMoreButton")->isVisible()) << "before the first drill";
    click(control<QPushButton>(*form, "BitBtn2"));
    EXPECT_FALSE(control<QPushButton>(*form, "onceMoreButton")->isVisible()) << "results of no drill";
    EXPECT_FALSE(control<QLabel>(*form, "missedSums")->isVisible());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        control<RadioGroup>(*form, "RadioGroup1")->item(0)->click();
        click(control<QPushButton>(*form, "BitBtn1"));
        if (row.hint) {
            click(control<QPushButton>(*form, "BitBtn3"));
            ASSERT_TRUE(control<QFrame>(*form, "Panel1")->isVisible());
        }
        if (row.keys == nullptr) {
            play({});
        } else {
            std::string keys = row.keys;
            for (char& key : keys) {
                const int32_t answer = onScreen().Answer;
                key = key == 'w'   ? static_cast<char>('0' + (answer + 1) % 10)
                      : key == 'r' ? static_cast<char>('0' + answer)
                                   : key;
            }
            press(keys);
            runPause();
            click(control<QPushButton>(*form, "BitBtn2"));
        }
        EXPECT_EQ(control<QLabel>(*form, "missedSums")->isVisible(), row.sumsShown);
        EXPECT_EQ(control<QPushButton>(*form, "onceMoreButton")->isVisible(), row.buttonShown);
        if (row.buttonShown) {
            EXPECT_EQ(missedShown().size(), 1);
        }
    }
}

TEST_F(MissedSumsTest, TabReachesTheButtonAndAClickLeavesItNoKeys) {
    click(control<QPushButton>(*form, "BitBtn1"));
    press(std::to_string((onScreen().Answer + 1) % 10));
    click(control<QPushButton>(*form, "BitBtn2"));
    ASSERT_TRUE(control<QPushButton>(*form, "onceMoreButton")->isVisible());
    EXPECT_EQ(control<QPushButton>(*form, "onceMoreButton")->accessibleName(),
              QStringLiteral("まちがえた もんだいを もういちど"));

    control<QLineEdit>(*form, "Edit1")->setFocus();
    for (int i = 0; i < 20 && QApplication::focusWidget() != control<QPushButton>(*form, "onceMoreButton");
         ++i) {
        QTest::keyClick(window(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(*form, "onceMoreButton"))
        << "Tab reaches the button";
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_EQ(state().DrillMode, ModeRunning);
    EXPECT_EQ(state().DrillSize, 1);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(*form, "Edit1"))
        << "the next key cannot start it again";

    // Wrong again, so that the button comes back; a click on it starts the drill and leaves it no focus.
    press(std::to_string((onScreen().Answer + 1) % 10));
    click(control<QPushButton>(*form, "BitBtn2"));
    ASSERT_TRUE(control<QPushButton>(*form, "onceMoreButton")->isVisible());
    click(control<QPushButton>(*form, "onceMoreButton"));
    ASSERT_EQ(state().DrillMode, ModeRunning);
    EXPECT_NE(QApplication::focusWidget(), control<QPushButton>(*form, "onceMoreButton"));
    const DrillState before = state();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(window(), key);
    }
    EXPECT_EQ(state().DrillMode, ModeRunning);
    EXPECT_EQ(state().ProblemTable, before.ProblemTable) << "no new drill";
    EXPECT_EQ(state().CurrentNo, before.CurrentNo);
    EXPECT_EQ(state().ElapsedTenths, before.ElapsedTenths);
}

// The sums stand large, in yellow, where the problem line stood, clear of every control the results show and
// of the running list (the window's tests keep every text and button apart); a drill of a hundred problems
// all missed shows as many as fit and counts the rest.
TEST_F(MissedSumsTest, TheSumsStandLargeClearOfTheResultsAndCountWhatDoesNotFit) {
    control<RadioGroup>(*form, "RadioGroup1")->item(3)->click();
    click(control<QPushButton>(*form, "BitBtn1"));
    std::multiset<QString> every;
    for (int32_t k = 1; k <= 100; ++k) {
        every.insert(shown(state().ProblemTable[k]));
    }
    // The deck's two passes repeat sums: each is listed once, in the order first missed, with how often.
    QStringList once;
    std::map<QString, int> misses;
    for (int32_t k = 1; k <= 100; ++k) {
        const QString sum = shown(state().ProblemTable[k]);
        if (misses[sum]++ == 0) {
            once.append(sum);
        }
    }
    QStringList onScreen, spoken;
    for (const QString& sum : once) {
        const QString times = fullWidthDigits(QString::number(misses[sum]));
        onScreen.append(misses[sum] > 1 ? sum + QStringLiteral(" ×") + times : sum);
        spoken.append(misses[sum] > 1 ? sum + u' ' + times + QStringLiteral("かい") : sum);
    }
    ASSERT_EQ(once.size(), 55);
    play(every);
    const QLabel* label = control<QLabel>(*form, "missedSums");
    ASSERT_TRUE(label->isVisible());
    EXPECT_GE(label->font().pixelSize(), 24);
    const QStringList words = missedShown();
    ASSERT_FALSE(words.isEmpty());
    const QRegularExpressionMatch rest = QRegularExpression(QStringLiteral("^ほか (\\d+)もん$"))
                                             .match(words.last().normalized(QString::NormalizationForm_KC));
    ASSERT_TRUE(rest.hasMatch()) << words.last().toStdString();
    EXPECT_EQ(words.size() - 1 + rest.captured(1).toInt(), 55) << "the shown and the counted are all";
    EXPECT_EQ(words.mid(0, words.size() - 1), onScreen.mid(0, words.size() - 1));
    EXPECT_TRUE(
        spokenResults().contains(QStringLiteral("、まちがえた もんだい: ") + spoken.join(u'、') + u'、'))
        << spokenResults().toStdString();

    const QRect area = label->geometry();
    const QImage shot = screen();
    const QRect ink = inkIn(shot, area, QColor(255, 255, 0));
    EXPECT_GE(ink.height(), 3 * 20) << "several lines of large glyphs";
    EXPECT_LE(ink.bottom(), area.bottom()) << "no line is cut";
    EXPECT_LE(area.bottom(), kListArea.top);
    for (const QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != label && other->isVisible() && !qobject_cast<const ImageControl*>(other)) {
            EXPECT_FALSE(area.intersects(other->geometry())) << other->objectName().toStdString();
        }
    }

    click(control<QPushButton>(*form, "onceMoreButton"));
    EXPECT_EQ(deckOfTheDrill(), std::multiset<QString>(once.begin(), once.end())) << "each sum asked once";
}

// The problem number's box keeps the last problem's number on the results screen; no heading stands beside
// it, where "10 まちがえた もんだい" would read as ten problems missed.
TEST_F(MissedSumsTest, TheProblemNumberNeverReadsAsACountOfTheHeading) {
    control<RadioGroup>(*form, "RadioGroup1")->item(0)->click();
    click(control<QPushButton>(*form, "BitBtn1"));
    play({shown(onScreen())});
    ASSERT_TRUE(control<QLabel>(*form, "missedSums")->isVisible());
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("10"));
    const QRect box = control<QLineEdit>(*form, "Edit1")->geometry();
    const QImage shot = screen();
    const QRect besideTheBox(QPoint(box.right() + 1, box.top()),
                             QPoint(control<ImageControl>(*form, "Image2")->x() - 1, box.bottom()));
    EXPECT_TRUE(inkIn(shot, besideTheBox, QColor(255, 255, 0)).isEmpty()) << "yellow text beside the number";
    const QRect heading = inkIn(shot, control<QLabel>(*form, "missedSums")->geometry(), QColor(255, 255, 0));
    ASSERT_FALSE(heading.isEmpty());
    EXPECT_GT(heading.top(), box.bottom()) << "the heading starts below the box";
}

// What the results say where nothing is left to practise: "ぜんぶ できたね" only for a drill answered to its
// end with nothing missed; a stopped drill is told how many it got right, or nothing before its first answer.
// A once-more drill stopped early lists what it did not reach. The spoken results leave no value out.
TEST_F(MissedSumsTest, TheResultsPraiseOnlyADrillAllDone) {
    struct Row {
        const char* name;
        int radioItem;
        int onceMoreOf;    // a once-more drill of this many sums, missed in a drill before; 0: none
        int rightThenStop; // problems answered right before the stop; -1: the whole drill
        const char* words; // shown and spoken; nullptr: nothing shown
        bool button;
        const char* spokenCounts; // the counts as spoken, before the words
    } const rows[] = {
        {"ten, all right", 0, 0, -1, "ぜんぶ できたね", false,
         "もんだいの かず １０、１かいで できた かず １０、まちがった かず ０、１かいで できた わりあい "
         "１００%"},
        {"a hundred, stopped after one", 3, 0, 1, "１もん できたね", false,
         "もんだいの かず １、１かいで できた かず １、まちがった かず ０、１かいで できた わりあい １００%"},
        {"stopped before any answer", 0, 0, 0, nullptr, false,
         "もんだいの かず ０、１かいで できた かず ０、まちがった かず ０、１かいで できた わりあい なし"},
        {"once more of three, stopped after one", 0, 3, 1, "のこりの もんだい：", true,
         "もんだいの かず １、１かいで できた かず １、まちがった かず ０、１かいで できた わりあい １００%"},
        {"once more of three, all right", 0, 3, -1, "ぜんぶ できたね", false,
         "もんだいの かず ３、１かいで できた かず ３、まちがった かず ０、１かいで できた わりあい １００%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        control<RadioGroup>(*form, "RadioGroup1")->item(row.onceMoreOf > 0 ? 0 : row.radioItem)->click();
        for (int32_t k = 1; k <= row.onceMoreOf; ++k) {
            chooseSum(k, k, 1);
        }
        click(control<QPushButton>(*form, "BitBtn1"));
        std::multiset<QString> left;
        if (row.onceMoreOf > 0) {
            std::multiset<QString> missing;
            for (int32_t k = 1; k <= row.onceMoreOf; ++k) {
                missing.insert(shown(state().ProblemTable[k]));
            }
            play(missing);
            click(control<QPushButton>(*form, "onceMoreButton"));
            ASSERT_EQ(state().DrillSize, row.onceMoreOf);
            left = deckOfTheDrill();
        }
        if (row.rightThenStop < 0) {
            play({});
        } else {
            for (int i = 0; i < row.rightThenStop; ++i) {
                if (row.onceMoreOf > 0) {
                    left.erase(left.find(shown(onScreen())));
                }
                press(std::to_string(onScreen().Answer));
                runPause();
            }
            click(control<QPushButton>(*form, "BitBtn2"));
            tick();
        }
        const QString spoken = spokenResults();
        const QLabel* label = control<QLabel>(*form, "missedSums");
        EXPECT_EQ(label->isVisible(), row.words != nullptr);
        EXPECT_EQ(control<QPushButton>(*form, "onceMoreButton")->isVisible(), row.button);
        const QString words = row.words == nullptr ? QString() : QString::fromUtf8(row.words);
        QString spokenWords = words;
        if (row.button) {
            // The sums not reached, the one left on screen among them, in the order they would have come.
            QStringList notReached;
            for (int32_t k = state().CurrentNo; k <= state().DrillSize; ++k) {
                notReached.append(shown(state().ProblemTable[k]));
            }
            ASSERT_EQ(notReached.size(), static_cast<qsizetype>(left.size()));
            EXPECT_EQ(label->text(), words + QStringLiteral("　") + notReached.join(QStringLiteral("　")));
            spokenWords = QStringLiteral("のこりの もんだい: ") + notReached.join(u'、');
            click(control<QPushButton>(*form, "onceMoreButton"));
            EXPECT_EQ(deckOfTheDrill(), left) << "once more asks what was not reached";
        } else if (row.words != nullptr) {
            EXPECT_EQ(label->text(), words);
        }
        const QString expected = QString::fromUtf8(row.spokenCounts) +
                                 (spokenWords.isEmpty() ? QString() : u'、' + spokenWords) + u'、';
        EXPECT_TRUE(spoken.startsWith(expected)) << spoken.toStdString();
        EXPECT_FALSE(spoken.contains(QStringLiteral(" 、")) || spoken.contains(QStringLiteral("、、")))
            << spoken.toStdString();
    }
}

// A once-more drill stopped before every sum was tried again keeps both: the sums missed again and those not
// reached, each under its heading, and once more asks them all.
TEST_F(MissedSumsTest, AStoppedOnceMoreKeepsTheSumsMissedAgainAndThoseNotReached) {
    control<RadioGroup>(*form, "RadioGroup1")->item(0)->click();
    const Sum sums[] = {{0, 1}, {1, 2}, {2, 2}, {0, 5}, {3, 5}, {6, 1}, {2, 7}, {8, 0}, {4, 4}, {5, 4}};
    for (int32_t k = 1; k <= 10; ++k) {
        chooseSum(k, sums[k - 1].operand1, sums[k - 1].operand2);
    }
    click(control<QPushButton>(*form, "BitBtn1"));
    play({QStringLiteral("１＋２＝３"), QStringLiteral("３＋５＝８"), QStringLiteral("４＋４＝８")});
    click(control<QPushButton>(*form, "onceMoreButton"));
    ASSERT_EQ(state().DrillSize, 3);
    const QString again = shown(onScreen());
    press(std::to_string((onScreen().Answer + 1) % 10) + "c" + std::to_string(onScreen().Answer));
    runPause();
    const QString notReached[] = {shown(state().ProblemTable[2]), shown(state().ProblemTable[3])};
    click(control<QPushButton>(*form, "BitBtn2"));
    tick();

    EXPECT_EQ(control<QLabel>(*form, "missedSums")->text(),
              QStringLiteral("まちがえた もんだい：　") + again + QStringLiteral("\nのこりの もんだい：　") +
                  notReached[0] + QStringLiteral("　") + notReached[1]);
    EXPECT_TRUE(spokenResults().contains(QStringLiteral("、まちがえた もんだい: ") + again +
                                         QStringLiteral("、のこりの もんだい: ") + notReached[0] + u'、' +
                                         notReached[1] + u'、'))
        << spokenResults().toStdString();
    ASSERT_TRUE(control<QPushButton>(*form, "onceMoreButton")->isVisible());
    click(control<QPushButton>(*form, "onceMoreButton"));
    EXPECT_EQ(deckOfTheDrill(), std::multiset<QString>({again, notReached[0], notReached[1]}));
}

} // namespace
