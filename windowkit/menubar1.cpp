// SPDX-License-Identifier: MIT
#include "menubar1.h"

#include "commandhandlers.h"
#include "commandtarget.h"
#include "unhandlederrors.h"

#include <QApplication>
#include <QMenu>
#include <QWindow>

namespace {

constexpr bool T = true;
constexpr bool F = false;
using Kind = MenuItemKind;

CommandTarget *frontmostTarget()
{
    return dynamic_cast<CommandTarget *>(QApplication::activeWindow());
}

} // namespace

// The call order fixes the bar's order: File, Edit, then Help. The initial refresh runs before any
// application target is set, so at that point only titles and Quit are enabled.
MenuBar1::MenuBar1()
{
    Untitled1();
    Untitled2();
    Untitled4();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MenuBar1::refreshEnabling);
    refreshEnabling();
}

void MenuBar1::Untitled1()
{
    appendMenu({"FileMenu", Kind::Plain, QT_TR_NOOP("&File"), "", F},
               {{"FileNewAttachment", Kind::Plain, QT_TR_NOOP("&Add File..."), "Cmd+N", T},
                {"UntitledMenu4", Kind::Plain, "-", nullptr, F},
                {"FileCloseWindow", Kind::Plain, QT_TR_NOOP("&Close Window"), "Cmd+W", T},
                {"UntitledMenu3", Kind::Plain, "-", nullptr, T},
                {"FilePreferences", Kind::Preferences, QT_TR_NOOP("&Preferences..."), "", F},
                {"UntitledMenu2", Kind::Plain, "-", nullptr, T},
                {"FileQuit", Kind::Quit, QT_TR_NOOP("&Quit"), "Cmd+Cmd+Q", T}});
}

void MenuBar1::Untitled2()
{
    appendMenu({"EditMenu", Kind::Plain, QT_TR_NOOP("&Edit"), "", F},
               {{"EditUndo", Kind::Plain, QT_TR_NOOP("&Undo"), "Cmd+Z", F},
                {"UntitledMenu1", Kind::Plain, "-", nullptr, F},
                {"EditCut", Kind::Plain, QT_TR_NOOP("Cu&t"), "Cmd+X", F},
                {"EditCopy", Kind::Plain, QT_TR_NOOP("&Copy"), "Cmd+C", F},
                {"EditPaste", Kind::Plain, QT_TR_NOOP("&Paste"), "Cmd+V", F},
                {"EditClear", Kind::Plain, QT_TR_NOOP("&Delete"), "", F},
                {"UntitledMenu0", Kind::Plain, "-", nullptr, T},
                {"EditSelectAll", Kind::Plain, QT_TR_NOOP("Select All"), "Cmd+A", F}});
}

void MenuBar1::Untitled4()
{
    appendMenu({"HelpMenu", Kind::Plain, QT_TR_NOOP("&Help"), "", T},
               {{"HelpHelp", Kind::Plain, QT_TR_NOOP("&Help..."), "", T},
                {"AppleAboutPostling", Kind::About, QT_TR_NOOP("About Notepack..."), "", F}});
}

void MenuBar1::appendMenu(const ItemSetup &title, std::initializer_list<ItemSetup> items)
{
    MenuItem *titleItem = createItem(title);
    // Each menu is parented to the bar, and its object name is the title item's name.
    auto *menu = new QMenu(this);
    menu->setObjectName(titleItem->name());
    titleItem->setMenu(menu);
    addAction(titleItem);
    // Every opening of a menu brings enabling up to date first, alongside the refresh on focus
    // changes.
    connect(menu, &QMenu::aboutToShow, this, &MenuBar1::refreshEnabling);

    for (const ItemSetup &setup : items) {
        MenuItem *menuItem = createItem(setup);
        item(titleItem->name())->menu()->addAction(menuItem);
        // Only the name is captured, so handlers are looked up when the item is triggered, not
        // when it is built. A handler registered later is still reached.
        connect(menuItem, &QAction::triggered, this,
                [this, menuItem] { dispatch(menuItem->name()); });
    }
}

MenuItem *MenuBar1::createItem(const ItemSetup &setup)
{
    auto *menuItem = new MenuItem(setup.kind, this);
    menuItem->setObjectName(QLatin1String(setup.name));
    menuItem->setAutoEnable(setup.autoEnable);
    // A separator's "-" has no translation, and stays.
    menuItem->setItemText(tr(setup.text));
    if (setup.keyboardShortcut)
        menuItem->setKeyboardShortcut(QString::fromUtf8(setup.keyboardShortcut));
    // m_items holds every item, titles and separators included, in creation order. item(),
    // refreshEnabling and attachShortcutsTo all walk it.
    m_items.append(menuItem);
    return menuItem;
}

MenuItem *MenuBar1::item(const QString &name) const
{
    // Unlike CommandHandlers, this match is exact and case-sensitive.
    for (MenuItem *menuItem : m_items) {
        if (menuItem->name() == name)
            return menuItem;
    }
    return nullptr;
}

void MenuBar1::setApplicationTarget(CommandTarget *application)
{
    m_application = application;
    refreshEnabling();
}

bool MenuBar1::handlerReachable(const MenuItem &menuItem, const CommandTarget *front) const
{
    // Quit stays enabled with no handler registered, because dispatch quits by itself.
    if (menuItem.kind() == MenuItemKind::Quit)
        return true; // the platform's own quit action
    // A handler in either the front window or the application enables the item.
    return (front && front->commandHandlers().has(menuItem.name())) ||
           (m_application && m_application->commandHandlers().has(menuItem.name()));
}

void MenuBar1::refreshEnabling()
{
    CommandTarget *front = frontmostTarget();
    // std::as_const keeps the QList from detaching during the loop. The application's
    // enableMenuItems runs before the front window's, and the front's is skipped when it is the
    // application, so none runs twice.
    for (MenuItem *menuItem : std::as_const(m_items)) {
        // A menu title stays enabled, or its menu could not be opened at all.
        const bool enabled =
            menuItem->menu() || (menuItem->autoEnable() && handlerReachable(*menuItem, front));
        menuItem->setEnabled(enabled);
    }
    if (m_application)
        m_application->enableMenuItems(*this);
    if (front && front != m_application)
        front->enableMenuItems(*this);
}

void MenuBar1::dispatch(const QString &name)
{
    // The whole dispatch runs inside UnhandledErrors::guard.
    UnhandledErrors::guard([&] {
        bool handled = false;
        if (CommandTarget *front = frontmostTarget())
            handled = front->commandHandlers().invoke(name);
        if (!handled && m_application)
            m_application->commandHandlers().invoke(name);
        const MenuItem *chosen = item(name);
        // Quitting comes after the handlers, so a Quit handler runs first but cannot stop the
        // quit.
        if (chosen && chosen->kind() == MenuItemKind::Quit)
            QCoreApplication::quit();
    });
}

void MenuBar1::attachShortcutsTo(QWidget *window) const
{
    for (MenuItem *menuItem : m_items) {
        // Only command items are attached, not titles or separators, so their keyboard shortcuts
        // also work in that window.
        if (!menuItem->menu() && !menuItem->isSeparator())
            window->addAction(menuItem);
    }
}
