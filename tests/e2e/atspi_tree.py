#!/usr/bin/python3
"""Prints the accessible tree of the application named by the first
argument, as AT-SPI gives it to a screen reader: one line per object,
"role|name|actions" (the names of its actions, comma-separated), in tree
order. The role is AT-SPI's constant in words ("push button" for
ROLE_PUSH_BUTTON), the same on every release: AT-SPI's own role names
change (Debian 13's calls a push button a "button")."""

import sys

import pyatspi


def role_words(accessible):
    """The object's role constant in words: "push button"."""
    # By its number, through pyatspi's table: AT-SPI's own enum names the
    # push button BUTTON on Debian 13.
    role = pyatspi.Role(int(accessible.getRole()))
    return str(role).removeprefix("ROLE_").lower().replace("_", " ")


def walk(accessible, depth=0):
    if depth > 20:
        return
    try:
        action = accessible.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    print("%s|%s|%s" % (role_words(accessible), accessible.name, ",".join(actions)))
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
