#pragma once
// A framed group of radio buttons, one of which is always chosen: the unit lists of the
// conversion windows.
//
// The group is one tab stop (the chosen button); the arrow keys move the choice within it.
// clicked() is raised once the toolkit has finished a click, key or arrow that chose another
// item; choosing the item already chosen raises nothing, and neither does setItemIndex().

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace kelvara {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    int ItemIndex() const;
    void setItemIndex(int index);
    int count() const;
    QRadioButton *item(int index) const;

signals:
    void clicked();

private:
    void itemClicked(int index);
    void updateTabStop();

    QButtonGroup *buttons_ = nullptr;
    int chosen_ = -1;
};

} // namespace kelvara
