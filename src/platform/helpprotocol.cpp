/*
 * Builds and parses the protocol's lines. Each request line carries the help file name after the
 * second blank, so blanks inside the name survive, and newlines in it become blanks so one request
 * stays one line. parseHelpLine tries the control form first, then the request form.
 */
#include "platform/helpprotocol.h"

#include <QList>

namespace kelvara {

QByteArray helpRequestLine(const QString &helpFile, HelpCommand command, std::uint32_t data)
{
    QString name = helpFile;
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QByteArray::number(static_cast<int>(command)) + ' ' + QByteArray::number(data) + ' '
           + name.toUtf8() + '\n';
}

QByteArray helpControlLine(const QRect &screenRect)
{
    return QStringLiteral("control %1 %2 %3 %4\n")
        .arg(screenRect.x())
        .arg(screenRect.y())
        .arg(screenRect.width())
        .arg(screenRect.height())
        .toLatin1();
}

std::optional<HelpLine> parseHelpLine(const QByteArray &line)
{
    HelpLine parsed;
    if (line.startsWith("control ")) {
        // mid(8) drops "control "; a doubled blank adds an empty part and fails the count of four.
        const QList<QByteArray> parts = line.mid(8).split(' ');
        if (parts.size() != 4)
            return std::nullopt;
        int numbers[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            numbers[i] = parts[i].toInt(&ok);
            if (!ok)
                return std::nullopt;
        }
        parsed.kind = HelpLine::Kind::Control;
        parsed.control = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
        return parsed;
    }
    const qsizetype first = line.indexOf(' ');
    // For "1 42 my file.hlp" first is 1 and second 4, giving command "1", data "42" and the name
    // "my file.hlp".
    const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    if (second < 0)
        return std::nullopt;
    bool commandOk = false;
    bool dataOk = false;
    const int command = line.left(first).toInt(&commandOk);
    parsed.data = line.mid(first + 1, second - first - 1).toUInt(&dataOk);
    if (!commandOk || !dataOk)
        return std::nullopt;
    // A number outside the five handled commands is refused here, so callers never meet another
    // value.
    switch (static_cast<HelpCommand>(command)) {
    case HelpCommand::Context:
    case HelpCommand::Quit:
    case HelpCommand::ContextPopup:
    case HelpCommand::Finder:
    case HelpCommand::SetPopupPos:
        break;
    default:
        return std::nullopt;
    }
    parsed.command = static_cast<HelpCommand>(command);
    parsed.helpFile = QString::fromUtf8(line.mid(second + 1));
    return parsed;
}

} // namespace kelvara
