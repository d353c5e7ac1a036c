// Showing a problem as digit pictures with its counting blocks, and opening the hint panel.
#include "app/form1.h"
#include "platform/control_text.h"
#include "platform/full_width_digits.h"

#include <QLabel>
#include <QLineEdit>

void TForm1::showProblem(const ProblemView& problem, std::optional<Announcer::Pace> pace) {
    Image1->hide();
    Label12->hide();
    setEditText(Edit1, QString::number(problem.number));

    showText(kPlusSign);
    showText(kEqualsSign);

    const AddendPlaces places = addendPlaces(problem);
    showDigit(Image24, places.tens);
    showDigit(Image25, places.ones);
    showDigit(Image26, places.operand2);
    hintPanel_.showBlocks(problem);

    // The problem as the window shows it, in words a child knows.
    const QString first = Image24->accessibleName() + Image25->accessibleName();
    problemSentence_ = fullWidthDigits(
        QStringLiteral("もんだい %1: %2 たす %3 は？").arg(Edit1->text(), first, Image26->accessibleName()));
    readInProblemBox(problemSentence_);
    if (pace) {
        voice_->announce(problemSentence_, *pace);
    }
}

void TForm1::BitBtn3Click() {
    voice_->announce(hintPanel_.open());
}
