#pragma once

#include <QString>
#include <exception>

class QWidget;

// Tells the player one line on the standard error, worded as a command-line
// program's message is, after the program's name: "zelmar2003: line". A
// desktop session keeps it in its log.
void SayLine(const QString& line);

// A fault that nothing in the game catches (an index out of range, an
// overflow) ends the program: a message box names the fault, and once it is
// dismissed the event loop is asked to return a failure status.
void ReportRuntimeError(QWidget* parent, const std::exception& fault);

// Runs one event handler. Qt's event dispatch must not be unwound by an
// exception, so a fault is reported here, at the edge of the handler.
template <typename Handler>
void RunHandler(QWidget* window, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& fault) {
    ReportRuntimeError(window, fault);
  }
}
