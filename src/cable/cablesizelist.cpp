#include "cable/cablesizelist.h"

#include "platform/guard.h"
#include "platform/platform.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace kelvara {

namespace {
constexpr int kSizeListHelpContext = 21;
} // namespace

QListWidget *makeCableSizeList(QWidget *parent, QRect geometry)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("CableSize"));
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setToolTip(QStringLiteral("Select Cable size."));
    setHelpContext(list, kSizeListHelpContext);
    // Ctrl+click or Ctrl+Space would leave the current size unselected; a size list always
    // shows the size its window calculates with.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, guard([list] {
        if (list->selectedItems().isEmpty() && list->currentItem())
            list->currentItem()->setSelected(true);
    }));
    return list;
}

void appendSize(QListWidget *list, std::string_view sizeText)
{
    list->addItem(QString::fromLatin1(sizeText.data(), static_cast<qsizetype>(sizeText.size())));
}

void selectCableSize(QListWidget *list, int index)
{
    const QSignalBlocker programmatic(list);
    list->setCurrentRow(index);
}

} // namespace kelvara
