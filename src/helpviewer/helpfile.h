#pragma once
// The help file: one HTML document holding a contents page and one topic per context number.
// Each page begins with a level-1 heading that carries the page's id ("contents", "topic-N" for
// context number N, or a lower-case name for a page reached only by links) and runs to the next
// such heading or to the end of the body. Pages link to each other with "#id", so the file also
// reads well in a web browser.
// Right after its heading a page may carry one line `<p class="keywords">a; b; c</p>`: the words
// the viewer's index lists it under. The file's style sheet hides that line in a browser, and the
// page's html here leaves it out.

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace kelvara {

class HelpFile {
public:
    struct Page {
        QString title; // the heading's text
        QString html;  // the page from its heading on, without its keywords line
        QStringList keywords;
    };

    // The keywords of every page, whichever letter case each page writes them in, sorted without
    // regard to case; each with the ids of its pages in the file's order.
    struct IndexEntry {
        QString keyword;
        QStringList ids;
    };

    static std::optional<HelpFile> read(const QString &path);
    static HelpFile parse(const QString &html);

    static QString contentsId() { return QStringLiteral("contents"); }
    static QString topicId(int context) { return QStringLiteral("topic-%1").arg(context); }

    QString title() const { return title_; }
    // The file's own style sheet, for the pages shown apart from it.
    QString styleSheet() const { return styleSheet_; }
    const Page *page(const QString &id) const;
    const Page *topic(int context) const { return page(topicId(context)); }
    // Every context number with a topic, in ascending order.
    QList<int> contexts() const;
    // The id of every page, in the order the file holds them.
    QStringList pageIds() const { return order_; }
    QList<IndexEntry> index() const;

private:
    QString title_;
    QString styleSheet_;
    std::map<QString, Page> pages_;
    QStringList order_;
};

// The folders a bare help file name is looked for in, in order: `programFolder` itself (the build
// tree, a program copied with its help file), then the data folder of an installed tree. The data
// folder is found from the program's folder rather than from a fixed prefix, so a tree installed
// under any prefix finds its own help file.
QStringList helpFolders(const QString &programFolder);

// The program's help file, named as it is installed; requests name it in either letter case.
inline constexpr const char *kHelpFileName = "Kelvara.HLP";

// A help file name as a message names the file a user would look for: a bare name of the
// program's help file in any letter case ("Kelvara.Hlp") as it is installed, "Kelvara.HLP"; any
// other name as it is given.
QString shownHelpFileName(const QString &name);

// The file a help file name stands for, whichever letter case the name is written in: a bare
// name is looked for in the help folders of `programFolder`, the first holding it wins; a name
// with a folder ("\" or "/") in that folder only. An empty string when there is no such file.
QString locateHelpFile(const QString &name, const QString &programFolder);

} // namespace kelvara
