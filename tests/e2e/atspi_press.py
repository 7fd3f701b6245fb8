#!/usr/bin/python3
"""Presses a suit sign of the application named by the first argument, as
a screen reader does: the push button at the given index (0 to 4) among
the push buttons of the panel "Hand", which must be named by the third
argument, through AT-SPI's Action interface (its "Press" action). Returns
once the application has answered the call; fails unless it has that
action and took it."""

import sys

import pyatspi


def find(accessible, test, depth=0):
    if depth > 20:
        return None
    if test(accessible):
        return accessible
    for child in accessible:
        if child is not None:
            found = find(child, test, depth + 1)
            if found is not None:
                return found
    return None


def main():
    wanted, index, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    app = find(pyatspi.Registry.getDesktop(0),
               lambda a: a.getRole() == pyatspi.ROLE_APPLICATION and a.name == wanted)
    if app is None:
        print("no application named %s" % wanted, file=sys.stderr)
        return 1
    hand = find(app, lambda a: a.getRole() == pyatspi.ROLE_PANEL and a.name == "Hand")
    if hand is None:
        print("no panel named Hand", file=sys.stderr)
        return 1
    signs = []
    def collect(accessible, depth=0):
        if depth > 20:
            return
        for child in accessible:
            if child is None:
                continue
            if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                signs.append(child)
            collect(child, depth + 1)
    collect(hand)
    if index >= len(signs):
        print("only %d push buttons in the hand" % len(signs), file=sys.stderr)
        return 1
    sign = signs[index]
    if sign.name != name:
        print("push button %d is named '%s', not '%s'" % (index, sign.name, name), file=sys.stderr)
        return 1
    action = sign.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if names != ["Press"]:
        print("push button %d has the actions %s" % (index, names), file=sys.stderr)
        return 1
    if not action.doAction(0):
        print("push button %d did not take its press" % index, file=sys.stderr)
        return 1
    print("pressed %s (%d)" % (name, index))
    return 0


if __name__ == "__main__":
    sys.exit(main())
