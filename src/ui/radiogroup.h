#pragma once
// A captioned box of radio buttons of which exactly one is chosen once a choice is made: the
// window reads itemIndex() and reacts to choiceChanged(), which is raised when a different item
// becomes chosen (clicking the chosen item again raises nothing). Tab enters the group at the
// chosen item.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kelvara {

// Tab stops at `button` only while it is checked, so that Tab enters a group of radio buttons at
// its chosen one and the arrow keys move between them.
void tabStopWhenChecked(QRadioButton *button);

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // `caption` may be empty; the group's accessible name is then `accessibleName`.
    RadioGroup(QWidget *parent, const char *name, const QString &caption, QRect geometry,
               const QStringList &items, const QString &accessibleName = {});

    // The chosen item, -1 while none is.
    int itemIndex() const;
    // Chooses item `index` as a program does; raises choiceChanged() when the choice changes and
    // "Range check error" for an index outside the items.
    void setItemIndex(int index);
    QRadioButton *item(int index) const { return items_.at(index); }
    int count() const { return static_cast<int>(items_.size()); }

signals:
    void choiceChanged(int index);

private:
    QButtonGroup *group_;
    QList<QRadioButton *> items_;
};

} // namespace kelvara
