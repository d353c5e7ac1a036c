// The focus ring: a style over the application's own that changes only how the focus is drawn.
#include "platform/focus_style.h"

#include "platform/contrast.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {

// White reads on the green (5.1:1) but not on a light button face, where black does.
QColor ringOn(QColor surface) {
    constexpr double enough = 3.0;
    const QColor white = Qt::white;
    return contrastRatio(white, surface) >= enough ? white : QColor(Qt::black);
}

void drawRing(QPainter* painter, const QRect& outer, QColor colour) {
    const int w = kFocusRingWidth;
    painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), w), colour);
    painter->fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w), colour);
    painter->fillRect(QRect(outer.left(), outer.top(), w, outer.height()), colour);
    painter->fillRect(QRect(outer.right() - w + 1, outer.top(), w, outer.height()), colour);
}

class FocusStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            // A push button's focus lies on its own face; any other control's on the window behind it. A
            // child's window keeps the focus in sight whatever moved it there, not only after a Tab.
            const bool onFace = qobject_cast<const QPushButton*>(widget) != nullptr;
            drawRing(painter, option->rect,
                     ringOn(option->palette.color(onFace ? QPalette::Button : QPalette::Window)));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_FrameLineEdit && (option->state & State_HasFocus)) {
            drawRing(painter, option->rect, ringOn(option->palette.color(QPalette::Base)));
        }
    }

    // The application's style may mark a focused push button with no more than a faint outline.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*option);
            focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

void installFocusStyle(QWidget* window) {
    auto* style = new FocusStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(window);
    window->setStyle(style);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        control->setStyle(style);
    }
}
