// Showing the counting blocks of a problem, and opening and closing the panel that holds them.
#include "app/hint_panel.h"

#include "app/problem_view.h"
#include "platform/announcer.h"
#include "platform/full_width_digits.h"
#include "platform/image_control.h"

#include <QFrame>
#include <QPushButton>

#include <algorithm>

// Keeps no hint state of its own: showBlocks stores the wording as the panel's accessible name,
// and open speaks whatever name is there. A new problem therefore needs showBlocks before open, or
// the previous problem's hint is spoken.
HintPanel::HintPanel(const HintPanelParts& parts, Announcer& voice, QObject* parent)
    : QObject(parent), parts_(parts), voice_(voice) {
    setObjectName(QStringLiteral("hintPanel"));
    connect(parts_.button, &QPushButton::clicked, this, [this] { open(); });
}

void HintPanel::reset() const {
    for (const auto& blocks : parts_.blocks) {
        // Starts at 1 because row 0 is the source of the copies.
        for (size_t row = 1; row < blocks.size(); ++row) {
            blocks[row]->assignPicture(*blocks[0]);
        }
    }
    parts_.panel->hide();
}

void HintPanel::showBlocks(const ProblemView& problem) const {
    const BlockGrid grid = blockGrid(problem);
    std::array<QString, 2> counts;
    for (std::size_t column = 0; column < parts_.blocks.size(); ++column) {
        const auto& blocks = parts_.blocks[column];
        for (size_t row = 0; row < blocks.size(); ++row) {
            blocks[row]->setVisible(grid[column][row]);
        }
        // Counted from the grid, not the controls, since Qt reports children of a hidden panel as
        // not visible.
        counts[column] = QString::number(std::ranges::count(grid[column], true));
    }
    // Three blocks left and five right give "ひだり 3こ、みぎ 5こ" before the digits are converted.
    parts_.panel->setAccessibleName(
        fullWidthDigits(QStringLiteral("ヒント: ひだり %1こ、みぎ %2こ").arg(counts[0], counts[1])));
}

void HintPanel::open() const {
    parts_.panel->show();
    voice_.announce(parts_.panel->accessibleName());
}

void HintPanel::close() const {
    parts_.panel->hide();
}
