// Showing the counting blocks of a problem, and opening and closing the panel that holds them.
#include "app/hint_panel.h"

#include "app/problem_view.h"
#include "app/window_definition.h"
#include "platform/full_width_digits.h"
#include "platform/image_control.h"

#include <QFrame>

#include <algorithm>

std::array<ImageControl*, BlockRows> HintPanel::blocksOf(int column) const {
    std::array<ImageControl*, BlockRows> blocks{};
    std::ranges::transform(blockColumn(column), blocks.begin(),
                           [this](ImageMember block) { return controls_.*block; });
    return blocks;
}

void HintPanel::reset() {
    for (int column = 0; column < 2; ++column) {
        const auto blocks = blocksOf(column);
        for (size_t row = 1; row < blocks.size(); ++row) {
            blocks[row]->assignPicture(*blocks[0]);
        }
    }
    controls_.Panel1->hide();
}

void HintPanel::showBlocks(const ProblemView& problem) {
    const BlockGrid grid = blockGrid(problem);
    std::array<QString, 2> counts;
    for (int column = 0; column < 2; ++column) {
        const auto blocks = blocksOf(column);
        for (size_t row = 0; row < blocks.size(); ++row) {
            blocks[row]->setVisible(grid[column][row]);
        }
        counts[column] = QString::number(std::ranges::count(grid[column], true));
    }
    controls_.Panel1->setAccessibleName(
        fullWidthDigits(QStringLiteral("ヒント: ひだり %1こ、みぎ %2こ").arg(counts[0], counts[1])));
}

QString HintPanel::open() {
    controls_.Panel1->show();
    return controls_.Panel1->accessibleName();
}

void HintPanel::close() {
    controls_.Panel1->hide();
}
