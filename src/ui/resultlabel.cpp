#include "ui/resultlabel.h"

#include <QAccessible>

namespace kelvara {

ResultLabel::ResultLabel(QWidget *parent)
    : QLabel(parent)
{
}

void ResultLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setAccessibleDescription(text);
}

} // namespace kelvara
