/*
 * Hosts the graph window. The constructor builds the picture control, the fixed-text labels and
 * the commands. OnCreate computes GraphData from graph_ and lays it out into picture_, which every
 * repaint, tool tip and export then reads. graph_ is filled by showFor or openJobItem. OnCreate
 * runs again on show and on activation, but returns early when computedFor_ holds the same input
 * bit for bit. hasData_ tells a finished computation from one cut short, so tool tips only read
 * data_ that matches picture_.
 */
#include "graph/tgraphmincurrent.h"

#include "graph/graphpainter.h"
#include "platform/guard.h"
#include "ui/picturecontrol.h"
#include "platform/platform.h"
#include "graph/graphpictures.h"
#include "ui/resultcommands.h"
#include "item/calculators.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QToolTip>

#include <cstring>
#include <iterator>

namespace kelvara {

namespace {

// Used as the caption whenever the chosen starter has none.
const QString kDesignCaption = QString::fromLatin1(kGraphWindowTitle);

// Bit for bit, so that an input holding a value that is not a number equals itself.
bool sameInput(const GraphState &a, const GraphState &b)
{
    // Proves the points are only doubles with no padding, so the byte comparison below covers
    // every value and nothing else.
    static_assert(sizeof(TSpeedPoints) == kSpeedPointCount * 6 * sizeof(double));
    return a.StartMethod == b.StartMethod && a.rating.current == b.rating.current
           && a.rating.torque == b.rating.torque
           && std::memcmp(a.GraphSpeedPoints.data(), b.GraphSpeedPoints.data(),
                          sizeof(TSpeedPoints))
                  == 0;
}

} // namespace

// The drawing as a control.
class TGraphMinCurrent::Picture : public PictureControl {
public:
    explicit Picture(TGraphMinCurrent *window)
        : PictureControl(window)
        , window_(window)
    {
        setObjectName(QStringLiteral("GraphPicture"));
        setAccessibleName(QStringLiteral("Graph"));
        // The control covers the whole window, so picture coordinates are window coordinates. The
        // labels are created after it and therefore stack above it.
        setGeometry(window->rect());
    }

protected:
    void drawPicture(QPainter &painter) override
    {
        // Only the curves and axes are drawn here; the fixed texts are the labels on top. The
        // palette is the control's own, so a palette change recolours the curves.
        drawGraph(painter, window_->picture_, palette());
    }

private:
    TGraphMinCurrent *window_;
};

TGraphMinCurrent::TGraphMinCurrent(MotorItemLink motor, std::function<GraphState()> motorGraph,
                                   QWidget *parent)
    : CalculatorWindow(kDesignCaption, kGraphClientSize, Border::Fixed, parent)
    , motorLink_(std::move(motor))
    , motorGraph_(std::move(motorGraph))
{
    // jobItem and openJobItem call both callbacks without checking them.
    Q_ASSERT(motorLink_ && motorGraph_);
    setObjectName(QStringLiteral("GraphMinCurrent"));
    // The font is set first so that the labels size themselves in it and OnCreate measures the
    // picture with it. The controls must exist before OnCreate, because describe updates drawing_.
    setFont(graphFont());
    createControls();
    createCommands();
    OnCreate();
}

void TGraphMinCurrent::createCommands()
{
    QAction *copy = addWindowCommand(this, "CopyPicture", QStringLiteral("Copy Picture"),
                                     QKeySequence(Qt::CTRL | Qt::Key_C),
                                     QStringLiteral("Copy the graph as a picture"));
    QAction *save = addWindowCommand(this, "SavePicture", QStringLiteral("Save Picture\u2026"),
                                     QKeySequence(Qt::CTRL | Qt::Key_S),
                                     QStringLiteral("Save the graph as a PNG or SVG picture"));
    QAction *print = addWindowCommand(this, "PrintPicture", QStringLiteral("Print\u2026"),
                                      QKeySequence(Qt::CTRL | Qt::Key_P),
                                      QStringLiteral("Print the graph"));
    connect(copy, &QAction::triggered, this, guard(this, &TGraphMinCurrent::copyPicture));
    connect(save, &QAction::triggered, this, guard(this, &TGraphMinCurrent::savePicture));
    connect(print, &QAction::triggered, this, guard(this, &TGraphMinCurrent::printPicture));
    addJobCommand();
}

void TGraphMinCurrent::copyPicture()
{
    // The trimmed window title becomes the starter's name in the picture's band.
    platform().setClipboardImage(graphImage(picture_, windowTitle().trimmed()));
    platform().tell(this, QStringLiteral("Picture copied to the clipboard"));
}

void TGraphMinCurrent::savePicture()
{
    const QString fileName = chooseExportFile(this,
                                              {.filters = {QStringLiteral("PNG image (*.png)"),
                                                           QStringLiteral("SVG image (*.svg)")},
                                               .defaultSuffix = QStringLiteral("png")},
                                              suggestedFileName());
    if (fileName.isEmpty())
        return;
    // The suffix is compared case-insensitively, so "graph.SVG" is written as SVG; any other
    // suffix is written as PNG.
    const bool svg = QFileInfo(fileName).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive)
                     == 0;
    writeWholeFile(fileName, svg ? graphSvgBytes(picture_, windowTitle().trimmed())
                                 : pngBytes(graphImage(picture_, windowTitle().trimmed())));
    platform().tell(this,
                    QStringLiteral("Picture saved as %1").arg(QDir::toNativeSeparators(fileName)));
}

void TGraphMinCurrent::printPicture()
{
    platform().print(this, windowTitle().trimmed(), [this](QPagedPaintDevice &device) {
        // The callback reads picture_ and the title at the moment it runs, not when printing was
        // asked for.
        paintGraphPage(device, picture_, windowTitle().trimmed());
    });
}

void TGraphMinCurrent::createControls()
{
    drawing_ = new Picture(this);
    // The order must match kGraphFixedTexts; the assert checks only the count.
    QLabel **controls[] = {&Label1, &Label2, &Label3, &StaticText1, &StaticText2, &StaticText3};
    static_assert(std::size(controls) == kGraphFixedTexts.size());
    for (std::size_t i = 0; i < kGraphFixedTexts.size(); ++i) {
        const GraphFixedText &fixed = kGraphFixedTexts[i];
        auto *label = new QLabel(QString::fromLatin1(fixed.text.data(),
                                                     static_cast<qsizetype>(fixed.text.size())),
                                 this);
        label->setObjectName(QString::fromLatin1(fixed.name.data(),
                                                 static_cast<qsizetype>(fixed.name.size())));
        label->adjustSize();
        // Clamped exactly as the painted texts are, using the label's width after adjustSize.
        label->move(fixedTextLeft(fixed, label->width()), fixed.topLeft.y);
        // A legend's drawn line is no word: the name is the words after it.
        if (fixed.legend) {
            QString name = label->text();
            // Example: "__ Current" gives "Current"; a text of nothing but underscores and spaces
            // gives an empty name.
            while (!name.isEmpty() && (name.front() == QLatin1Char('_') || name.front().isSpace()))
                name.remove(0, 1);
            label->setAccessibleName(name);
        }
        *controls[i] = label;
    }
    // Colours are set once here; paletteChanged repeats this whenever the palette changes.
    colourLegends();
}

void TGraphMinCurrent::colourLegends()
{
    const ColourScheme &scheme = colourScheme(palette());
    // Same order as in createControls, so index i matches kGraphFixedTexts[i].
    QLabel *labels[] = {Label1, Label2, Label3, StaticText1, StaticText2, StaticText3};
    for (std::size_t i = 0; i < kGraphFixedTexts.size(); ++i) {
        if (!kGraphFixedTexts[i].legend)
            continue;
        // The label's own palette is copied, so only its text colour changes.
        QPalette p = labels[i]->palette();
        p.setColor(QPalette::WindowText, colourOf<QColor>(scheme.*kGraphFixedTexts[i].colour));
        labels[i]->setPalette(p);
    }
}

void TGraphMinCurrent::showFor(int startMethod, const TSpeedPoints &points, GraphRating rating)
{
    graph_.StartMethod = startMethod;
    graph_.GraphSpeedPoints = points;
    graph_.rating = rating;
    const std::string_view caption = graph_.starter().caption();
    setWindowTitle(caption.empty() ? kDesignCaption
                                   : QString::fromLatin1(caption.data(),
                                                         static_cast<qsizetype>(caption.size())));
    // Showing the window raises showEvent, which runs OnCreate on the new input.
    platform().showModal(this);
}

JobItem TGraphMinCurrent::jobItem() const
{
    JobItem item = motorLink_.item();
    item.command = kStartCurrentGraph.command;
    item.study.reset();
    // The starter is stored by tool name, which openJobItem matches back.
    item.options = {{"starter", std::string(graph_.starter().toolName())}};
    return item;
}

void TGraphMinCurrent::openJobItem(const JobItem &item)
{
    motorLink_.open(item);
    // Asked after the motor is opened, so the state belongs to the new motor.
    GraphState state = motorGraph_();
    const std::string starter = jobOptionValue(item, "starter");
    // The option is matched case-insensitively against each starter's tool name. With no match,
    // motorGraph_'s StartMethod stays; if several match, the last one wins.
    for (const Starter s : allStarters())
        if (QString::fromStdString(starter).compare(QString::fromLatin1(s.toolName().data(),
                                                                         static_cast<qsizetype>(
                                                                             s.toolName().size())),
                                                    Qt::CaseInsensitive)
            == 0)
            state.StartMethod = s.code();
    graph_ = state;
    const std::string_view caption = graph_.starter().caption();
    setWindowTitle(caption.empty() ? kDesignCaption
                                   : QString::fromLatin1(caption.data(),
                                                         static_cast<qsizetype>(caption.size())));
    // Called directly, because a window that is already shown gets no show event.
    OnCreate();
}

void TGraphMinCurrent::OnCreate()
{
    // The same input gives the same picture, so it is not computed again. That matters when the
    // input cannot be drawn: the error box takes the activation, closing it gives the activation
    // back, and computing again would raise the same box for ever.
    if (computedOnce_ && sameInput(graph_, computedFor_))
        return;
    computedOnce_ = true;
    // The input is recorded before computing, so an input that fails is also remembered and not
    // tried again.
    computedFor_ = graph_;
    // The old picture is cleared and the window repainted first. If computing fails, the window
    // shows an empty picture rather than the previous one, and tool tips stay off.
    picture_ = {};
    hasData_ = false;
    describe({});
    update();
    data_ = computeGraphData(graph_);
    picture_ = graphPicture(kGraphOuterSize.width(), kGraphOuterSize.height(), fontMeasure(font()),
                            data_.standstill, data_.StartGraphData);
    // Set only once both computing and layout have finished.
    hasData_ = true;
    describe(QString::fromStdString(graphSummary(data_, graph_)));
}

void TGraphMinCurrent::describe(const QString &summary)
{
    setAccessibleDescription(summary);
    drawing_->setAccessibleDescription(summary);
    drawing_->update();
}

bool TGraphMinCurrent::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return CalculatorWindow::event(event);
    guarded([&] {
        const auto *help = static_cast<QHelpEvent *>(event);
        // With no data there is no sample, and no sample hides the tip; sampleAt maps the
        // pointer's x against the picture's frame.
        const std::optional<int> sample =
            hasData_ ? sampleAt(picture_.frame, help->pos().x()) : std::nullopt;
        if (sample)
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(graphReading(data_, graph_, *sample)), this);
        else
            QToolTip::hideText();
    });
    // The tool-tip event counts as handled in every case.
    return true;
}

void TGraphMinCurrent::showEvent(QShowEvent *event)
{
    guarded([&] {
        // The base class handles the show first, then the picture is computed for the input
        // showFor set.
        CalculatorWindow::showEvent(event);
        OnCreate();
    });
}

void TGraphMinCurrent::changeEvent(QEvent *event)
{
    guarded([&] {
        CalculatorWindow::changeEvent(event);
        // Only gaining activation recomputes; losing it does nothing. Together with the same-input
        // check, this keeps a failing input from raising its error again each time the window is
        // reactivated.
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            OnCreate();
    });
}

} // namespace kelvara
