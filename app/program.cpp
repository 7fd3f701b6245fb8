#include "program.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "form1.h"
#include "runtime_error.h"

namespace {

// While the platform plugin starts, Qt's own messages are held back: where
// no display can be opened it prints several lines and then aborts with a
// core dump. Instead the program says so in one line and fails. Once the
// plugin is up, the held messages are passed on as usual.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr, "zelmar2003: cannot open a display%s%s\n", display.isEmpty() ? "" : " at ",
                 display.constData());
    std::_Exit(EXIT_FAILURE);
  }
  heldMessages.emplace_back(type, message);
}

}  // namespace

int RunProgram(int argc, char** argv, RandomSource* random) {
  const QtMessageHandler previousHandler = qInstallMessageHandler(&StartupMessageHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, message] : heldMessages) {
    qt_message_output(type, QMessageLogContext(), message);
  }
  heldMessages.clear();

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
