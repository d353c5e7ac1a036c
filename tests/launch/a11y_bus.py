#!/usr/bin/python3
"""What a screen reader receives from the program on the accessibility bus.

usage: a11y_bus.py listen <app>   one line per event of the app, and "said<TAB>text" for each notification
                                  shown and each text that takes the focus; "READY" once listening; until
                                  SIGTERM
       a11y_bus.py tree <app>     one line "role<TAB>name" per object of the app's tree, followed by
                                  "description<TAB>text" where it has a description
       a11y_bus.py wait <app>     waits until the app is on the bus; fails after twenty seconds
       a11y_bus.py table <app>    the first table showing in the app's tree, as its table interface gives
                                  it: "size<TAB>rows<TAB>columns", "row<TAB>r<TAB>header name",
                                  "column<TAB>c<TAB>header name", "cell<TAB>r<TAB>c<TAB>name"
"""
import signal
import sys
import time

import pyatspi
from gi.repository import GLib


def app_of(acc):
    try:
        return acc.getApplication().name
    except Exception:  # the object may be gone already
        return None


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def listen(name):
    def on_event(event):
        if app_of(event.source) != name:
            return
        try:
            role, text = event.source.getRoleName(), event.source.name
        except Exception:
            return
        print("%s\t%s\t%s\t%s" % (event.type, role, text, event.detail1), flush=True)
        # What a screen reader says of it: a notification that appears, and the text of a box that takes the
        # focus.
        said = None
        if event.type.startswith("object:state-changed:showing") and role == "notification" and event.detail1:
            said = text
        elif event.type.startswith("focus:"):
            try:
                said = event.source.queryText().getText(0, -1)
            except Exception:
                said = None
        if said:
            print("said\t%s" % said, flush=True)

    for kind in ("focus:", "object:state-changed:showing", "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    signal.signal(signal.SIGTERM, lambda *_: pyatspi.Registry.stop())
    GLib.idle_add(lambda: print("READY", flush=True) and False)
    pyatspi.Registry.start()


def tree(name):
    def walk(acc, depth):
        print("%s\t%s" % (acc.getRoleName(), acc.name))
        if acc.description:
            print("description\t%s" % acc.description)
        if depth < 4:
            for index in range(acc.childCount):
                child = acc.getChildAtIndex(index)
                if child is not None:
                    walk(child, depth + 1)

    app = find_app(name)
    if app is None:
        sys.exit("%s is not on the bus" % name)
    walk(app, 0)


def wait(name):
    for _ in range(200):
        if find_app(name) is not None:
            return
        time.sleep(0.1)
    sys.exit("%s never reached the bus" % name)


def table(name):
    def find(acc, depth):
        if acc.getRoleName() == "table" and acc.getState().contains(pyatspi.STATE_SHOWING):
            return acc
        for index in range(acc.childCount if depth < 8 else 0):
            child = acc.getChildAtIndex(index)
            found = find(child, depth + 1) if child is not None else None
            if found is not None:
                return found
        return None

    app = find_app(name)
    found = find(app, 0) if app is not None else None
    if found is None:
        sys.exit("%s shows no table" % name)
    grid = found.queryTable()
    print("size\t%d\t%d" % (grid.nRows, grid.nColumns))
    for row in range(grid.nRows):
        header = grid.getRowHeader(row)
        print("row\t%d\t%s" % (row, header.name if header is not None else ""))
    for column in range(grid.nColumns):
        header = grid.getColumnHeader(column)
        print("column\t%d\t%s" % (column, header.name if header is not None else ""))
    for row in range(grid.nRows):
        for column in range(grid.nColumns):
            cell = grid.getAccessibleAt(row, column)
            print("cell\t%d\t%d\t%s" % (row, column, cell.name if cell is not None else ""))


{"listen": listen, "tree": tree, "wait": wait, "table": table}[sys.argv[1]](sys.argv[2])
