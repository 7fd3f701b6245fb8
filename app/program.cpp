#include "program.h"

#include <QApplication>
#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <langinfo.h>

#include "form1.h"
#include "gnome_font.h"
#include "runtime_error.h"
#include "version.h"
#include "xsettings_font.h"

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
// failure. This turns those messages into "wayland: ...; xcb: ...". The
// loader's own hints in qt.qpa.plugin (from 6.5 on Qt reminds of
// libxcb-cursor0 at every failure of xcb) are the reason only where the
// plugin said nothing itself.
QString PlatformFailures() {
  static const QRegularExpression verdict(
      QStringLiteral("^Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
  QStringList failures;
  QStringList reasons;
  QStringList hints;
  for (const auto& [type, category, message] : heldMessages) {
    const QRegularExpressionMatch match = verdict.match(message);
    if (match.hasMatch()) {
      const bool missing = match.captured(1) == QLatin1String("find");
      const QStringList& said = reasons.isEmpty() ? hints : reasons;
      const QString why = missing          ? QStringLiteral("no such platform plugin is installed")
                          : said.isEmpty() ? QStringLiteral("the platform plugin failed to start")
                                           : said.join(QStringLiteral(", "));
      failures << match.captured(2) + QStringLiteral(": ") + why;
      reasons.clear();
      hints.clear();
    } else if (type == QtWarningMsg || type == QtCriticalMsg) {
      (category == "qt.qpa.plugin" ? hints : reasons) << message.simplified();
    }
  }
  failures << reasons << hints;
  return failures.join(QStringLiteral("; "));
}

[[noreturn]] void CannotOpenDisplay(const QString& failures) {
  SayLine(QStringLiteral("cannot open a display") +
          (failures.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failures)));
  std::_Exit(EXIT_FAILURE);
}

// A plugin that loaded but found no screen (linuxfb without a framebuffer
// device): its own reasons, as "linuxfb: ...", each without the plugin's
// name where it starts with it, and without Qt's own notice that it assumes
// a colour depth for the screen that is not there; where it gave none,
// otherwise.
QString PluginFailure(const QString& otherwise) {
  const QString platform = QGuiApplication::platformName();
  const QString named = platform + QStringLiteral(": ");
  QStringList reasons;
  for (const auto& [type, category, message] : heldMessages) {
    if (type != QtWarningMsg && type != QtCriticalMsg) continue;
    QString reason = message.simplified();
    if (reason.startsWith(QLatin1String("no screens available"))) continue;
    if (reason.startsWith(named)) reason.remove(0, named.size());
    reasons << reason;
  }
  if (reasons.isEmpty()) reasons << otherwise;
  return named + reasons.join(QStringLiteral(", "));
}

// Passes the held messages on, as Qt would have printed them.
void ReleaseHeldMessages() {
  for (const auto& [type, category, message] : heldMessages) {
    // A message logged without a category (qWarning() in a release build of
    // Qt) has none: an empty name would still be printed, as ": " before it.
    const char* name = category.isNull() ? nullptr : category.constData();
    qt_message_output(type, QMessageLogContext(nullptr, 0, nullptr, name), message);
  }
  heldMessages.clear();
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    // Where the plugin itself gave up (eglfs without a graphics device), its
    // fatal message is the only reason; where the loader did, the plugins'
    // own messages are, and its fatal message only advice on reinstalling.
    QString failures = PlatformFailures();
    if (failures.isEmpty() && !QGuiApplication::platformName().isEmpty()) {
      failures = QGuiApplication::platformName() + QStringLiteral(": ") + message.simplified();
    }
    CannotOpenDisplay(failures);
  }
  heldMessages.push_back({type, QByteArray(context.category), message});
}

// Qt needs a UTF-8 character type. Under a locale of another encoding (the
// C locale of a bare system, or one that is not installed, which leaves C)
// it switches LC_CTYPE to C.UTF-8 itself, and from 6.8 on says so in a
// warning of four lines, which a start-up failure would take for the
// display's reason. The program makes the same switch first, in the
// environment Qt reads the locale from, and quietly: the game shows no text
// that depends on the locale.
void UseUtf8CharacterType() {
  const bool known = std::setlocale(LC_ALL, "") != nullptr;
  if (known && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return;  // Qt cannot switch either
  if (!known) {
    setenv("LC_ALL", "C.UTF-8", 1);
    return;
  }
  // LC_ALL outranks LC_CTYPE: its locale moves to each other category.
  if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
    const std::string locale = all;
    for (const char* category :
         {"LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LC_PAPER",
          "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
      setenv(category, locale.c_str(), 1);
    }
    unsetenv("LC_ALL");
  }
  setenv("LC_CTYPE", "C.UTF-8", 1);
}

}  // namespace

int RunProgram(int argc, char** argv, RandomSource* random) {
  UseUtf8CharacterType();
  const QtMessageHandler previousHandler = qInstallMessageHandler(&StartupMessageHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(previousHandler);
  // Qt's plugin for Vulkan on a bare display makes every window a Vulkan
  // surface, which a window of widgets draws nothing on: the game would
  // show nothing and never end.
  if (QGuiApplication::platformName() == QLatin1String("vkkhrdisplay")) {
    CannotOpenDisplay(QStringLiteral("vkkhrdisplay: the platform draws only Vulkan surfaces"));
  }
  if (QGuiApplication::primaryScreen() == nullptr) {
    CannotOpenDisplay(PluginFailure(QStringLiteral("the platform plugin found no screen")));
  }
  ReleaseHeldMessages();

  QApplication::setApplicationName(QString::fromUtf8(kApplicationName));
  QApplication::setApplicationVersion(QString::fromUtf8(kApplicationVersion));
  QApplication::setDesktopFileName(QStringLiteral("io.github.zelmar.Zelmar2003"));

  // The desktop's font, before the window, which is laid out for it, and
  // followed until the window is gone: GNOME's own settings where the
  // session has them, the X11 desktops' XSETTINGS elsewhere.
  std::unique_ptr<GnomeFontFollower> gnomeFont;
  std::unique_ptr<XSettingsFontFollower> xsettingsFont;
  try {
    gnomeFont = GnomeFontFollower::Start();
    if (!gnomeFont) xsettingsFont = XSettingsFontFollower::Start();
  } catch (const DesktopFontTooLarge& refusal) {
    SayLine(QString::fromUtf8(refusal.what()));
    return EXIT_FAILURE;
  }
  std::unique_ptr<Form1> window;
  try {
    window = random != nullptr ? std::make_unique<Form1>(*random, SuitFace::Named())
                               : std::make_unique<Form1>();
  } catch (const UnusableDesktop& refusal) {
    // No fault of the game's: the desktop's settings, which the player can
    // change, in one line as for a display that cannot be opened.
    SayLine(QString::fromUtf8(refusal.what()));
    return EXIT_FAILURE;
  } catch (const std::exception& fault) {
    // A fault during the start-up, before the event loop runs.
    ReportRuntimeError(nullptr, fault);
    return EXIT_FAILURE;
  }
  if (const TableFit& fit = window->Fit(); fit.Shrunk()) {
    SayLine(ShrunkNotice(fit));
  }
  window->show();
  return QApplication::exec();
}
