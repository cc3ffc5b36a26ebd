/*
 * Turns the help file's HTML into pages and finds that file on disk. read loads the file as UTF-8
 * and passes it to parse. parse takes the title and the first style block, then cuts the body at
 * each level-1 heading that has an id, up to the next such heading or the body's end. It removes a
 * keywords line found right after a heading and stores each page by id, keeping the ids in file
 * order. contexts and index are built from those pages. helpFolders, findInFolder and
 * locateHelpFile resolve a requested name to a file path, ignoring letter case.
 */
#include "helpviewer/helpfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace kelvara {

namespace {

// Returns capture group 1 of the first match, trimmed, or an empty string when nothing matches.
QString firstMatch(const QString &html, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(html);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// Removes every tag and decodes only &amp;, &lt; and &gt;. Any other entity is kept as written,
// and the whitespace is then collapsed.
QString plainText(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .simplified();
}

} // namespace

// Fails only when the file cannot be opened. A readable file with no headings still gives a
// HelpFile, just one with no pages.
std::optional<HelpFile> HelpFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(QString::fromUtf8(file.readAll()));
}

HelpFile HelpFile::parse(const QString &html)
{
    static const QRegularExpression titlePattern(
        QStringLiteral("<title>(.*?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression stylePattern(
        QStringLiteral("<style[^>]*>(.*?)</style>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The id must open a heading tag as its first attribute. Because the pattern is
    // case-insensitive, the id's letter ranges also accept capitals.
    static const QRegularExpression headingPattern(
        QStringLiteral("<h1\\s+id=\"([a-z][a-z0-9-]*)\"[^>]*>(.*?)</h1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The trailing \s* makes the removed match take the blank after the line with it.
    static const QRegularExpression keywordsPattern(
        QStringLiteral("<p\\s+class=\"keywords\"[^>]*>(.*?)</p>\\s*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bodyEndPattern(QStringLiteral("</body>"),
                                                   QRegularExpression::CaseInsensitiveOption);

    HelpFile file;
    file.title_ = plainText(firstMatch(html, titlePattern));
    file.styleSheet_ = firstMatch(html, stylePattern);

    // Pages run to the closing body tag, or to the end of the text when there is none.
    qsizetype end = html.indexOf(bodyEndPattern);
    if (end < 0)
        end = html.size();
    QList<QRegularExpressionMatch> headings;
    for (auto it = headingPattern.globalMatch(html); it.hasNext();)
        headings << it.next();
    // Each page runs from its heading's start to the next heading's start. For example, headings
    // at 100 and 400 with the body ending at 900 give pages [100, 400) and [400, 900), each
    // trimmed.
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const QRegularExpressionMatch &heading = headings[i];
        const qsizetype start = heading.capturedStart();
        const qsizetype stop = i + 1 < headings.size() ? headings[i + 1].capturedStart() : end;
        QString pageHtml = html.mid(start, stop - start).trimmed();
        QStringList keywords;
        // Only a line right after the heading names the page's keywords.
        const qsizetype afterHeading = heading.capturedLength();
        const QRegularExpressionMatch line = keywordsPattern.match(pageHtml, afterHeading);
        // The keywords line counts only when nothing but whitespace separates it from the heading.
        // Otherwise it stays in the page and the page gets no keywords.
        if (line.hasMatch()
            && pageHtml.mid(afterHeading, line.capturedStart() - afterHeading).trimmed().isEmpty()) {
            // The line is split on semicolons, each keyword's whitespace is collapsed, and empty
            // pieces are dropped: "a; ; b" gives "a" and "b".
            for (const QString &keyword : plainText(line.captured(1)).split(QLatin1Char(';'))) {
                if (const QString word = keyword.simplified(); !word.isEmpty())
                    keywords << word;
            }
            pageHtml.remove(line.capturedStart(), line.capturedLength());
        }
        // The first page of an id wins, as a browser following "#id" would find it.
        if (file.pages_.try_emplace(heading.captured(1),
                                    Page{plainText(heading.captured(2)), pageHtml, keywords})
                .second)
            file.order_ << heading.captured(1);
    }
    return file;
}

const HelpFile::Page *HelpFile::page(const QString &id) const
{
    const auto found = pages_.find(id);
    return found == pages_.end() ? nullptr : &found->second;
}

// The prefix is topicId(0) without its last character ("topic-"). The map is walked in string
// order, where "topic-10" comes before "topic-2", so the numbers are sorted afterwards. A
// remainder that is not a number gives 0.
QList<int> HelpFile::contexts() const
{
    QList<int> numbers;
    const QString prefix = topicId(0).chopped(1);
    for (const auto &[id, page] : pages_) {
        if (id.startsWith(prefix))
            numbers << id.mid(prefix.size()).toInt();
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Pages are walked in file order and keywords are merged without regard to case, keeping the first
// spelling seen. A page is added to an entry once. For example, page a with "Torque; torque" and
// page b with "TORQUE" give one entry "Torque" with ids a, b.
QList<HelpFile::IndexEntry> HelpFile::index() const
{
    QList<IndexEntry> entries;
    for (const QString &id : order_) {
        for (const QString &keyword : pages_.at(id).keywords) {
            const auto same = std::find_if(entries.begin(), entries.end(), [&](const IndexEntry &entry) {
                return entry.keyword.compare(keyword, Qt::CaseInsensitive) == 0;
            });
            if (same == entries.end())
                entries << IndexEntry{keyword, {id}};
            else if (!same->ids.contains(id))
                same->ids << id;
        }
    }
    // Merging leaves no two keywords equal without regard to case, so the sort only orders them
    // alphabetically.
    std::stable_sort(entries.begin(), entries.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QStringList helpFolders(const QString &programFolder)
{
    const QDir program(programFolder);
    // The data folder is the program folder joined with the relative path the build defines. Both
    // paths are cleaned so that the same folder reached two ways is listed once.
    const QString data = QDir::cleanPath(program.filePath(QStringLiteral(KELVARA_DATA_FROM_PROGRAM)));
    QStringList folders{programFolder};
    if (data != QDir::cleanPath(programFolder))
        folders << data;
    return folders;
}

namespace {

QString findInFolder(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // The exact name is tried first. If it is not there, the folder's files are scanned in name
    // order and the first name equal to it without regard to case wins.
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace

QString shownHelpFileName(const QString &name)
{
    const QString installed = QLatin1String(kHelpFileName);
    return name.compare(installed, Qt::CaseInsensitive) == 0 ? installed : name;
}

// Backslashes become slashes first, so "docs\kelvara.hlp" looks in "docs" for "kelvara.hlp". A
// bare name searches the help folders. A name whose only slash comes first searches the root. A
// name ending in a slash has no file name and finds nothing.
QString locateHelpFile(const QString &name, const QString &programFolder)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString fileName = path.mid(slash + 1);
    if (fileName.isEmpty())
        return {};
    // A relative folder in the name is resolved by QDir against the current working folder.
    const QStringList folders = slash < 0    ? helpFolders(programFolder)
                                : slash == 0 ? QStringList{QStringLiteral("/")}
                                             : QStringList{path.left(slash)};
    for (const QString &folder : folders) {
        if (QString found = findInFolder(folder, fileName); !found.isEmpty())
            return found;
    }
    return {};
}

} // namespace kelvara
