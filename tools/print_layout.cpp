// Prints where the window's controls stand, one "name left top width height" line each in client-area
// pixels: the scripts that click the real window and read its pixels take them from the window itself.
#include "app/form1.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The control under its object name, which is the name the window definition gives it.
template <class T = QWidget> T* named(const TForm1& form, const char* name) {
    T* const control = form.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        std::fprintf(stderr, "print_layout: the window has no control named %s\n", name);
        std::exit(1);
    }
    return control;
}

const char* nameOf(ImageMember member) {
    const auto rows = windowDefinition();
    const auto row = std::ranges::find(rows, ControlMember(member), &ControlRow::member);
    return row != rows.end() ? row->name : "(none)";
}

void print(const std::string& name, const TForm1& form, const QWidget* control) {
    const QPoint topLeft = control->mapTo(&form, QPoint(0, 0));
    std::printf("%s %d %d %d %d\n", name.c_str(), topLeft.x(), topLeft.y(), control->width(),
                control->height());
}

} // namespace

int main(int argc, char* argv[]) {
    // Offscreen always: a second window of the drill on the scripts' display would be taken for the real one.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    DrillEngine engine{RewardCount};
    TForm1 form(engine);

    for (const char* button : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
        print(button, form, named(form, button));
    }
    const auto* radioGroup = named<RadioGroup>(form, "RadioGroup1");
    for (int item = 0; item < radioGroup->itemCount(); ++item) {
        print("radio-" + std::to_string(kDrillLengths[item].problems), form, radioGroup->item(item));
    }
    for (const KeypadKey& key : keypadTable()) {
        print(std::string("key-") + keyLabel(key), form, named(form, nameOf(key.picture)));
    }
    // The answer's first place, where a one-digit answer shows.
    print("answer", form, named(form, "Image27"));
    print("Panel1", form, named(form, "Panel1"));
    for (int column = 0; column < 2; ++column) {
        const auto blocks = blockColumn(column);
        for (std::size_t row = 0; row < blocks.size(); ++row) {
            print("block-" + std::to_string(column) + "-" + std::to_string(row), form,
                  named(form, nameOf(blocks[row])));
        }
    }

    // "ＯＫ!" takes its size from its text, which only a right answer gives it.
    form.BitBtn1Click();
    const DrillState& state = engine.state();
    for (const char digit : std::to_string(state.ProblemTable[state.CurrentNo].Answer)) {
        form.FormKeyPress(QLatin1Char(digit));
    }
    const QWidget* rightWords = named(form, "Label13");
    if (rightWords->isHidden()) {
        std::fputs("print_layout: the window did not take the answer, so the size of ＯＫ! is unknown\n",
                   stderr);
        return 1;
    }
    print("Label13", form, rightWords);
    return 0;
}
