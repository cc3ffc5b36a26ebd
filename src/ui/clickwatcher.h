#pragma once
// The click of a control that has no click signal of its own (a numeric field): a left-button
// press and release on the control while it is enabled. A disabled control gets no clicks.

#include <QObject>

class QWidget;

namespace kelvara {

class ClickWatcher : public QObject {
    Q_OBJECT

public:
    // Watches `control`, which owns the watcher.
    explicit ClickWatcher(QWidget *control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *control_;
};

} // namespace kelvara
