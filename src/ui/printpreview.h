#pragma once
// Printing on the desktop (Platform::print): a print preview whose Print button opens the print
// dialog. Qt Print Support comes with the windows (app/windowmodule.h), which install this as
// the platform's printing (platform/qtplatform.h) when they are loaded.

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace kelvara {

void printWithPreview(QWidget *parent, const QString &documentName,
                      const std::function<void(QPagedPaintDevice &device)> &paint);

} // namespace kelvara
