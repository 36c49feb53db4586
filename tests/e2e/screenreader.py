"""The program's window as a screen reader (Orca) sees it, through AT-SPI.

  screenreader.py list              the list: role, item count, the names in
                                    view, the 1,000th name
  screenreader.py selected FIRST N  the names selected among items FIRST..FIRST+N-1
  screenreader.py focus-after KEY   presses KEY (xdotool) and prints the name of
                                    the list item that announces the focus
  screenreader.py pick ROW          picks the item as a screen reader does
  screenreader.py names             the roles of the window's controls that have no name
  screenreader.py items             every item's name (a short list)
  screenreader.py status            the status bar's texts
  screenreader.py size NAME         the width and height of the control so named
  screenreader.py coming            the rows of «Ближайшие дни рождения», cells
                                    joined by |
  screenreader.py card              the open contact card: each text field as
                                    name=text, each button and picture by its name
  screenreader.py press NAME        does the action of the button so named
  screenreader.py texts TITLE       the texts of the labels of the window so named

Waits follow AT-SPI's own answers and events, each with a deadline.
"""
import subprocess
import sys
import time

import pyatspi
from atspitree import find
from gi.repository import GLib

LIST_NAME = "Список контактов"


def application():
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Nomirad":
                return app
        time.sleep(0.1)  # the registry answers once the program has joined the bus
    sys.exit("no application named Nomirad on the accessibility bus")


def nickname_list():
    app = application()
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        found = find(app, lambda n: n.name == LIST_NAME and n.getRole() != pyatspi.ROLE_LABEL)
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit("no control named %s" % LIST_NAME)


def states(node):
    return node.getState()


def cmd_list():
    lst = nickname_list()
    print("role", lst.getRoleName())
    print("count", lst.childCount)
    shown = []
    for i in range(min(lst.childCount, 200)):
        item = lst.getChildAtIndex(i)
        if states(item).contains(pyatspi.STATE_SHOWING):
            shown.append(item.name)
    print("shown", "|".join(shown))
    if lst.childCount >= 1000:
        item = lst.getChildAtIndex(999)
        print("item999", item.getRoleName(), item.name)


def cmd_selected(first, count):
    lst = nickname_list()
    names = []
    for i in range(first, min(first + count, lst.childCount)):
        item = lst.getChildAtIndex(i)
        if states(item).contains(pyatspi.STATE_SELECTED):
            names.append(item.name)
    print("|".join(names))


def cmd_focus_after(key):
    heard = []
    loop = GLib.MainLoop()

    def on_focus(event):
        if event.detail1 == 1 and event.source is not None:
            try:
                if event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
                    heard.append(event.source.name)
                    loop.quit()
            except Exception:
                pass

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(300, lambda: subprocess.call(["xdotool", "key", key]) and False)
    GLib.timeout_add(15000, loop.quit)  # the deadline: an answer that never comes
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    print(heard[-1] if heard else "")


def cmd_pick(row):
    lst = nickname_list()
    item = lst.getChildAtIndex(row)
    action = item.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click", "SetFocus", "setFocus"):
            action.doAction(i)
            print("picked", item.name)
            return
    sys.exit("no action to pick an item: %s" % [action.getName(i) for i in range(action.nActions)])


def cmd_names():
    app = application()
    unnamed = []

    def walk(node, path, depth=0):
        if node is None or depth > 30:
            return
        role = node.getRole()
        here = path + [node.name or node.getRoleName()]
        if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX,
                     pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB) and not node.name:
            unnamed.append("/".join(here))
        if role == pyatspi.ROLE_LIST or role == pyatspi.ROLE_TABLE:
            return
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), here, depth + 1)

    walk(app, [])
    print("unnamed", ",".join(unnamed))


def cmd_items():
    lst = nickname_list()
    print("|".join(lst.getChildAtIndex(i).name for i in range(lst.childCount)))


def cmd_status():
    found = find(application(), lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
    if found is None:
        sys.exit("no status bar")
    print(found.name)


def cmd_size(name):
    found = find(application(), lambda n: n.name == name and n.getRole() != pyatspi.ROLE_LABEL)
    if found is None:
        sys.exit("no control named %s" % name)
    extents = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(extents.width, extents.height)


def cmd_coming():
    app = application()
    deadline = time.monotonic() + 20
    tables = (pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE)
    while time.monotonic() < deadline:
        found = find(app, lambda n: n.name == "Ближайшие дни рождения" and n.getRole() in tables)
        if found is not None:
            t = found.queryTable()
            for r in range(t.nRows):
                print("|".join(t.getAccessibleAt(r, c).name for c in range(t.nColumns)))
            return
        time.sleep(0.1)
    sys.exit("no table of the coming birthdays on the accessibility bus")


def card_window():
    app = application()
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        found = find(app, lambda n: n.name == "Карточка контакта" and n.getRole() == pyatspi.ROLE_DIALOG)
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit("no contact card on the accessibility bus")


def walk_all(node, visit, depth=0):
    if node is None or depth > 30:
        return
    visit(node)
    for i in range(node.childCount):
        walk_all(node.getChildAtIndex(i), visit, depth + 1)


def cmd_card():
    def visit(node):
        role = node.getRole()
        if role == pyatspi.ROLE_TEXT or role == pyatspi.ROLE_ENTRY:
            text = node.queryText()
            value = text.getText(0, text.characterCount).replace("\n", "\\n")
            print("text %s=%s" % (node.name, value))
        elif role == pyatspi.ROLE_PUSH_BUTTON:
            print("button %s" % node.name)
        elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_IMAGE) and node.name.startswith("Фото"):
            print("picture %s" % node.name)
    walk_all(card_window(), visit)


def cmd_press(name):
    app = application()
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        found = find(app, lambda n: n.name == name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        if found is not None:
            found.queryAction().doAction(0)
            return
        time.sleep(0.1)
    sys.exit("no button named %s" % name)


def print_in_window(title, roles, window_roles):
    """Prints the names of a window's nodes of those roles, one a line."""
    app = application()
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        found = find(app, lambda n: n.name == title and n.getRole() in window_roles)
        if found is not None:
            walk_all(found, lambda n: n.getRole() in roles and n.name and print(n.name))
            return
        time.sleep(0.1)
    sys.exit("no window named %s" % title)


def cmd_texts(title):
    print_in_window(title, (pyatspi.ROLE_LABEL,), (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_FRAME))


def cmd_cells(title):
    """The cells of the lists and tables of a window, one a line."""
    print_in_window(title, (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_LIST_ITEM),
                    (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME))


def main():
    what = sys.argv[1]
    if what == "list":
        cmd_list()
    elif what == "selected":
        cmd_selected(int(sys.argv[2]), int(sys.argv[3]))
    elif what == "focus-after":
        cmd_focus_after(sys.argv[2])
    elif what == "pick":
        cmd_pick(int(sys.argv[2]))
    elif what == "names":
        cmd_names()
    elif what == "items":
        cmd_items()
    elif what == "status":
        cmd_status()
    elif what == "size":
        cmd_size(sys.argv[2])
    elif what == "coming":
        cmd_coming()
    elif what == "card":
        cmd_card()
    elif what == "press":
        cmd_press(sys.argv[2])
    elif what == "texts":
        cmd_texts(sys.argv[2])
    elif what == "cells":
        cmd_cells(sys.argv[2])
    else:
        sys.exit(__doc__)


main()
