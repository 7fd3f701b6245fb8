#!/usr/bin/python3
"""Performs an action of an object of the application "Zelmar 2003" through
AT-SPI's Action interface, as a screen reader or switch access does: the
first object in tree order with the given role (in words, as
tests/e2e/atspi_tree.py prints it: "push button", "check box") and name, and its
action of the given name ("Press", "Toggle"). Fails unless the object has
that action and took it.
Usage: atspi_act.py ROLE NAME ACTION"""

import os
import sys

import pyatspi

# The tree walk the build tree's press helper uses.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from atspi_press import find  # noqa: E402


def role_words(accessible):
    return str(pyatspi.Role(int(accessible.getRole()))).removeprefix("ROLE_").lower().replace("_", " ")


def main():
    if len(sys.argv) != 4:
        print("usage: atspi_act.py ROLE NAME ACTION", file=sys.stderr)
        return 2
    role, name, wanted = sys.argv[1:]
    app = None
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == "Zelmar 2003":
            app = candidate
            break
    if app is None:
        print("atspi_act.py: no application named Zelmar 2003", file=sys.stderr)
        return 1
    target = find(app, lambda a: role_words(a) == role and a.name == name)
    if target is None:
        print("atspi_act.py: no %s named %s" % (role, name), file=sys.stderr)
        return 1
    action = target.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if wanted not in names:
        print("atspi_act.py: the %s %s has the actions %s, not %s" % (role, target.name, names, wanted),
              file=sys.stderr)
        return 1
    if not action.doAction(names.index(wanted)):
        print("atspi_act.py: the %s %s did not take %s" % (role, target.name, wanted), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
