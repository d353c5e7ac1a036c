// A radio group: a captioned box of items in one column, exactly one of which is selected.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    int itemCount() const;
    QRadioButton* item(int index) const;

    int itemIndex() const { return buttons_.checkedId(); }
    void setItemIndex(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void layOutItems();

    QButtonGroup buttons_;
};
