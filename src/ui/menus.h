#pragma once
// Menus built in code with the object names windows and tests find their items by.

#include <QMenu>
#include <QString>

namespace kelvara {

// A command at the end of `menu`.
inline QAction *addItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A menu at the end of a menu bar, or a submenu at the end of a menu.
template <class MenuOrBar>
QMenu *addMenu(MenuOrBar *parent, const char *name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace kelvara
