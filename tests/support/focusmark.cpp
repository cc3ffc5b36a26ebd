#include "support/focusmark.h"

#include "support/contrast.h"
#include "support/windowtest.h"

#include <QImage>
#include <QWidget>

namespace kelvara::test {

int focusMarkArea(QWidget *control, QWidget *elsewhere)
{
    QWidget *window = control->window();
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    const QRect around = place.adjusted(-4, -4, 4, 4).intersected(window->rect());
    // A mark lies along the control's edges: what its inside shows (a selection that takes the
    // highlight colour with the focus) is no mark.
    const QRect inside = place.adjusted(4, 4, -4, -4).translated(-around.topLeft());
    focus(elsewhere);
    const QImage before = window->grab(around).toImage();
    focus(control);
    const QImage after = window->grab(around).toImage();
    if (before.size() != after.size())
        return 0;
    int area = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!inside.contains(x, y) && contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0)
                ++area;
        }
    }
    return area;
}

int twoPixelPerimeter(const QWidget *control)
{
    return 2 * 2 * (control->width() + control->height());
}

} // namespace kelvara::test
