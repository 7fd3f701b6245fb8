#pragma once

class Label;
class QLabel;
class QWidget;

// Roles that a screen reader presents, for widgets whose Qt defaults it
// passes over, and the event that has a status line read out. Only what a
// reader is told changes; the widgets look and behave as before.

// Gives a top-level widget the role of a window (a frame to AT-SPI), named
// by its title. A plain QWidget is otherwise exposed as a nameless filler,
// and a reader's "read title" and "where am I" find no window.
void ExposeAsWindow(QWidget* window);

// Marks a widget that is drawn for its looks only, with nothing to tell: it
// stays a filler (which readers pass over) without a name. Qt otherwise
// names a plain widget inside a frame after the frame's caption.
void ExposeAsDecoration(QWidget* widget);

// Exposes a label that takes clicks as a push button that a reader can
// press. Its one action, Qt's press action (AT-SPI's "Press"), is a click of
// the label: the label's Click is raised, so the click reaches whatever
// handles a mouse click, the same way. It is raised from the event loop,
// after the action has returned, because a click may open a modal dialog and
// a reader's call must not wait for that to close; and it is dropped, as a
// mouse click is, while a modal dialog keeps the label's window from input.
// The label keeps its focus policy: it is pressed where a reader finds it,
// not reached by Tab.
void ExposeAsPressable(Label* label);

// Exposes a label as a status line: a status bar, which a reader's "read
// status bar" finds, holding one notification named by the label's text.
void ExposeAsStatusLine(QLabel* label);

// Tells a screen reader that the status line's text has changed, after the
// text is set: its notification is shown again, and Orca reads it out. The
// name change Qt reports by itself is not enough: Orca drops name changes of
// labels and of any object without the focus, and of a status bar it
// presents only a notification being shown.
void AnnounceStatus(QLabel* label);
