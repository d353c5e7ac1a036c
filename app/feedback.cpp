// Showing and speaking the judgement of a typed answer.
#include "app/feedback.h"

#include "app/problem_view.h"
#include "app/shown_text.h"
#include "platform/announcer.h"
#include "platform/colors.h"
#include "platform/control_text.h"
#include "platform/full_width_digits.h"
#include "platform/image_control.h"

#include <QLabel>

namespace {

// Turns a judgement into a picture, a line of words and a spoken sentence. show() does all three
// at once, and the words stay up until the window calls hideWrong() or hideRight(). The words
// shown are also the words spoken, read back from the label, and rehearsals() prepares the same
// two texts.
constexpr ShownText kWrongWords{20, u"ちがうよ"};
constexpr ShownText kRightWords{20, u"ＯＫ!"};

} // namespace

// The voice is kept by reference and must outlive this object. The rewards are matched to
// rewardTable() by position, so both must keep the same order.
Feedback::Feedback(const FeedbackParts& parts, Announcer& voice, QObject* parent)
    : QObject(parent), parts_(parts), voice_(voice) {
    setObjectName(QStringLiteral("feedback"));
    // Each reward carries its name to the place that shows it, so a screen reader reads the reward too.
    for (std::size_t index = 0; index < parts_.rewards.size(); ++index) {
        parts_.rewards[index]->setAccessibleName(QString::fromUtf8(rewardTable()[index].name));
    }
}

void Feedback::show(const Judgement& judgement, const QString& answer) const {
    // Hidden first for either outcome, so a wrong answer never stands beside an earlier reward.
    parts_.reward->hide();
    if (!judgement.right) {
        parts_.mouse->show();
        parts_.mouse->assignPicture(*parts_.mousePicture);
        setFontColor(parts_.wrongWords, clWhite);
        showText(parts_.wrongWords, kWrongWords);
        voice_.announce(parts_.wrongWords->text() + u'、' + answer);
        return;
    }
    parts_.mouse->hide();
    parts_.reward->show();
    parts_.reward->assignPicture(*parts_.rewards[judgement.reward]);
    setFontColor(parts_.rightWords, clYellow);
    showText(parts_.rightWords, kRightWords);
    voice_.announce(parts_.rightWords->text() + u' ' + fullWidthDigits(sumText(judgement.problem)));
}

void Feedback::hideWrong() const {
    parts_.mouse->hide();
    parts_.wrongWords->hide();
}

// The reward picture stays up until the next show() hides it.
void Feedback::hideRight() const {
    parts_.rightWords->hide();
}

std::vector<std::function<void()>> Feedback::rehearsals() const {
    return {rehearsal(parts_.rightWords, kRightWords), rehearsal(parts_.wrongWords, kWrongWords)};
}
