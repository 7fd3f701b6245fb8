#pragma once

#include <exception>

class QWidget;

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
