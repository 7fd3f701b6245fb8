// The real program, which logs a warning without a category while the
// platform starts, and once its window is on screen and the event loop runs
// a warning through Qt in its own category, then quits.

#include <QApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

#include "program.h"

namespace {

Q_LOGGING_CATEGORY(lcAfterStartUp, "zelmar.test")

bool WindowShown() {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) return true;
  }
  return false;
}

void WarnOnceShown() {
  if (!WindowShown()) {
    QTimer::singleShot(10, &WarnOnceShown);
    return;
  }
  qCWarning(lcAfterStartUp) << "a warning once the window is up";
  QApplication::quit();
}

// Runs at the end of QApplication's constructor, while the platform's
// start-up messages are still held back; the timer fires only in the event
// loop. The first message has no category at all, as those Qt's own release
// build logs without one; it is handed to the message handler as it stands,
// since through a QMessageLogger a debug build on Qt 6.8 printed nothing.
void ScheduleWarning() {
  qt_message_output(QtWarningMsg, QMessageLogContext(),
                    QStringLiteral("a warning without a category in the start-up"));
  QTimer::singleShot(0, &WarnOnceShown);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ScheduleWarning)

int main(int argc, char** argv) {
  return RunProgram(argc, argv);
}
