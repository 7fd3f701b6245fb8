#include "program.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "form1.h"
#include "runtime_error.h"

namespace {

// While the platform plugin starts, Qt's own messages are held back: where
// no display can be opened it prints several lines and then aborts with a
// core dump. Instead the program says so in one line and fails.
QtMessageHandler previousHandler = nullptr;
bool platformStarting = false;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (!platformStarting) {
    previousHandler(type, context, message);
    return;
  }
  if (type == QtFatalMsg) {
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr, "zelmar2003: cannot open a display%s%s\n", display.isEmpty() ? "" : " at ",
                 display.constData());
    std::_Exit(EXIT_FAILURE);
  }
}

}  // namespace

int RunProgram(int argc, char** argv, RandomSource* random) {
  previousHandler = qInstallMessageHandler(&StartupMessageHandler);
  platformStarting = true;
  QApplication application(argc, argv);
  platformStarting = false;

  QApplication::setApplicationName(QStringLiteral("Zelmar 2003"));
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.zelmar.Zelmar2003"));

  std::unique_ptr<Form1> window;
  try {
    window = random != nullptr ? std::make_unique<Form1>(*random, SuitFace::Resolve())
                               : std::make_unique<Form1>();
  } catch (const std::exception& fault) {
    // A fault during the start-up, before the event loop runs.
    ReportRuntimeError(nullptr, fault);
    return EXIT_FAILURE;
  }
  window->show();
  return QApplication::exec();
}
