"""The program's windows through AT-SPI, where no X11 tool reaches them.

  wayland.py window TITLE          waits for a window (frame or dialog) so named, shown
  wayland.py gone TITLE            waits until no window so named is shown
  wayland.py boxes TITLE           the window's check boxes: name|enabled|description
  wayland.py focus TITLE CONTROL   gives the control so named the keyboard focus
  wayland.py press TITLE BUTTON    presses the button so named, as a screen reader does

Waits follow AT-SPI's answers, each with a deadline.
"""
import sys
import time

import pyatspi
from atspitree import find

WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Nomirad":
            return app
    return None


def window(title):
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        node = app.getChildAtIndex(i)
        # Hidden windows are there too: only a showing one counts.
        if (node is not None and node.name == title and node.getRole() in WINDOW_ROLES
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
    return None


def every(node, role, found, depth=0):
    if node is None or depth > 30:
        return found
    if node.getRole() == role:
        found.append(node)
    if node.getRole() != pyatspi.ROLE_LIST:
        for i in range(node.childCount):
            every(node.getChildAtIndex(i), role, found, depth + 1)
    return found


def wait(what, description):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            found = what()
        except Exception:
            found = None
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"no {description}")


def control(title, name):
    return wait(lambda: find(window(title), lambda n: n.name == name and n.getRole() != pyatspi.ROLE_LABEL),
                f"control «{name}» in «{title}»")


command, args = sys.argv[1], sys.argv[2:]
if command == "window":
    wait(lambda: window(args[0]), f"window «{args[0]}»")
elif command == "gone":
    wait(lambda: window(args[0]) is None, f"end of window «{args[0]}»")
elif command == "boxes":
    frame = wait(lambda: window(args[0]), f"window «{args[0]}»")
    for box in every(frame, pyatspi.ROLE_CHECK_BOX, []):
        enabled = box.getState().contains(pyatspi.STATE_ENABLED)
        print(f"{box.name}|{int(enabled)}|{box.description}")
elif command == "focus":
    control(args[0], args[1]).queryComponent().grabFocus()
elif command == "press":
    button = control(args[0], args[1])
    action = button.queryAction()
    action.doAction(0)
else:
    sys.exit(f"unknown command {command}")
