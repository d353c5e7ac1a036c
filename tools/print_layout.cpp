// Prints where the window's controls stand, one "name left top width height" line each in client-area
// pixels: the scripts that click the real window and read its pixels take them from the window itself.
#include "app/form1.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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
    TForm1 form;

    print("BitBtn1", form, form.controls().BitBtn1);
    print("BitBtn2", form, form.controls().BitBtn2);
    print("BitBtn3", form, form.controls().BitBtn3);
    for (int item = 0; item < form.controls().RadioGroup1->itemCount(); ++item) {
        print("radio-" + std::to_string(kDrillLengths[item].problems), form,
              form.controls().RadioGroup1->item(item));
    }
    const auto keys = form.keypadKeys();
    for (std::size_t key = 0; key < keys.size(); ++key) {
        print(std::string("key-") + keyLabel(keypadTable()[key]), form, keys[key]);
    }
    // The answer's first place, where a one-digit answer shows.
    print("answer", form, form.controls().Image27);
    print("Panel1", form, form.controls().Panel1);
    for (int column = 0; column < 2; ++column) {
        const auto blocks = blockColumn(column);
        for (std::size_t row = 0; row < blocks.size(); ++row) {
            print("block-" + std::to_string(column) + "-" + std::to_string(row), form,
                  form.controls().*blocks[row]);
        }
    }

    // "ＯＫ!" takes its size from its text, which only a right answer gives it.
    form.BitBtn1Click();
    const DrillState& state = form.testDoor().engine().state();
    for (const char digit : std::to_string(state.ProblemTable[state.CurrentNo].Answer)) {
        form.FormKeyPress(QLatin1Char(digit));
    }
    if (form.controls().Label13->isHidden()) {
        std::fputs("print_layout: the window did not take the answer, so the size of ＯＫ! is unknown\n",
                   stderr);
        return 1;
    }
    print("Label13", form, form.controls().Label13);
    return 0;
}
