#pragma once
// What every calculator window shares: a top-level window created hidden, centred on the screen
// (or put where it was designed to go) and kept wholly on it when first shown, hidden (never destroyed) when closed; it opens with the focus on its first
// control in tab order, Escape closes it as its Exit button does, and a screen reader announces
// it as a dialog. Small helpers build its labels and numeric fields from a description.

#include "item/jobitem.h"
#include "numedit/tnumberedit.h"
#include "report/reportrender.h"
#include "report/resultsheet.h"
#include "platform/windowaccess.h"
#include "platform/screenplace.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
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

    // Places the window's outer top-left corner at `topLeft` for good, as near to it as the
    // screen allows: it is then not centred when first shown.
    void setDesignedPosition(QPoint topLeft);

    // The window's inputs and results in the texts it shows them, for the commands below.
    virtual ResultSheet resultSheet() const;

    // "Copy Results" (Ctrl+Shift+C), "Print…" (Ctrl+P) and "Export Report…" (Ctrl+Shift+S),
    // in the window's context menu once addResultCommands has run.
    void copyResults();
    void printResults();
    void exportResults();

    // The window's inputs as an item of a job: the command kelvara-calc runs for them, with its
    // options named as the tool names them and their values as the boxes hold them. A window
    // that is no calculation gives an item without a command.
    virtual JobItem jobItem() const;
    // Sets the inputs an item of the window's command holds (one jobItem() made, or one the
    // tool takes) and recalculates, as opening a file does. What the item does not hold keeps
    // the value it has.
    virtual void openJobItem(const JobItem &item);

    // "Add to Job…": asks for the item's name, offering the document name, and hands the window's
    // item to `destination` (the open job). Without a destination the command is not offered.
    void setJobDestination(std::function<void(JobItem)> destination);
    void addToJob();

    // The name of the file whose data the window shows ("pump" for pump.mot), empty for data
    // typed in: the save commands offer it before the caption, "pump - Calculate Start Current".
    // The motor-starting window names its motor file, and the windows it opens take it from it.
    void setDocumentName(const QString &name) { documentName_ = name; }
    const QString &documentName() const { return documentName_; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Runs when the window's palette has changed (the desktop turned to dark colours, say): a
    // window that gives its controls colours of their own, of the palette's colour scheme
    // (core/colourscheme.h) or copied from the palette, gives them again here. The window's
    // palette is the new one; its controls' palettes follow after.
    virtual void paletteChanged() {}
    // Runs once, when the first control has taken the focus the window gives it at its first
    // showing (its focus entry has run by then).
    virtual void firstControlEntered() {}

    // Adds the three commands to the window, with their shortcuts; a window calls it once its
    // controls are built.
    void addResultCommands();
    // "Add to Job…" after a separator, in the window's context menu: addResultCommands adds it
    // last; a window with commands of its own (the graph's pictures) adds it after them.
    void addJobCommand();
    // Runs before Copy Results, Print… and Export Report… read the window: a window whose boxes
    // may hold an entry still being typed reports it here, as its other commands do.
    virtual void beforeResultCommand() {}
    // The name Export Report… and the window's other save commands offer, without its suffix:
    // the document name and the window's caption.
    QString suggestedFileName() const;
    // The pictures the sheet's graphs name; none unless a window draws some.
    virtual QList<ReportImage> reportImages(const ResultSheet &sheet) const;
    // What the printed and exported report carries after the window's own sheet; Copy Results
    // leaves it out. None unless a window says otherwise.
    virtual std::vector<ReportSection> reportSections() const { return {}; }
    // The report Print… and Export Report… make: the sheet with its sections and every picture.
    ReportSection reportContent() const;

    QAction *copyResultsAction() const { return copyResults_; }
    QAction *printAction() const { return print_; }
    QAction *exportAction() const { return export_; }
    QAction *reportDetailsAction() const { return reportDetails_; }
    QAction *addToJobAction() const { return addToJob_; }

private:
    QString documentName_;
    bool placed_ = false;
    std::optional<QPoint> designedPosition_;
    FirstFocus firstFocus_;
    QAction *copyResults_ = nullptr;
    QAction *print_ = nullptr;
    QAction *export_ = nullptr;
    QAction *reportDetails_ = nullptr;
    QAction *jobSeparator_ = nullptr;
    QAction *addToJob_ = nullptr;
    std::function<void(JobItem)> jobDestination_;
};

// A row of the sheet for a box and the label that names it: the label's text split into its
// words and the unit in brackets at its end, the box's text as its value.
SheetRow sheetRow(const QLabel *label, const QString &value, const QString &unit = {});
// The same with a label text given.
SheetRow sheetRow(const QString &label, const QString &value, const QString &unit = {});
// A box's row from its accessible name, which follows the label beside it, and its text.
SheetRow boxRow(const QWidget *box, const QString &unit = {});
// Whether `widget` shows its colour `role` in red, of either colour scheme: a result's warning
// state.
bool shownRed(const QWidget *widget, QPalette::ColorRole role);

// A field's number as an item's option holds it: its Value in full, in the tool's number form.
std::string fieldOption(const TNumberEdit *field);
// Writes the item's option `name`, when it holds it, into `field` through the value setter.
void setFieldFromOption(TNumberEdit *field, const JobItem &item, std::string_view name);
// Checks `button` as a user's click would, so that its handler runs, when it is not checked yet.
void choose(QAbstractButton *button, bool checked = true);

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
