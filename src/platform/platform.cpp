#include "platform/platform.h"

#include "platform/qtplatform.h"

#include <QVariant>
#include <QWidget>

namespace kelvara {

namespace {
Platform *installed = nullptr;
constexpr const char *kHelpContextProperty = "helpContext";
} // namespace

Platform &platform()
{
    static QtPlatform qtPlatform;
    return installed ? *installed : qtPlatform;
}

void setPlatform(Platform *replacement)
{
    installed = replacement;
}

void showEntryError(QWidget *parent, const QString &message, bool beep)
{
    if (beep)
        platform().beep();
    if (!message.isEmpty())
        platform().messageBox(parent, QStringLiteral("Error"), message, MessageIcon::Error);
}

void setHelpContext(QWidget *control, int context)
{
    control->setProperty(kHelpContextProperty, context);
}

int helpContext(const QWidget *control)
{
    return control->property(kHelpContextProperty).toInt();
}

} // namespace kelvara
