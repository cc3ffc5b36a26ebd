#include "ui/radiogroup.h"

#include "core/errors.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvara {

void tabStopWhenChecked(QRadioButton *button)
{
    const auto follow = [button](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow(button->isChecked());
    QObject::connect(button, &QRadioButton::toggled, button, follow);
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
        auto *button = new QRadioButton(text, this);
        group_->addButton(button, static_cast<int>(items_.size()));
        layout->addWidget(button);
        tabStopWhenChecked(button);
        items_.append(button);
    }
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit choiceChanged(id);
    });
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
}

} // namespace kelvara
