#!/usr/bin/python3
"""Records what a screen reader is told of the notifications of the
application named by the first argument: listens on AT-SPI for changes of
their name and description and for their showing, and for the
application's announcements, prints "listening" once its listeners are
registered, then one line per event as it comes, the event and the
notification's name and description as a reader asking on the event finds
them: "accessible-name|NAME|DESCRIPTION",
"accessible-description|NAME|DESCRIPTION" or "showing 1|NAME|DESCRIPTION"
(Qt's events carry no new value, so a reader asks), or the announcement
and what it says, "announcement|MESSAGE"; it ends once the second
argument's number of events has come, or fails after ten seconds without
them."""

import sys

import pyatspi
from gi.repository import GLib

EVENTS = ("object:property-change:accessible-name",
          "object:property-change:accessible-description",
          "object:state-changed:showing",
          "object:announcement")


def main():
    wanted, count = sys.argv[1], int(sys.argv[2])
    seen = []

    def told(event):
        announced = event.type == "object:announcement"
        try:
            source = event.source
            if not announced and source.getRole() != pyatspi.ROLE_NOTIFICATION:
                return
            if source.getApplication().name != wanted:
                return
        except Exception:  # an object gone before it was asked: not ours
            return
        what = event.type.split(":")[-1]
        if event.type.startswith("object:state-changed:"):
            what += " %d" % event.detail1
        if announced:
            line = "%s|%s" % (what, event.any_data)
        else:
            line = "%s|%s|%s" % (what, source.name, source.description)
        print(line, flush=True)
        seen.append(line)
        if len(seen) == count:
            pyatspi.Registry.stop()

    def timed_out():
        print("only %d of %d events in 10 seconds" % (len(seen), count), file=sys.stderr)
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(told, *EVENTS)
    GLib.timeout_add_seconds(10, timed_out)
    GLib.idle_add(lambda: print("listening", flush=True) and False)
    pyatspi.Registry.start()
    return 0 if len(seen) == count else 1


if __name__ == "__main__":
    sys.exit(main())
