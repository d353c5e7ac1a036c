// An image control: shows a picture at natural size from its top-left corner, or stretched to its size,
// and reports mouse-down, mouse-up and click.
#pragma once

#include <QImage>
#include <QWidget>

class ImageControl : public QWidget {
    Q_OBJECT
  public:
    explicit ImageControl(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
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

  private:
    void releaseHeldButton();

    QImage picture_;
    bool stretch_ = false;
    // The button that went down first; presses of further buttons while it is held are part of the same
    // press.
    Qt::MouseButton heldButton_ = Qt::NoButton;
};
