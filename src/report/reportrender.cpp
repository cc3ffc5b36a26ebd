#include "report/reportrender.h"

#include "core/errors.h"

#include <QBuffer>
#include <QDateTime>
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
#include <QTextTable>
#include <QUrl>

#include <algorithm>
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
// The bands of the page header and footer, in the report's pixels.
constexpr qreal kHeaderBand = 26.0;
constexpr qreal kFooterBand = 26.0;

// The report's text in pixels of the report, so that a page's type does not depend on the
// device's resolution: 12 pixels are 9 points.
QFont reportFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// A place where a page may end; inside a table, the table's heading row, which the next page
// repeats above the rows it continues with.
struct PageBreak {
    qreal y = 0;
    qreal headTop = 0;
    qreal headBottom = 0;
};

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
// and between a table's rows, but never right after a heading, never before a table's first
// data row and never before its last row.
std::vector<PageBreak> pageBreaks(const QTextDocument &document)
{
    const QAbstractTextDocumentLayout &layout = *document.documentLayout();
    std::vector<PageBreak> breaks;
    bool afterHeading = false;
    QTextFrame *root = document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            const QRectF box = layout.frameBoundingRect(frame);
            if (!afterHeading)
                breaks.push_back({box.top()});
            afterHeading = false;
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table || table->rows() < 4)
                continue;
            const qreal headBottom = rowTop(layout, *table, 1, box.bottom());
            for (int row = 2; row + 1 < table->rows(); ++row)
                breaks.push_back(
                    {rowTop(layout, *table, row, box.bottom()), box.top(), headBottom});
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || block.text().isEmpty())
            continue;
        if (!afterHeading)
            breaks.push_back({layout.blockBoundingRect(block).top()});
        afterHeading = block.blockFormat().headingLevel() > 0;
    }
    std::sort(breaks.begin(), breaks.end(),
              [](const PageBreak &a, const PageBreak &b) { return a.y < b.y; });
    return breaks;
}

struct PageSlice {
    qreal top;
    qreal bottom;
    // The heading row repeated above the slice, when it goes on with a table; empty otherwise.
    qreal headTop = 0;
    qreal headBottom = 0;
};

// The pages of a document `height` high, each at most `pageHeight` with the table heading it
// repeats, ended at the last break that fits; a part taller than a page is cut where the page
// ends.
std::vector<PageSlice> pageSlices(const std::vector<PageBreak> &breaks, qreal height,
                                  qreal pageHeight)
{
    std::vector<PageSlice> pages;
    PageSlice page{0, 0};
    while (height - page.top > 0.5) {
        page.bottom = page.top + pageHeight - (page.headBottom - page.headTop);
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

// A band of one line: `left` and `right` each shortened with "…" so that both fit side by side,
// `right` to a third of the line at most when both are long.
void drawBand(QPainter &painter, const QRectF &band, const QString &left, const QString &right,
              bool ruleBelow)
{
    painter.save();
    painter.setFont(reportFont(10));
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal gap = metrics.averageCharWidth() * 2;
    const qreal leftWidth = metrics.horizontalAdvance(left);
    const qreal rightRoom = std::max(band.width() / 3, band.width() - gap - leftWidth);
    const QString shownRight = metrics.elidedText(right, Qt::ElideRight, rightRoom);
    const qreal rightWidth = shownRight.isEmpty() ? 0 : metrics.horizontalAdvance(shownRight) + gap;
    const QString shownLeft = metrics.elidedText(left, Qt::ElideRight, band.width() - rightWidth);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, shownLeft);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, shownRight);
    painter.setPen(QPen(Qt::gray, 0.5));
    const qreal y = ruleBelow ? band.bottom() - 4 : band.top() + 4;
    painter.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
    painter.restore();
}

} // namespace

void paintReport(QPagedPaintDevice &device, const QString &html, const QList<ReportImage> &images,
                 const ReportHeader &header)
{
    QTextDocument document;
    document.setDefaultFont(reportFont(12));
    document.setDefaultStyleSheet(QStringLiteral("h2 { font-size: 15px; } h3 { font-size: 13px; } "
                                                 "table.titleblock { margin-bottom: 6px; }"));
    for (const ReportImage &image : images)
        document.addResource(QTextDocument::ImageResource, QUrl(image.name), image.image);
    // A word wider than its cell (a long detail without blanks) is broken where the cell ends,
    // so that no table is laid out wider than the page.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    document.setHtml(html);
    document.setDocumentMargin(0);
    // The page's printable area in the report's pixels: the device's margins are kept, and the
    // document is laid out in one column as long as it needs, then cut into pages.
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Inch).size() * kReportDpi;
    document.setTextWidth(page.width());
    const qreal bodyHeight = page.height() - kHeaderBand - kFooterBand;
    const std::vector<PageSlice> pages = pageSlices(pageBreaks(document), document.size().height(),
                                                    bodyHeight);

    QPainter painter(&device);
    const qreal scale = device.width() / page.width();
    painter.scale(scale, scale);
    const QString headerText = QString::fromStdString(pageHeaderText(header));
    const QString tagText = QString::fromStdString(pageTagText(header));
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        drawBand(painter, QRectF(0, 0, page.width(), kHeaderBand), headerText, tagText, true);
        drawBand(painter, QRectF(0, page.height() - kFooterBand, page.width(), kFooterBand),
                 QString::fromStdString(header.dateTime),
                 QString::fromStdString(pageNumberText(i + 1, count)), false);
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

std::string standaloneReportHtml(const ResultSheet &sheet, const ReportHeader &header,
                                 const QList<ReportImage> &images)
{
    return reportHtml(sheet, header, [&images](const SheetGraph &graph) {
        for (const ReportImage &image : images) {
            if (image.name.toStdString() == graph.image) {
                const QByteArray png = pngBytes(image.image);
                return "data:image/png;base64," + png.toBase64().toStdString();
            }
        }
        return graph.image;
    });
}

std::string dateTimeNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

ReportHeader reportHeaderNow(const ReportDetails &details)
{
    return {kProgramName, kProgramVersion, dateTimeNow(), details};
}

} // namespace kelvara

namespace kelvara {

QPageSize defaultReportPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

} // namespace kelvara
