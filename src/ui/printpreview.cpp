#include "ui/printpreview.h"

#include "platform/guard.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kelvara {

void printWithPreview(QWidget *parent, const QString &documentName,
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
