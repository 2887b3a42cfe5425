/*
 * Keeps a column of radio buttons in a frame, where a button's place in the item list is both its
 * id in the button group and its index in items_. Clicks and SetItemIndex both lead to OnClick,
 * and a resize or a new list of centres lays the buttons out again.
 */
#include "platform/tradiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent, const QStringList& items)
    : QGroupBox(parent), group_(new QButtonGroup(this)) {
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        items_ << b;
    }
    // idClicked comes from clicks only, not from setChecked, so SetItemIndex has to run OnClick
    // itself.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick) OnClick();
    });
    LayOutItems();
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // Any index out of range clears the selection, and does so without running OnClick.
    if (index < 0 || index >= items_.size()) {
        // An exclusive group cannot be emptied; lift exclusivity for a moment.
        group_->setExclusive(false);
        for (QRadioButton* b : items_)
            b->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    items_[index]->setChecked(true);
    if (OnClick) OnClick();
}

QString TRadioGroup::ItemText(int index) const {
    return index >= 0 && index < items_.size() ? items_[index]->text() : QString();
}

QRadioButton* TRadioGroup::Item(int index) const {
    return items_.value(index);
}

int TRadioGroup::Count() const {
    return static_cast<int>(items_.size());
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    LayOutItems();
}

void TRadioGroup::SetItemCentres(const QList<int>& centres) {
    centres_ = centres;
    LayOutItems();
}

// Items share the height inside the frame evenly, as in the form designer,
// unless they are placed beside labels.
void TRadioGroup::LayOutItems() {
    if (items_.isEmpty()) return;
    // Centres count only when there is one for each item; otherwise the items share the height.
    if (centres_.size() == items_.size()) {
        for (int i = 0; i < items_.size(); ++i) {
            const int h = items_[i]->sizeHint().height();
            items_[i]->setGeometry(3, centres_[i] - h / 2, width() - 4, h);
        }
        return;
    }
    const int top = 4, inner = height() - top - 4;
    // With a height of 100 and three items, inner is 92 and step 30: tops at 4, 34 and 64.
    const int step = inner / static_cast<int>(items_.size());
    for (int i = 0; i < items_.size(); ++i)
        items_[i]->setGeometry(3, top + i * step, width() - 4, step);
}
