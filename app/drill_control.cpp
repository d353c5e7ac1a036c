// Showing the start of a drill, the results that end it, and its time.
#include "app/form1.h"
#include "app/running_list.h"
#include "platform/colors.h"
#include "platform/control_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <span>
#include <utility>

void TForm1::BitBtn1Click() {
    // A radio group always has an item selected; were it ever to have none, the first length stands in.
    const auto lengths = std::span(kDrillLengths);
    const int item = RadioGroup1->itemIndex();
    const ProblemView first =
        Engine.start(lengths[item >= 0 && item < std::ssize(lengths) ? item : 0].problems);
    Label13->hide();
    blankAnswerSlots();
    solvedSums_.clear();
    setAccessibleDescription(solvedSums_);

    Canvas.setPenColor(clGreen);
    update(Canvas.rectangle(kListArea.left, kListArea.top, kListArea.right, kListArea.bottom));

    for (QWidget* result : std::initializer_list<QWidget*>{Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Label14,
                                                           Label15, Label16, Label17, Label19, Label22}) {
        result->hide();
    }
    showProblem(first);

    Image64->hide();
    for (ImageControl* key : keypadKeys()) {
        key->setEnabled(true);
    }

    // Each column's lower places take a copy of the block at its top.
    for (int column = 0; column < 2; ++column) {
        const auto blocks = blocksOf(column);
        for (size_t row = 1; row < blocks.size(); ++row) {
            blocks[row]->assignPicture(*blocks[0]);
        }
    }
    Panel1->hide();

    // Started from the keyboard, the start button would take the next space bar as another start and wipe
    // the child's work: the focus moves on to the problem number.
    if (BitBtn1->hasFocus()) {
        Edit1->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::BitBtn2Click() {
    Button34Click();
}

void TForm1::Button34Click() {
    showResults(Engine.results());
}

void TForm1::showResults(const Results& results) {
    setCaption(Label15, QStringLiteral("１かいで　できた　かず"));
    setCaption(Label16, QStringLiteral("まちがった　かず"));
    setCaption(Label17, QStringLiteral("１かいで　できた　わりあい"));
    setCaption(Label22, QStringLiteral("もんだいの　かず"));
    for (QLabel* caption : {Label15, Label16, Label17, Label22}) {
        caption->show();
    }

    for (QLineEdit* number : {Edit2, Edit3, Edit4, Edit7}) {
        setFontPoints(number, 18);
        setFontColor(number, clYellow);
        number->show();
    }
    setEditText(Edit2, QString::number(results.firstTry));
    setEditText(Edit3, QString::number(results.wrong));
    setEditText(Edit7, QString::number(results.attempted));
    setEditText(Edit4, QString::fromStdString(results.rateText));
    // Each number stands on its caption's baseline, as the words and the number of one row do.
    for (const auto& [number, caption] : {std::pair{Edit7, Label22}, std::pair{Edit2, Label15},
                                          std::pair{Edit3, Label16}, std::pair{Edit4, Label17}}) {
        standOnBaselineOf(number, caption);
    }

    // The results in the order the window shows them, each number with its caption.
    QStringList spoken;
    for (const QLineEdit* number : {Edit7, Edit2, Edit3, Edit4}) {
        spoken.append(number->accessibleName() + u' ' + fullWidthDigits(number->text()));
    }
    problemVoice_->announce(spoken.join(QStringLiteral("、")));

    for (ImageControl* place : {Image24, Image25, Image26, Image27, Image68, Image28}) {
        place->assignPicture(*Image23);
    }
    Label6->clear();
    Label8->clear();

    for (ImageControl* key : keypadKeys()) {
        key->setEnabled(false);
    }
    Image64->show();
    Image64->raise();
}

void TForm1::Timer2Timer() {
    const std::optional<ElapsedTime> time = Engine.timeTick();
    if (!time) {
        return;
    }
    for (QLineEdit* number : {Edit5, Edit6}) {
        number->show();
        setFontPoints(number, 18);
        setFontColor(number, clYellow);
    }
    setEditText(Edit5, QString::number(time->minutes));
    setEditText(Edit6, QString::number(time->seconds));
    Label14->show();
    Label19->show();
    setCaption(Label14, QStringLiteral("分"));
    setCaption(Label19, QStringLiteral("秒"));
    setFontPoints(Label14, 14);
    setFontPoints(Label19, 14);
    standOnBaselineOf(Edit5, Label14);
    standOnBaselineOf(Edit6, Label19);
    timeVoice_->announce(fullWidthDigits(QStringLiteral("%1分 %2秒").arg(Edit5->text(), Edit6->text())));
}
