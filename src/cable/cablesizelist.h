#pragma once
// The cable size list of the two cable windows: a single-selection list that keeps its selection
// once it has one, filled from a cable table and read by row number.

#include <QRect>
#include <string_view>

class QListWidget;
class QWidget;

namespace kelvara {

// The list "CableSize" with its hint and help context, named after its label "Cable Size".
QListWidget *makeCableSizeList(QWidget *parent, QRect geometry);

// Appends one size text as a list item.
void appendSize(QListWidget *list, std::string_view sizeText);

// Selects row `index` as a program does: no selection-change event, so nothing recalculates.
void selectCableSize(QListWidget *list, int index);

} // namespace kelvara
