/*
 * Holds the process-wide choice of Platform, along with small helpers that keep per-control help
 * data in the widgets themselves. platform() falls back to a function-local QtPlatform whenever no
 * replacement is installed. The help context lives in a dynamic property and the pop-up help mark
 * in a window flag, so no separate table of controls is kept.
 */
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
    // The QtPlatform is built on the first call even while a replacement is installed, and it
    // lives until static destruction.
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
    // A control with no such property gives an invalid QVariant, which converts to 0, the value
    // meaning no context.
    return control->property(kHelpContextProperty).toInt();
}

QWidget *helpContextSource(QWidget *control)
{
    // The walk stops after the window itself, so a dialog never takes its parent window's context.
    for (QWidget *w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (helpContext(w) != 0)
            return w;
    }
    return nullptr;
}

void markForPopupHelp(QWidget *window)
{
    window->setWindowFlag(Qt::WindowContextHelpButtonHint);
}

bool usesPopupHelp(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
}

std::uint32_t packHelpPoint(QPoint point)
{
    // Truncating to 16 bits keeps two's complement: x = -10 packs as 0xFFF6, and unpacking
    // sign-extends it through int16_t back to -10. Coordinates outside -32768..32767 do not
    // survive.
    const auto low = static_cast<std::uint32_t>(point.x()) & 0xFFFFu;
    const auto high = static_cast<std::uint32_t>(point.y()) & 0xFFFFu;
    return (high << 16) | low;
}

QPoint unpackHelpPoint(std::uint32_t data)
{
    const auto x = static_cast<std::int16_t>(data & 0xFFFFu);
    const auto y = static_cast<std::int16_t>(data >> 16);
    return {x, y};
}

} // namespace kelvara
