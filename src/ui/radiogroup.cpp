#include "ui/radiogroup.h"

#include "core/errors.h"
#include "platform/guard.h"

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

void tabStopWhenChecked(QRadioButton *button)
{
    const auto follow = [button](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow(button->isChecked());
    QObject::connect(button, &QRadioButton::toggled, button, guard(follow));
}

RadioGroup::RadioGroup(QWidget *parent, const char *name, const QString &caption, QRect geometry,
                       const QStringList &items, const QString &accessibleName)
    : QGroupBox(caption, parent)
    , group_(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setAccessibleName(caption.isEmpty() ? accessibleName : caption);
    auto *layout = new QVBoxLayout(this);
    for (const QString &text : items) {
        if (!items_.isEmpty())
            layout->addStretch();
        auto *button = new RadioItem(text, this);
        group_->addButton(button, static_cast<int>(items_.size()));
        layout->addWidget(button);
        tabStopWhenChecked(button);
        items_.append(button);
    }
    // toggled() comes while the toolkit is still processing the click; clicked comes last, so a
    // handler that fails cannot leave a button half updated.
    connect(group_, &QButtonGroup::idClicked, this, guard(this, &RadioGroup::itemClicked));
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= count())
        throw RangeError(kRangeCheckError);
    items_[index]->setChecked(true);
    chosen_ = index;
}

void RadioGroup::itemClicked(int index)
{
    if (index == chosen_)
        return;
    chosen_ = index;
    emit choiceChanged(index);
}

QString RadioGroup::chosenText() const
{
    return chosen_ >= 0 ? items_.at(chosen_)->text() : QString();
}

} // namespace kelvara
