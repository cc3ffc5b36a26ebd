#include "app/taboutbox.h"

#include "app/windowtable.h"
#include "platform/guard.h"
#include "ui/calculatorwindow.h"
#include "ui/fixedlayout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace kelvara {

namespace {

constexpr QSize kClientSize{298, 216};
constexpr QRect kPanel{8, 8, 282, 161};

QLabel *makeCentredLabel(QWidget *parent, const char *name, int top, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(2, top, kPanel.width() - 4, height);
    return label;
}

} // namespace

TAboutBox::TAboutBox()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromLatin1(kAboutBoxTitle));
    setFixedSize(kClientSize);
    setWindowAccessibleRole(this, QAccessible::Dialog);
    createControls();
    connectEvents();
    loaded();
}

void TAboutBox::createControls()
{
    // A lowered outer and a raised inner bevel: the etched frame of a sunken box.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(kPanel);

    ProductName = makeCentredLabel(Panel1, "ProductName", 34, 32);
    ProductName->setText(QStringLiteral("Kelvara Calculations"));
    QFont nameFont = ProductName->font();
    nameFont.setPixelSize(19);
    nameFont.setBold(true);
    ProductName->setFont(nameFont);

    Version = makeCentredLabel(Panel1, "Version", 84, 22);
    RelDate = makeCentredLabel(Panel1, "RelDate", 108, 22);

    OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry((kClientSize.width() - 77) / 2, 178, 77, 27);
}

void TAboutBox::connectEvents()
{
    connect(OKButton, &QPushButton::clicked, this, guard([this] { close(); }));
}

void TAboutBox::loaded()
{
    Version->setText(QStringLiteral("Version  2.21"));
    RelDate->setText(QStringLiteral("April 1999"));
}

void TAboutBox::showEvent(QShowEvent *event)
{
    guarded([&] {
        QWidget::showEvent(event);
        if (!centred_) {
            centred_ = true;
            fitFixedWindowToFont(this);
            centreOnScreen(this);
        }
        firstFocus_.shown(this);
    });
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        if (isCloseKey(event)) {
            event->accept();
            close();
        } else {
            QWidget::keyPressEvent(event);
        }
    });
}

} // namespace kelvara
