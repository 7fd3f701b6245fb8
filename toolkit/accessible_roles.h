#pragma once

class QLabel;

// What a screen reader is told of the toolkit's controls, where Qt's
// defaults would pass them over, chosen by the control's class. Only what a
// reader is told changes; the controls look and behave as before.
//   Form        a window (a frame to AT-SPI), named by its title: a plain
//               QWidget is a nameless filler, and a reader's "read title"
//               and "where am I" would find no window.
//   StatusLine  a status bar, which a reader's "read status bar" finds,
//               holding one notification named by the line's text and
//               described by its details.
//   Decoration  a filler without a name, which readers pass over: Qt would
//               name a plain widget inside a frame after the frame's caption.
//   CheckBox    a check box as Qt tells it, with its one action Toggle on
//               every Qt (6.8 adds a Press that does the same).
//   Label, where Pressable: a push button that a reader can press. Its one
//               action, Qt's press action (AT-SPI's "Press"), is a click of
//               the label: the label's Click is raised, so it reaches
//               whatever handles a mouse click, the same way. It is raised
//               from the event loop, after the action has returned, because
//               a click may open a modal dialog and a reader's call must not
//               wait for that to close; and it is dropped, as a mouse click
//               is, while a modal dialog keeps the label's window from
//               input. The label keeps its focus policy: it is pressed where
//               a reader finds it, not reached by Tab.

// Called in the constructor of each of those classes, so that from then on
// their interfaces are chosen by class. Qt builds an interface the first
// time anyone asks for one, and one built while a widget was still of its
// base class (a label given its text, with a reader running) it replaces
// once the widget is of its own.
void UseAccessibleRoles();

// Tells a screen reader that the status line's text has changed, after the
// text is set: its notification is renamed, described anew and shown again,
// and Orca reads it out, its text and then its details. The name change Qt reports by itself is not
// enough: Orca drops name changes of labels and of any object without the focus, and of a status
// bar it presents only a notification being shown.
void AnnounceStatus(QLabel* label);
