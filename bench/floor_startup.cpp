// The floor of the drill's start-up: a window of its size that shows only the texts of its first frame, each
// a plain label in IPA P Gothic at the size, weight and place the window definition gives it, over the
// window's green. No drill, no pictures, no other controls: what any window with these texts must do. The
// texts come from the definition itself, so the floor follows the window when the window changes.
#include "app/window_definition.h"
#include "platform/colors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <variant>

namespace {

QLabel* addText(QWidget* window, const QString& text, FontRole role, const QRect& place,
                Qt::Alignment alignment) {
    const FontStyle style = fontStyle(role);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(style.pixelHeight);
    font.setBold(style.bold);
    auto* label = new QLabel(text, window);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    label->setAlignment(alignment);
    if (place.isEmpty()) {
        label->move(place.topLeft());
        label->adjustSize();
    } else {
        label->setGeometry(place);
    }
    return label;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(kClientWidth, kClientHeight);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, clGreen);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    for (const ControlRow& row : windowDefinition()) {
        const QString caption = QString::fromUtf8(row.caption);
        if (!row.visible || row.parent != Parent::Window || caption.isEmpty()) {
            continue;
        }
        const QRect place(row.left, row.top, row.width, row.height);
        if (std::holds_alternative<QLabel * FormControls::*>(row.member)) {
            addText(&window, caption, row.font, place, Qt::AlignLeft | Qt::AlignVCenter);
        } else if (std::holds_alternative<QPushButton * FormControls::*>(row.member)) {
            // A button's caption is centred on its face.
            addText(&window, caption, row.font, place, Qt::AlignCenter);
        } else if (std::holds_alternative<RadioGroup * FormControls::*>(row.member)) {
            // The group's caption in its top edge, and its items spread evenly below, as the group lays them.
            QLabel* title = addText(&window, caption, row.font, QRect(row.left + 8, row.top, 0, 0),
                                    Qt::AlignLeft | Qt::AlignVCenter);
            const int top = QFontMetrics(title->font()).height();
            const int count = static_cast<int>(std::size(kDrillLengths));
            const int rowHeight = (row.height - top - 4) / count;
            for (int item = 0; item < count; ++item) {
                addText(&window, QString::fromUtf8(kDrillLengths[item].label), row.font,
                        QRect(row.left + 8, row.top + top + item * rowHeight, row.width - 12, rowHeight),
                        Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
    }
    window.show();
    return QApplication::exec();
}
