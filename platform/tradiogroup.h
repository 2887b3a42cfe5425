// A framed group of radio items with an item index (-1 when none is
// selected).  Selecting an item, by a click or in code, runs OnClick, as a
// change of the selection does in the form designer's radio groups.
#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
  public:
    TRadioGroup(QWidget* parent, const QStringList& items);

    int ItemIndex() const;
    void SetItemIndex(int index); // -1 clears the selection
    QString ItemText(int index) const;
    QRadioButton* Item(int index) const;
    int Count() const;
    // Stands each item with its vertical centre at the given y (in the
    // group's coordinates), to line the items up with labels beside the
    // group; by default the items share the height evenly.
    void SetItemCentres(const QList<int>& centres);

    std::function<void()> OnClick;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void LayOutItems();
    QButtonGroup* group_;
    QList<QRadioButton*> items_;
    QList<int> centres_;
};
