#include "platform/keyevents.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <map>

namespace kelvara {

namespace {

// Remembers, for every key, the window its last press went to, and judges each release by it.
class KeyPressTracker : public QObject {
public:
    static KeyPressTracker &instance()
    {
        static QPointer<KeyPressTracker> tracker;
        if (!tracker) {
            tracker = new KeyPressTracker(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(tracker);
        }
        return *tracker;
    }

    bool lastReleaseFollowedPress() const { return lastReleaseFollowedPress_; }

protected:
    // Runs before each widget that the event reaches, the widget it goes to first included.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (event->type() == QEvent::KeyPress) {
            pressedIn_[static_cast<QKeyEvent *>(event)->key()] = window;
        } else if (event->type() == QEvent::KeyRelease) {
            // A press answers one release: a release passed on to a parent finds it gone.
            const auto press = pressedIn_.find(static_cast<QKeyEvent *>(event)->key());
            lastReleaseFollowedPress_ = press != pressedIn_.end() && press->second == window;
            if (press != pressedIn_.end())
                pressedIn_.erase(press);
        }
        return false;
    }

private:
    using QObject::QObject;

    std::map<int, QPointer<QWidget>> pressedIn_;
    bool lastReleaseFollowedPress_ = false;
};

} // namespace

int keyUpCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterKeyUp;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kTabKeyUp;
    default:
        return qtKey;
    }
}

void watchKeyPresses()
{
    KeyPressTracker::instance();
}

bool keyReleaseFollowsPress()
{
    return KeyPressTracker::instance().lastReleaseFollowedPress();
}

namespace {
constexpr char kReportsKeyReleases[] = "kelvaraReportsKeyReleases";
}

void markReportsKeyReleases(QWidget *control)
{
    control->setProperty(kReportsKeyReleases, true);
}

bool reportsKeyReleases(const QWidget *control)
{
    return control && control->property(kReportsKeyReleases).toBool();
}

} // namespace kelvara
