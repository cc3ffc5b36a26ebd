#pragma once
// What every calculator window shares: a top-level window created hidden, centred on the screen
// when first shown, hidden (never destroyed) when closed; it opens with the focus on its first
// control in tab order, Escape closes it as its Exit button does, and a screen reader announces
// it as a dialog. Small helpers build its labels and numeric fields from a description.

#include "numedit/tnumberedit.h"
#include "ui/windowaccess.h"

#include <QWidget>

class QLabel;
class QFrame;

namespace kelvara {

class CalculatorWindow : public QWidget {
    Q_OBJECT

public:
    enum class Border { Fixed, Sizeable };

    CalculatorWindow(const QString &caption, QSize clientSize, Border border,
                     QWidget *parent = nullptr);

    // Shows the window modeless, or brings it to the front if it is already visible.
    void showModeless();

    // Places the window's outer top-left corner at `topLeft` for good: it is then not centred
    // when first shown.
    void setDesignedPosition(QPoint topLeft);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Runs once, when the first control has taken the focus the window gives it at its first
    // showing (its focus entry has run by then).
    virtual void firstControlEntered() {}

private:
    bool centred_ = false;
    FirstFocus firstFocus_;
};

// Moves a top-level window to the centre of the primary screen.
void centreOnScreen(QWidget *window);

// A numeric field as a window describes it.
struct FieldDescription {
    const char *name;
    QRect geometry;
    QString hint;
    int helpContext = 0;
    NumberEditSettings settings;
    bool tabStop = true;
};

TNumberEdit *makeNumberField(QWidget *parent, const FieldDescription &description);

// A label at `position`; with a buddy, the buddy's accessible name follows the label's text.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint position,
                  QWidget *buddy = nullptr);
// Changes a label's text and its buddy's accessible name with it.
void setCaption(QLabel *label, const QString &text);

// A name that says the unit after the words it has: "Supply Voltage" and "V" give
// "Supply Voltage (V)".
QString withUnit(const QString &name, const QString &unit);
// Adds the unit shown beside `control` to its accessible name.
void addUnitToName(QWidget *control, const QString &unit);

// A panel filling `parent`, with a raised bevel.
QFrame *makePanel(QWidget *parent, const char *name);

} // namespace kelvara
