#!/usr/bin/python3
"""Prints the accessible tree of the application named by the first
argument, as AT-SPI gives it to a screen reader: one line per object,
"role|name|actions" (the names of its actions, comma-separated), in tree
order. Fails unless the application is found."""

import sys

import pyatspi


def walk(accessible, depth=0):
    if depth > 20:
        return
    try:
        action = accessible.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    print("%s|%s|%s" % (accessible.getRoleName(), accessible.name, ",".join(actions)))
    for child in accessible:
        if child is not None:
            walk(child, depth + 1)


def main():
    wanted = sys.argv[1]
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == wanted:
            for child in app:
                walk(child)
            return 0
    print("no application named %s" % wanted, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
