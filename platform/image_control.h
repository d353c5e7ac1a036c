// An image control: shows a picture at natural size from its top-left corner, or stretched to its size,
// and reports mouse-down, mouse-up and click.
#pragma once

#include "platform/picture_source.h"

#include <QImage>
#include <QWidget>

class ImageControl : public QWidget {
    Q_OBJECT
  public:
    explicit ImageControl(QWidget* parent = nullptr);

    // The picture at the window's own pixels; one given by a source is made here, the first time it is
    // drawn or asked for.
    const QImage& picture() const;
    // A picture that has only the given pixels, at every ratio.
    void setPicture(const QImage& picture);
    // Gives the control an opaque picture of the given size that is made only when it is first needed, so
    // that a window can be shown before the pictures of its hidden or covered controls are decoded; on a
    // screen of a higher ratio the source is asked for sharper pixels.
    void setPictureSource(QSize size, PictureSource source);
    // The picture as the control draws it on a screen of the given ratio.
    QImage pictureAt(qreal devicePixelRatio) const;
    // The picture's source, for drawing it elsewhere at any ratio.
    PictureSource pictureSource() const;
    // A copy of source's picture, with its accessible name; the source keeps its own (the image data is
    // shared until written).
    void assignPicture(const ImageControl& source);

    // A control that reports clicks is a button to assistive technology, and can be pressed through it.
    bool reportsClicks() const;
    void pressForAccessibility() { emit clicked(); }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

  signals:
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Ends the press of the held button, as a click when click is set.
    void finishPress(bool click);
    // A release of button at pos (this control's coordinates) ends a click: the left button, inside.
    bool releaseClicks(Qt::MouseButton button, QPoint pos) const;
    // A control whose opaque picture covers it is opaque to the window, which then spends no time drawing
    // what lies beneath it (the keypad under its cover).
    void updateOpacity();

    mutable QImage picture_;
    // Empty for a picture given as pixels.
    PictureSource pictureSource_;
    // The size of the picture, known before a picture from a source is made.
    QSize pictureSize_;
    bool pictureOpaque_ = false;
    bool stretch_ = false;
    // The button that went down first; presses of further buttons while it is held are part of the same
    // press.
    Qt::MouseButton heldButton_ = Qt::NoButton;
    // Counts the presses, so that a late look at whether a press was released never ends a later one.
    unsigned pressCount_ = 0;
};
