#pragma once
// The lines the program and its help viewer process (kelvara-help) exchange over a local socket.
// The program sends one line per help request, "<command number> <data> <help file name>", the
// name last because it may hold blanks, and before a pop-up the line "control <x> <y> <w> <h>"
// with the screen rectangle of the control it is about. The viewer answers every line with its
// state, "<process id> <window shown> <pop-up shown> <page>" (shown as 1 or 0, the page as
// HelpViewer::currentPage(), "-" when none).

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

// The viewer's server name: one per user and per run of the program.
QString helpServerName(qint64 programProcessId);

} // namespace kelvara
