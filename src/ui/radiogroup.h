#pragma once
// A framed group of radio buttons of which one is chosen: the window reads itemIndex() and reacts
// to choiceChanged(), raised once the toolkit has finished a click, key or arrow that chose
// another item. Choosing the item already chosen raises nothing, and neither does
// setItemIndex(). The group is one tab stop, at its chosen item; the arrow keys move the choice.
// Each item answers a click anywhere on its row.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kelvara {

// Tab stops at `button` only while it is checked, so that Tab enters a set of radio buttons at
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
    // Chooses item `index` as a program does; "Range check error" outside the items.
    void setItemIndex(int index);
    QRadioButton *item(int index) const { return items_.at(index); }
    int count() const { return static_cast<int>(items_.size()); }
    // The chosen item's caption, empty while none is chosen.
    QString chosenText() const;

signals:
    void choiceChanged(int index);

private:
    void itemClicked(int index);

    QButtonGroup *group_;
    QList<QRadioButton *> items_;
    int chosen_ = -1;
};

} // namespace kelvara
