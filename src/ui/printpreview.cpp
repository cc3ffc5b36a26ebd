#include "ui/printpreview.h"

#include "platform/focusmark.h"
#include "platform/guard.h"
#include "platform/screenplace.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace kelvara {

namespace {

// The zoom list: the two fits, then fixed factors.
struct Zoom {
    const char *text;
    QPrintPreviewWidget::ZoomMode mode;
    qreal factor;
};
constexpr Zoom kZooms[] = {
    {"Fit Width", QPrintPreviewWidget::FitToWidth, 0},
    {"Fit Page", QPrintPreviewWidget::FitInView, 0},
    {"50%", QPrintPreviewWidget::CustomZoom, 0.5},
    {"75%", QPrintPreviewWidget::CustomZoom, 0.75},
    {"100%", QPrintPreviewWidget::CustomZoom, 1.0},
    {"150%", QPrintPreviewWidget::CustomZoom, 1.5},
    {"200%", QPrintPreviewWidget::CustomZoom, 2.0},
};

bool systemPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool systemPageSetupDialog(QPrinter &printer, QWidget *parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

template <class Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel *labelFor(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
}

} // namespace

void printWithPreview(QWidget *parent, const QString &documentName,
                      const std::function<void(QPagedPaintDevice &device)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    PrintPreviewWindow preview(&printer, documentName, paint, parent);
    preview.exec();
}

PrintPreviewWindow::PrintPreviewWindow(QPrinter *printer, const QString &documentName, Paint paint,
                                       QWidget *parent)
    : QDialog(parent)
    , choosePrinter(systemPrintDialog)
    , setUpPage(systemPageSetupDialog)
    , printer_(printer)
    , paint_(std::move(paint))
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview - %1").arg(documentName));
    setAccessibleName(windowTitle());
    createControls();
    connectEvents();
    resize(sizeOnScreen(this, QSize(820, 900)));
}

void PrintPreviewWindow::createControls()
{
    print_ = named(new QPushButton(QStringLiteral("&Print\u2026")), "PrintButton");
    print_->setDefault(true);
    print_->setToolTip(QStringLiteral("Choose a printer and print every page (Ctrl+P)"));
    pageSetup_ = named(new QPushButton(QStringLiteral("Page &Setup\u2026")), "PageSetupButton");
    pageSetup_->setToolTip(QStringLiteral("Choose the paper, its orientation and the margins"));
    close_ = named(new QPushButton(QStringLiteral("&Close")), "CloseButton");
    close_->setToolTip(QStringLiteral("Close the preview without printing (Escape)"));
    // Enter presses the button with the focus, and Print… from any other control.
    for (QPushButton *button : {pageSetup_, close_})
        button->setAutoDefault(true);

    orientation_ = named(new QComboBox, "Orientation");
    orientation_->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    zoom_ = named(new QComboBox, "Zoom");
    for (const Zoom &zoom : kZooms)
        zoom_->addItem(QString::fromLatin1(zoom.text));
    page_ = named(new QSpinBox, "Page");
    page_->setRange(1, 1);
    pageCount_ = named(new QLabel(QStringLiteral("of 1")), "PageCount");

    pages_ = named(new QPrintPreviewWidget(printer_, this), "Preview");
    pages_->fitToWidth();
    // The view inside the preview scrolls the pages with the arrow keys: it takes the focus.
    QWidget *view = pages_->findChild<QGraphicsView *>();
    if (!view)
        view = pages_;
    named(view, "Pages")->setAccessibleName(QStringLiteral("Pages"));
    view->setAccessibleDescription(QStringLiteral("The pages as they will print"));
    view->setFocusPolicy(Qt::StrongFocus);
    showFocusMark(view);

    auto *bar = new QHBoxLayout;
    bar->addWidget(print_);
    bar->addWidget(pageSetup_);
    bar->addSpacing(12);
    bar->addWidget(labelFor(QStringLiteral("&Orientation:"), orientation_));
    bar->addWidget(orientation_);
    bar->addWidget(labelFor(QStringLiteral("&Zoom:"), zoom_));
    bar->addWidget(zoom_);
    bar->addWidget(labelFor(QStringLiteral("P&age:"), page_));
    bar->addWidget(page_);
    bar->addWidget(pageCount_);
    bar->addStretch();
    bar->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(pages_, 1);

    const QList<QWidget *> order{print_, pageSetup_, orientation_, zoom_, page_, view, close_};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void PrintPreviewWindow::connectEvents()
{
    connect(pages_, &QPrintPreviewWidget::paintRequested, this,
            guard([this](QPrinter *printer) { paint_(*printer); }));
    connect(pages_, &QPrintPreviewWidget::previewChanged, this,
            guard(this, &PrintPreviewWindow::pagesChanged));
    connect(print_, &QPushButton::clicked, this, guard(this, &PrintPreviewWindow::print));
    connect(pageSetup_, &QPushButton::clicked, this, guard(this, &PrintPreviewWindow::pageSetup));
    connect(close_, &QPushButton::clicked, this, guard([this] { reject(); }));
    auto *printKey = new QShortcut(QKeySequence::Print, this);
    printKey->setObjectName(QStringLiteral("PrintKey"));
    connect(printKey, &QShortcut::activated, this, guard(this, &PrintPreviewWindow::print));
    connect(orientation_, &QComboBox::activated, this, guard([this](int index) {
                pages_->setOrientation(index == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
            }));
    connect(zoom_, &QComboBox::activated, this, guard(this, &PrintPreviewWindow::zoomChosen));
    connect(page_, &QSpinBox::valueChanged, this,
            guard([this](int page) { pages_->setCurrentPage(page); }));
}

void PrintPreviewWindow::showEvent(QShowEvent *event)
{
    guarded([&] {
        QDialog::showEvent(event);
        print_->setFocus(Qt::OtherFocusReason);
    });
}

void PrintPreviewWindow::pagesChanged()
{
    const int count = std::max(1, pages_->pageCount());
    page_->setRange(1, count);
    pageCount_->setText(QStringLiteral("of %1").arg(count));
    page_->setAccessibleDescription(count == 1 ? QStringLiteral("1 page in all")
                                               : QStringLiteral("%1 pages in all").arg(count));
    // The page field follows the pages as they are scrolled, without moving them itself.
    {
        const QSignalBlocker quiet(page_);
        page_->setValue(pages_->currentPage());
    }
    const QSignalBlocker quiet(orientation_);
    orientation_->setCurrentIndex(pages_->orientation() == QPageLayout::Landscape ? 1 : 0);
}

void PrintPreviewWindow::zoomChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kZooms)))
        return;
    const Zoom &zoom = kZooms[index];
    pages_->setZoomMode(zoom.mode);
    if (zoom.mode == QPrintPreviewWidget::CustomZoom)
        pages_->setZoomFactor(zoom.factor);
}

void PrintPreviewWindow::print()
{
    if (!choosePrinter(*printer_, this))
        return;
    paint_(*printer_);
    accept();
}

void PrintPreviewWindow::pageSetup()
{
    if (setUpPage(*printer_, this))
        pages_->updatePreview();
}

} // namespace kelvara
