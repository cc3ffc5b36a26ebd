#pragma once
// Cable Size for a Load: the smallest cable of a size family that carries a load current at its
// ambient and installation with the voltage drop within a permitted share of the supply voltage
// (cable/cablesizing.h); what decided the size, why the next smaller one fails, and every size
// of the family with its rating, drop and verdict. Opened from the main window's Cable menu.

#include "ui/formwindow.h"

class QComboBox;

namespace kelvara {

class TCableSizing : public FormWindow {
    Q_OBJECT

public:
    explicit TCableSizing(QWidget *parent = nullptr);

    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

protected:
    ResultSheet calculate(std::optional<int> &chosenRow) const override;

private:
    TNumberEdit *current_ = nullptr;
    QComboBox *circuit_ = nullptr;
    TNumberEdit *length_ = nullptr;
    QComboBox *ambient_ = nullptr;
    QComboBox *installation_ = nullptr;
    TNumberEdit *voltage_ = nullptr;
    TNumberEdit *maxDrop_ = nullptr;
    QComboBox *family_ = nullptr;
};

} // namespace kelvara
