#pragma once

class QAccessibleInterface;
class QObject;
struct QMetaObject;

// What a screen reader is told of a class of the toolkit's, where Qt's
// default would pass its widgets over or tell them wrongly, is the class's
// own: its interface is defined beside the class and made by a maker the
// class registers here. Only what a reader is told changes; the controls
// look and behave as before.
//
// For an object Qt asks about, the maker of its most derived registered
// class makes the interface; a maker may decline (none), and then the next
// class up is asked, and at last Qt serves the object itself.
using AccessibleMaker = QAccessibleInterface* (*)(QObject* object);

// Registers make for the class type (its staticMetaObject), once however
// often it is called: called in the class's constructor, so that from then
// on its objects' interfaces are its own. Qt builds an interface the first
// time anyone asks for one, and one built while a widget was still of its
// base class (a label given its text, with a reader running) it replaces
// once the widget is of its own.
void UseAccessible(const QMetaObject& type, AccessibleMaker make);
