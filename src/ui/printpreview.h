#pragma once
// Printing on the desktop (Platform::print): a print preview whose commands are buttons and
// fields in the tab order, so that the keyboard alone prints; its Print… opens the print dialog.
// Qt Print Support comes with the windows (app/windowmodule.h), which install printWithPreview
// as the platform's printing (platform/qtplatform.h) when they are loaded.

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace kelvara {

void printWithPreview(QWidget *parent, const QString &documentName,
                      const std::function<void(QPagedPaintDevice &device)> &paint);

// The preview: the pages as they will print. It opens with the focus on "Print…", which Ctrl+P
// presses wherever the focus is, and Enter wherever it is not on another button (Enter presses
// the button with the focus); Escape and "Close" close it without printing. The page field
// shows the page the view has scrolled to, and the view marks its focus.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT

public:
    using Paint = std::function<void(QPagedPaintDevice &device)>;

    // A preview of the document `paint` lays out on `printer`'s pages (not owned), titled
    // "Print Preview - `documentName`".
    PrintPreviewWindow(QPrinter *printer, const QString &documentName, Paint paint,
                       QWidget *parent = nullptr);

    // How "Print…" asks where to print and "Page Setup…" how: the system's print and page
    // setup dialogs, each true when the user confirmed. A test puts its own answer here.
    std::function<bool(QPrinter &printer, QWidget *parent)> choosePrinter;
    std::function<bool(QPrinter &printer, QWidget *parent)> setUpPage;

    // "Print…": asks for the printer and, confirmed, prints every page and closes the preview.
    void print();
    // "Page Setup…": asks for the page and, confirmed, lays the pages out again.
    void pageSetup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void connectEvents();
    void pagesChanged();
    void zoomChosen(int index);

    QPrinter *printer_;
    Paint paint_;
    QPrintPreviewWidget *pages_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *pageSetup_ = nullptr;
    QPushButton *close_ = nullptr;
    QComboBox *orientation_ = nullptr;
    QComboBox *zoom_ = nullptr;
    QSpinBox *page_ = nullptr;
    QLabel *pageCount_ = nullptr;
};

} // namespace kelvara
