#include "report/reportrender.h"

#include "core/errors.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QTextObjectInterface>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace kelvara {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Error("The picture could not be written as PNG");
    return bytes;
}

QByteArray svgBytes(QSize size, const QString &title, const PictureDrawing &drawing)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    {
        QPainter painter(&generator);
        drawing(painter);
    }
    return bytes;
}

namespace {

// The report's pixels: 96 to the inch, as a screen lays the HTML out.
constexpr qreal kReportDpi = 96.0;
// The bands of the page header (two lines) and footer (one line), in the report's pixels, and
// the space between their texts and the rule that sets them off from the page's body.
constexpr int kBandFontPixels = 10;
constexpr qreal kBandRuleGap = 4.0;
constexpr qreal kHeaderBand = 36.0;
constexpr qreal kFooterBand = 22.0;

// The report's text in pixels of the report, so that a page's type does not depend on the
// device's resolution: 12 pixels are 9 points. Without ligatures, so that a PDF reader finds
// "fixed" and "figures" as they are spelled.
QFont reportFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPixelSize(pixels);
    return font;
}

// A place where a page may end; inside a table, the table's heading row, which the next page
// repeats above the rows it continues with.
struct PageBreak {
    qreal y = 0;
    qreal headTop = 0;
    qreal headBottom = 0;
    bool forced = false; // a new page begins here (an item of a job's report)
};

bool beginsPage(const QTextFormat &format)
{
    return (format.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore)
           != 0;
}

// The top of `row`'s cells, their border and padding included.
qreal rowTop(const QAbstractTextDocumentLayout &layout, const QTextTable &table, int row,
             qreal below)
{
    qreal top = below;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.isValid() && cell.row() == row)
            top = std::min(top, layout.blockBoundingRect(cell.firstCursorPosition().block()).top());
    }
    return top - table.format().cellPadding() - table.format().border();
}

// Where a page may end, in the document's continuous layout: before a paragraph or a table,
// and between the rows of a table with a heading row, but never right after a heading, never
// before a table's first data row and never before its last row. A table without a heading row
// (the inputs, the results) is kept whole on one page unless it is taller than a page.
std::vector<PageBreak> pageBreaks(const QTextDocument &document, qreal pageHeight)
{
    const QAbstractTextDocumentLayout &layout = *document.documentLayout();
    std::vector<PageBreak> breaks;
    bool afterHeading = false;
    QTextFrame *root = document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            const QRectF box = layout.frameBoundingRect(frame);
            if (!afterHeading || beginsPage(frame->frameFormat()))
                breaks.push_back({box.top(), 0, 0, beginsPage(frame->frameFormat())});
            afterHeading = false;
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table)
                continue;
            const int head = std::max(0, table->format().headerRowCount());
            if (head == 0 && box.height() <= pageHeight)
                continue;
            const qreal headTop = head > 0 ? box.top() : 0;
            const qreal headBottom = head > 0 ? rowTop(layout, *table, head, box.bottom()) : 0;
            for (int row = head + 1; row + 1 < table->rows(); ++row)
                breaks.push_back({rowTop(layout, *table, row, box.bottom()), headTop, headBottom});
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || block.text().isEmpty())
            continue;
        if (!afterHeading || beginsPage(block.blockFormat()))
            breaks.push_back(
                {layout.blockBoundingRect(block).top(), 0, 0, beginsPage(block.blockFormat())});
        afterHeading = block.blockFormat().headingLevel() > 0;
    }
    std::sort(breaks.begin(), breaks.end(),
              [](const PageBreak &a, const PageBreak &b) { return a.y < b.y; });
    return breaks;
}

// The widths a cell's text takes in its fonts: its longest word, and its longest paragraph on
// one line. A paragraph that may not wrap (the grid's first column) is one word.
struct TextWidths {
    qreal word = 0;
    qreal line = 0;
};

TextWidths cellWidths(const QTextTableCell &cell, const QFont &base)
{
    TextWidths widths;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        const bool whole = block.blockFormat().nonBreakableLines();
        qreal line = 0, word = 0;
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            const QFontMetricsF metrics(fragment.charFormat().font().resolve(base));
            for (const QChar c : fragment.text()) {
                const qreal advance = metrics.horizontalAdvance(c);
                line += advance;
                if (c.isSpace() && !whole && c != QChar::Nbsp) {
                    widths.word = std::max(widths.word, word);
                    word = 0;
                } else {
                    word += advance;
                }
            }
        }
        widths.word = std::max(widths.word, word);
        widths.line = std::max(widths.line, line);
    }
    return widths;
}

// Each column of `table` as wide as its longest word at least, so that no word is broken: the
// columns take their longest texts when the width allows, otherwise each its longest word and
// a share of what is left after them by how much more its texts want; a table set to the whole
// width is widened to it. Only a table whose longest words alone exceed the width has words
// broken.
void fitColumns(QTextTable &table, qreal width, const QFont &base)
{
    QTextTableFormat format = table.format();
    const int columns = table.columns();
    // Padding and border on both sides, and a pixel for the rounding of each.
    const qreal pad = 2 * (format.cellPadding() + format.border()) + 2;
    std::vector<qreal> least(static_cast<std::size_t>(columns), pad);
    std::vector<qreal> most = least;
    std::vector<QTextTableCell> spanning;
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (!cell.isValid() || cell.row() != row || cell.column() != column)
                continue;
            if (cell.columnSpan() > 1) {
                spanning.push_back(cell);
                continue;
            }
            const TextWidths text = cellWidths(cell, base);
            const auto c = static_cast<std::size_t>(column);
            least[c] = std::max(least[c], text.word + pad);
            most[c] = std::max(most[c], text.line + pad);
        }
    // A cell across several columns (a line of text alone) widens them alike where they are
    // narrower together than it needs.
    for (const QTextTableCell &cell : spanning) {
        const TextWidths text = cellWidths(cell, base);
        const auto first = static_cast<std::size_t>(cell.column());
        const auto count = static_cast<std::size_t>(cell.columnSpan());
        for (auto [need, widths] : {std::pair{text.word + pad, &least}, std::pair{text.line + pad, &most}}) {
            qreal have = 0;
            for (std::size_t c = first; c < first + count && c < widths->size(); ++c)
                have += (*widths)[c];
            if (have >= need)
                continue;
            for (std::size_t c = first; c < first + count && c < widths->size(); ++c)
                (*widths)[c] += (need - have) / static_cast<qreal>(count);
        }
    }
    for (std::size_t c = 0; c < least.size(); ++c)
        most[c] = std::max(most[c], least[c]);
    const qreal room = width - (columns + 2) * format.border() - 2;
    qreal sumLeast = 0, sumMost = 0;
    for (std::size_t c = 0; c < least.size(); ++c) {
        sumLeast += least[c];
        sumMost += most[c];
    }
    // Where even the longest words do not fit, the widest columns are cut to one width that
    // leaves the others whole.
    qreal cap = room;
    if (sumLeast > room) {
        std::vector<qreal> sorted = least;
        std::sort(sorted.begin(), sorted.end());
        qreal below = 0;
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            const qreal rest = static_cast<qreal>(sorted.size() - k);
            if (below + sorted[k] * rest >= room) {
                cap = (room - below) / rest;
                break;
            }
            below += sorted[k];
        }
    }
    const bool fill = format.width().type() == QTextLength::PercentageLength;
    QList<QTextLength> constraints;
    for (std::size_t c = 0; c < least.size(); ++c) {
        qreal w = most[c];
        if (sumMost > room && sumLeast <= room)
            w = least[c] + (room - sumLeast) * (most[c] - least[c]) / (sumMost - sumLeast);
        else if (sumMost > room)
            w = std::min(least[c], cap);
        else if (fill && sumMost > 0)
            w = most[c] * room / sumMost;
        constraints.append(QTextLength(QTextLength::FixedLength, w));
    }
    format.setColumnWidthConstraints(constraints);
    table.setFormat(format);
}

// Before the document is laid out at `width`: a table's format changed after would be laid out
// again only in part.
// Every table's format is changed in one edit, which the document lays out once: a change
// each would lay the whole document out again for every table.
void fitTables(QTextDocument &document, qreal width)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    QTextFrame *root = document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it)
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            fitColumns(*table, width, document.defaultFont());
    edit.endEditBlock();
}

// The report's pictures drawn where the document places them, by their own drawing routines
// on the device itself: lines and texts in a PDF, not an image of them.
class PictureHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    PictureHandler(const QList<ReportImage> &images, QObject *parent)
        : QObject(parent)
        , images_(images)
    {
    }

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        if (image.width() > 0 && image.height() > 0)
            return {image.width(), image.height()};
        if (const ReportImage *known = find(image.name()))
            return known->size;
        return {};
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                    const QTextFormat &format) override
    {
        const ReportImage *image = find(format.toImageFormat().name());
        if (!image || image->size.isEmpty())
            return;
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / image->size.width(), rect.height() / image->size.height());
        painter->setClipRect(QRect(QPoint(0, 0), image->size), Qt::IntersectClip);
        image->drawing(*painter);
        painter->restore();
    }

private:
    const ReportImage *find(const QString &name) const
    {
        for (const ReportImage &image : images_)
            if (image.name == name)
                return &image;
        return nullptr;
    }

    QList<ReportImage> images_;
};

struct PageSlice {
    qreal top;
    qreal bottom;
    // The heading row repeated above the slice, when it goes on with a table; empty otherwise.
    qreal headTop = 0;
    qreal headBottom = 0;
};

// The pages of a document `height` high, each at most `pageHeight` with the table heading it
// repeats, ended at a break that begins a new page or else at the last break that fits; a part
// taller than a page is cut where the page ends.
std::vector<PageSlice> pageSlices(const std::vector<PageBreak> &breaks, qreal height,
                                  qreal pageHeight)
{
    std::vector<PageSlice> pages;
    PageSlice page{0, 0};
    while (height - page.top > 0.5) {
        page.bottom = page.top + pageHeight - (page.headBottom - page.headTop);
        const auto forced = std::find_if(breaks.begin(), breaks.end(), [&](const PageBreak &b) {
            return b.forced && b.y > page.top + 1.0 && b.y <= std::min(page.bottom, height);
        });
        if (forced != breaks.end()) {
            page.bottom = forced->y;
            pages.push_back(page);
            page = {forced->y, 0};
            continue;
        }
        if (page.bottom >= height) {
            page.bottom = height;
            pages.push_back(page);
            break;
        }
        PageSlice next{page.bottom, 0};
        const auto fits = std::upper_bound(breaks.begin(), breaks.end(), page.bottom,
                                           [](qreal y, const PageBreak &b) { return y < b.y; });
        if (fits != breaks.begin() && std::prev(fits)->y > page.top + 1.0) {
            const PageBreak &end = *std::prev(fits);
            page.bottom = end.y;
            next = {end.y, 0, end.headTop, end.headBottom};
        }
        pages.push_back(page);
        page = next;
    }
    if (pages.empty())
        pages.push_back({0, 0});
    return pages;
}

// The part of `document` from `top` to `bottom` drawn with its top at `at`. Half a pixel inside
// the part at either end: the layout draws a line of text whose edge only touches the clip, and
// its text would be in the page though not seen.
void drawPart(QPainter &painter, QTextDocument &document, qreal top, qreal bottom, qreal at)
{
    painter.save();
    painter.translate(0, at - top);
    document.drawContents(&painter, QRectF(0, top + 0.5, document.textWidth(), bottom - top - 1.0));
    painter.restore();
}

// The band's texts in its font, each in its box, and a grey rule under a header or over a footer.
void drawBand(QPainter &painter, const std::vector<BandText> &texts, const QRectF &band,
              bool ruleBelow)
{
    painter.save();
    painter.setFont(bandFont());
    painter.setPen(Qt::black);
    for (const BandText &text : texts)
        painter.drawText(text.box,
                         (text.atRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter
                             | Qt::TextSingleLine | Qt::TextDontClip,
                         text.text);
    painter.setPen(QPen(Qt::gray, 0.5));
    const qreal y = ruleBelow ? band.bottom() - kBandRuleGap : band.top() + kBandRuleGap;
    painter.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
    painter.restore();
}

} // namespace

QFont bandFont()
{
    return reportFont(kBandFontPixels);
}

std::vector<BandText> bandLayout(const std::vector<PageBandLine> &lines, const QRectF &band,
                                 bool ruleBelow)
{
    // Measured without hinting, as the text is laid out on a page of any resolution.
    QFont font = bandFont();
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const qreal gap = metrics.averageCharWidth() * 3;
    const qreal lineHeight = metrics.height();
    const qreal top = ruleBelow ? band.top() : band.top() + 2 * kBandRuleGap;
    const qreal room = band.width();
    std::vector<BandText> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString left = QString::fromStdString(lines[i].left);
        const QString right = QString::fromStdString(lines[i].right);
        const qreal leftWidth = metrics.horizontalAdvance(left);
        const qreal rightWidth = metrics.horizontalAdvance(right);
        // Both whole when they fit side by side; otherwise the right one keeps what the left
        // leaves it, or at least two fifths of the line, and the left one the rest.
        qreal rightRoom = rightWidth;
        if (!left.isEmpty() && !right.isEmpty() && leftWidth + gap + rightWidth > room)
            rightRoom = std::min(rightWidth, std::max(room - gap - leftWidth, room * 0.4));
        rightRoom = std::min(rightRoom, room);
        const qreal leftRoom = right.isEmpty() ? room : room - gap - rightRoom;
        const qreal y = top + static_cast<qreal>(i) * lineHeight;
        const auto place = [&](const QString &text, qreal width, bool atRight) {
            if (text.isEmpty())
                return;
            const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
            const qreal shownWidth = std::min(width, metrics.horizontalAdvance(shown));
            const qreal x = atRight ? band.right() - shownWidth : band.left();
            texts.push_back({shown, text, QRectF(x, y, shownWidth, lineHeight), atRight});
        };
        place(left, std::max<qreal>(leftRoom, 0), false);
        place(right, rightRoom, true);
    }
    return texts;
}

namespace {

// The report's HTML laid out in one column the page's width, and cut into pages.
struct ReportLayout {
    std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
    std::vector<PageSlice> pages;
};

ReportLayout laidOut(const QString &html, const QList<ReportImage> &images, QSizeF page)
{
    ReportLayout laid;
    QTextDocument &document = *laid.document;
    document.setDefaultFont(reportFont(12));
    document.setDefaultStyleSheet(QStringLiteral("h2 { font-size: 15px; } h3 { font-size: 13px; } "
                                                 "table.titleblock { margin-bottom: 6px; }"));
    document.documentLayout()->registerHandler(QTextFormat::ImageObject,
                                               new PictureHandler(images, &document));
    // A word wider than the page (a long detail without blanks) is broken where its cell ends,
    // so that no table is laid out wider than the page; every other word is whole (fitTables).
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    document.setHtml(html);
    document.setDocumentMargin(0);
    fitTables(document, page.width());
    document.setTextWidth(page.width());
    const qreal bodyHeight = page.height() - kHeaderBand - kFooterBand;
    laid.pages = pageSlices(pageBreaks(document, bodyHeight), document.size().height(), bodyHeight);
    return laid;
}

// The page, counted from 1, on which each named place (<a name="...">) of the layout begins.
std::map<QString, int> anchorPages(const ReportLayout &laid)
{
    std::map<QString, int> pages;
    const QAbstractTextDocumentLayout &layout = *laid.document->documentLayout();
    for (QTextBlock block = laid.document->begin(); block.isValid(); block = block.next()) {
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            for (const QString &name : f.fragment().charFormat().anchorNames()) {
                const qreal y = layout.blockBoundingRect(block).top();
                const auto page = std::find_if(laid.pages.begin(), laid.pages.end(),
                                               [y](const PageSlice &p) { return y < p.bottom - 0.5; });
                pages.emplace(name, static_cast<int>(page - laid.pages.begin())
                                        + (page == laid.pages.end() ? 0 : 1));
            }
        }
    }
    return pages;
}

// `html` with each page reference (report/resultsheet.h pageReference) written as the page its
// place begins on in `pages`; "?" for a place not found.
QString withPageNumbers(const QString &html, const std::map<QString, int> &pages)
{
    const QString start = QString::fromUtf8(kPageReferenceStart);
    const QString end = QString::fromUtf8(kPageReferenceEnd);
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = html.indexOf(start, from);
        const qsizetype close = open < 0 ? -1 : html.indexOf(end, open);
        if (close < 0) {
            out += QStringView(html).mid(from);
            return out;
        }
        out += QStringView(html).mid(from, open - from);
        const QString anchor = html.mid(open + start.size(), close - open - start.size());
        const auto page = pages.find(anchor);
        out += page == pages.end() ? QStringLiteral("?") : QString::number(page->second);
        from = close + end.size();
    }
}

// The report laid out with its page references filled in: laid out again until the pages the
// references give are those they are found on (a number's width could move a page's end).
ReportLayout laidOutWithPageNumbers(const QString &html, const QList<ReportImage> &images,
                                    QSizeF page)
{
    if (!html.contains(QString::fromUtf8(kPageReferenceStart)))
        return laidOut(html, images, page);
    std::map<QString, int> pages;
    ReportLayout laid = laidOut(withPageNumbers(html, pages), images, page);
    for (int pass = 0; pass < 4; ++pass) {
        std::map<QString, int> found = anchorPages(laid);
        if (found == pages)
            break;
        pages = std::move(found);
        laid = laidOut(withPageNumbers(html, pages), images, page);
    }
    return laid;
}

} // namespace

void paintReport(QPagedPaintDevice &device, const QString &html, const QList<ReportImage> &images,
                 const ReportHeader &header)
{
    // The page's printable area in the report's pixels: the device's margins are kept, and the
    // document is laid out in one column as long as it needs, then cut into pages.
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Inch).size() * kReportDpi;
    const ReportLayout laid = laidOutWithPageNumbers(html, images, page);
    QTextDocument &document = *laid.document;
    const std::vector<PageSlice> &pages = laid.pages;

    QPainter painter(&device);
    const qreal scale = device.width() / page.width();
    painter.scale(scale, scale);
    const std::array<PageBandLine, 2> headerLines = pageHeaderLines(header);
    const QRectF headerBand(0, 0, page.width(), kHeaderBand);
    const std::vector<BandText> headerTexts =
        bandLayout({headerLines.begin(), headerLines.end()}, headerBand, true);
    const QRectF footerBand(0, page.height() - kFooterBand, page.width(), kFooterBand);
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        drawBand(painter, headerTexts, headerBand, true);
        drawBand(painter, bandLayout({pageFooterLine(header, i + 1, count)}, footerBand, false),
                 footerBand, false);
        const PageSlice &slice = pages[static_cast<std::size_t>(i)];
        const qreal head = slice.headBottom - slice.headTop;
        if (head > 0)
            drawPart(painter, document, slice.headTop, slice.headBottom, kHeaderBand);
        drawPart(painter, document, slice.top, slice.bottom, kHeaderBand + head);
    }
}

QByteArray reportPdf(const QString &html, const QList<ReportImage> &images, const QString &title,
                     const QPageSize &pageSize, const ReportHeader &header)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QString::fromLatin1(kProgramName));
        writer.setPageSize(pageSize);
        writer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
        paintReport(writer, html, images, header);
    }
    return bytes;
}

ImageSource embeddedPictures(const QList<ReportImage> &images)
{
    return [images](const SheetGraph &graph) {
        for (const ReportImage &image : images) {
            if (image.name.toStdString() == graph.image) {
                const QByteArray svg = svgBytes(image.size, QString::fromStdString(graph.caption),
                                                image.drawing);
                return "data:image/svg+xml;base64," + svg.toBase64().toStdString();
            }
        }
        return graph.image;
    };
}

std::string standaloneReportHtml(const ResultSheet &sheet, const ReportHeader &header,
                                 const QList<ReportImage> &images)
{
    return reportHtml(sheet, header, embeddedPictures(images));
}


} // namespace kelvara

namespace kelvara {

QPageSize defaultReportPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

} // namespace kelvara

#include "reportrender.moc"
