#pragma once
// Busbar Size for a Current: the standard flat bar of least section that carries a current at
// an ambient, and keeps the drop along a run within a permitted share of the supply voltage when
// a run is given (busbar/busbarsizing.h), for aluminium and copper; why the next smaller bar
// fails, and every bar of the table. Opened from the main window's Busbar menu.

#include "ui/formwindow.h"

class QCheckBox;
class QComboBox;

namespace kelvara {

class TBusbarSizing : public FormWindow {
    Q_OBJECT

public:
    explicit TBusbarSizing(QWidget *parent = nullptr);

    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

protected:
    ResultSheet calculate(std::optional<int> &chosenRow) const override;

private:
    TNumberEdit *current_ = nullptr;
    TNumberEdit *ambient_ = nullptr;
    QComboBox *temperatureUnit_ = nullptr;
    QComboBox *bars_ = nullptr;
    QComboBox *materials_ = nullptr;
    QCheckBox *run_ = nullptr;
    TNumberEdit *length_ = nullptr;
    QComboBox *circuit_ = nullptr;
    TNumberEdit *voltage_ = nullptr;
    TNumberEdit *maxDrop_ = nullptr;
};

} // namespace kelvara
