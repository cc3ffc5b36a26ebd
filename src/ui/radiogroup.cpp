#include "ui/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// An item answers a click anywhere on its row, not only on its circle and caption.
class RadioItem : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }
};

} // namespace

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
    , buttons_(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            layout->addStretch();
        auto *button = new RadioItem(items[i], this);
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    // The toolkit raises toggled() while the click is still being processed; clicked comes last,
    // so a handler that fails cannot leave a button half updated.
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
    connect(buttons_, &QButtonGroup::idToggled, this, &RadioGroup::updateTabStop);
}

int RadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = buttons_->button(index))
        button->setChecked(true);
    chosen_ = ItemIndex();
    updateTabStop();
}

int RadioGroup::count() const
{
    return static_cast<int>(buttons_->buttons().size());
}

QRadioButton *RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton *>(buttons_->button(index));
}

void RadioGroup::itemClicked(int index)
{
    if (index == chosen_)
        return;
    chosen_ = index;
    emit clicked();
}

void RadioGroup::updateTabStop()
{
    for (QAbstractButton *button : buttons_->buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace kelvara
