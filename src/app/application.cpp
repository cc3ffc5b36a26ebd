#include "app/application.h"

#include "app/help.h"
#include "platform/guard.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

#include <exception>

namespace kelvara {

namespace {

// The name of the installed desktop entry, icon and software-centre description (data/).
constexpr const char *kApplicationId = "org.kelvara.Calculations";

// The application icon, made of the pictures built into the program (one a size, drawn from the
// vector icon at build time by src/CMakeLists.txt). A picture is read only when a size is asked
// for: reading them all, or a vector icon's libraries, would lengthen every start.
class PictureIcon : public QIconEngine {
public:
    PictureIcon()
    {
        for (const QFileInfo &picture :
             QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
            pictures_.insert(picture.baseName().toInt(), picture.filePath());
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        if (pictures_.isEmpty() || size.isEmpty())
            return {};
        // The smallest picture at least as large as asked for, else the largest.
        auto picture = pictures_.lowerBound(std::max(size.width(), size.height()));
        if (picture == pictures_.end())
            --picture;
        QPixmap pixmap(picture.value());
        if (pixmap.size() != size)
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled)
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, nullptr);
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : pictures_.keys())
            sizes << QSize(size, size);
        return sizes;
    }

    QIconEngine *clone() const override { return new PictureIcon(*this); }
    QString key() const override { return QStringLiteral("KelvaraPictureIcon"); }

private:
    QMap<int, QString> pictures_; // by size in pixels
};

} // namespace

KelvaraApplication::KelvaraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(kApplicationTitle));
    // The desktop groups the windows under the installed application entry of this name and
    // takes its icon from there; the icon set here is for the window frames and for a program
    // run without being installed.
    setDesktopFileName(QString::fromLatin1(kApplicationId));
    setWindowIcon(QIcon(new PictureIcon));
    kelvara::setHelpFile(QString::fromLatin1(kStartupHelpFile));
    installHelpKey();
    installLocalHelpViewer();
    // A help viewer left open on the current help file closes with the program.
    connect(this, &QCoreApplication::aboutToQuit, this,
            guard([] { requestHelp(HelpCommand::Quit); }));
}

KelvaraApplication *KelvaraApplication::instance()
{
    return qobject_cast<KelvaraApplication *>(QCoreApplication::instance());
}

QString KelvaraApplication::helpFile() const
{
    return kelvara::helpFile();
}

void KelvaraApplication::setHelpFile(const QString &name)
{
    kelvara::setHelpFile(name);
}

bool KelvaraApplication::notify(QObject *receiver, QEvent *event)
{
    // Our handlers catch their own errors (platform/guard.h); this catch is the last resort for
    // one that escaped anyway, after unwinding through the toolkit's event delivery.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showHandlerError(std::current_exception());
    }
    return false;
}

} // namespace kelvara
