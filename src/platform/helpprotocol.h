#pragma once
// The lines the program and its help viewer process (kelvara-help) exchange over a local socket
// (helpviewerprocess.h).
// The program sends one line per help request, "<command number> <data> <help file name>", the
// name last because it may hold blanks, and before a pop-up the line "control <x> <y> <w> <h>"
// with the screen rectangle of the control it is about. The viewer answers every line with its
// state, "<process id> <lines served> <window shown> <pop-up shown> <x>,<y>,<w>,<h> <page>"
// (shown as 1 or 0; the pop-up's frame on the screen; the page as HelpViewer::currentPage(),
// "-" when none), or with "? <line>" for a line it does not understand.

#include "platform/platform.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <optional>

namespace kelvara {

struct HelpLine {
    enum class Kind { Request, Control };
    Kind kind = Kind::Request;
    HelpCommand command = HelpCommand::Finder;
    std::uint32_t data = 0;
    QString helpFile;
    QRect control;
};

QByteArray helpRequestLine(const QString &helpFile, HelpCommand command, std::uint32_t data);
QByteArray helpControlLine(const QRect &screenRect);
// The line without its end of line; nothing for a line of neither kind.
std::optional<HelpLine> parseHelpLine(const QByteArray &line);

// The descriptor at which the viewer process finds its end of the connection.
constexpr int kHelpViewerConnection = 3;

} // namespace kelvara
