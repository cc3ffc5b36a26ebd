#include "app/help.h"

#include "helpviewer/helpviewer.h"
#include "platform/guard.h"
#include "platform/qtplatform.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRect>
#include <QWidget>

namespace kelvara {

namespace {

constexpr const char *kHelpMenuFile = "Kelvara.Hlp";

class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    // The application's filter sees the press before the focused control does; a press the
    // control passes on to its parents is not seen again, because it is taken here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        bool taken = false;
        guarded([&] {
            if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
                return;
            const auto *key = static_cast<const QKeyEvent *>(event);
            if ((key->key() != Qt::Key_F1 && key->key() != Qt::Key_Help)
                || key->modifiers() != Qt::NoModifier)
                return;
            auto *control = static_cast<QWidget *>(watched);
            // Open menus and list pop-ups keep the key.
            if (control->window()->windowType() == Qt::Popup)
                return;
            taken = true;
            contextHelp(control);
        });
        return taken;
    }
};

QString &currentHelpFile()
{
    static QString name;
    return name;
}

} // namespace

QString helpFile()
{
    return currentHelpFile();
}

void setHelpFile(const QString &name)
{
    currentHelpFile() = name;
}

void requestHelp(HelpCommand command, std::uint32_t data)
{
    platform().help(helpFile(), command, data);
}

void showHelpContents()
{
    setHelpFile(QString::fromLatin1(kHelpMenuFile));
    requestHelp(HelpCommand::Finder);
}

void showHelpTopic(int context)
{
    setHelpFile(QString::fromLatin1(kHelpMenuFile));
    requestHelp(HelpCommand::Context, static_cast<std::uint32_t>(context));
}

void contextHelp(QWidget *control)
{
    QWidget *source = helpContextSource(control);
    if (!source)
        return;
    const auto context = static_cast<std::uint32_t>(helpContext(source));
    if (usesPopupHelp(control->window())) {
        platform().setHelpPopupControl(QRect(source->mapToGlobal(QPoint(0, 0)), source->size()));
        requestHelp(HelpCommand::SetPopupPos, packHelpPoint(source->mapToGlobal(QPoint(0, 0))));
        requestHelp(HelpCommand::ContextPopup, context);
    } else {
        requestHelp(HelpCommand::Context, context);
    }
}

void installHelpKey()
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new HelpKey(application));
}

void installLocalHelpViewer()
{
    setLocalHelpViewerMaker([]() -> LocalHelpViewer * { return new HelpViewer; });
}

} // namespace kelvara
