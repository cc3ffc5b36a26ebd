#include "platform/qtplatform.h"

#include "platform/guard.h"
#include "platform/helpviewer.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

namespace kelvara {

namespace {
QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
// Ends a local event loop when the watched window is hidden.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *window, QEventLoop &loop) : loop_(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        return false;
    }

private:
    QEventLoop &loop_;
};

} // namespace

void QtPlatform::showModal(QWidget *window)
{
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    loop.exec(QEventLoop::DialogExec);
    window->setWindowModality(Qt::NonModal);
}

void QtPlatform::messageBox(QWidget *parent, const QString &title, const QString &text,
                            MessageIcon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtPlatform::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

namespace {

QString chooseFile(QWidget *parent, const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(options.filters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setDirectory(options.initialFolder);
    // The save dialog asks before it overwrites a file (the toolkit's default, stated here).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

QString QtPlatform::openFileName(QWidget *parent, const FileDialogOptions &options)
{
    return chooseFile(parent, options, QFileDialog::AcceptOpen);
}

QString QtPlatform::saveFileName(QWidget *parent, const FileDialogOptions &options)
{
    return chooseFile(parent, options, QFileDialog::AcceptSave);
}

HelpViewer &QtPlatform::viewer()
{
    if (!viewer_) {
        viewer_ = new HelpViewer;
        // Top-level widgets outlive the application object unless deleted before it goes.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer_,
                         guard([viewer = viewer_.data()] { viewer->deleteLater(); }));
    }
    return *viewer_;
}

void QtPlatform::help(const QString &helpFile, HelpCommand command, std::uint32_t data)
{
    if (!viewer_ && command == HelpCommand::Quit)
        return;
    viewer().request(helpFile, command, data);
}

void QtPlatform::setHelpPopupControl(const QRect &screenRect)
{
    viewer().setPopupControl(screenRect);
}

void QtPlatform::beep()
{
    QApplication::beep();
}

QString QtPlatform::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtPlatform::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

void QtPlatform::setClipboardTable(const QString &text, const QString &html)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
}

void QtPlatform::setClipboardImage(const QImage &image)
{
    QApplication::clipboard()->setImage(image);
}

void QtPlatform::print(QWidget *parent, const QString &documentName,
                       const std::function<void(QPagedPaintDevice &device)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Print Preview - %1").arg(documentName));
    preview.setAccessibleName(preview.windowTitle());
    // The preview draws the pages as it needs them, from inside Qt's event delivery.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     guard([&paint](QPrinter *device) { paint(*device); }));
    preview.exec();
}

} // namespace kelvara
