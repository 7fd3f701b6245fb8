#include "program.h"

#include <QApplication>
#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "form1.h"
#include "runtime_error.h"

namespace {

// While the platform plugin starts, Qt's own messages are held back: where
// no display can be opened it prints several lines and then aborts with a
// core dump. Instead the program says so in one line, with the reason each
// windowing system gave, and fails. Once the plugin is up, the held messages
// are passed on as usual, each with its category, as Qt would have printed it.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> heldMessages;

// Qt tries the platform plugins in turn (Wayland, then X11, where both are
// installed). For each it says, in its qt.qpa.plugin category, that it could
// not find or not load it, after whatever that plugin said about the
// failure. This turns those messages into "wayland: ...; xcb: ...".
QString PlatformFailures() {
  static const QRegularExpression verdict(
      QStringLiteral("^Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
  QStringList failures;
  QStringList reasons;
  for (const auto& [type, category, message] : heldMessages) {
    const QRegularExpressionMatch match = verdict.match(message);
    if (match.hasMatch()) {
      const bool missing = match.captured(1) == QLatin1String("find");
      const QString why = missing ? QStringLiteral("no such platform plugin is installed")
                          : reasons.isEmpty()
                              ? QStringLiteral("the platform plugin failed to start")
                              : reasons.join(QStringLiteral(", "));
      failures << match.captured(2) + QStringLiteral(": ") + why;
      reasons.clear();
    } else if (type == QtWarningMsg || type == QtCriticalMsg) {
      reasons << message.simplified();
    }
  }
  failures << reasons;
  return failures.join(QStringLiteral("; "));
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    const QString failures = PlatformFailures();
    std::fprintf(
        stderr, "zelmar2003: cannot open a display%s\n",
        qPrintable(failures.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failures)));
    std::_Exit(EXIT_FAILURE);
  }
  heldMessages.push_back({type, QByteArray(context.category), message});
}

}  // namespace

int RunProgram(int argc, char** argv, RandomSource* random) {
  const QtMessageHandler previousHandler = qInstallMessageHandler(&StartupMessageHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, category, message] : heldMessages) {
    qt_message_output(type, QMessageLogContext(nullptr, 0, nullptr, category.constData()), message);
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
