// Start-up's heap allocations: the game against its plain floor
// (floor_layout, the same window in stock Qt widgets), each run offscreen
// with the counter startup_allocs preloaded, from exec to the end of its
// window's first paint. The floor is given the size of the game's window
// and the sizes its captions are drawn at, read from a game window made by
// this program in a process of its own, which is not counted. Every run is
// in one environment: no session bus, no platform theme, an empty
// configuration, the C.UTF-8 locale.
//
// The count is deterministic but for what Qt's or fontconfig's threads may
// do; the runs alternate and the spread is printed beside the medians.
//
// Usage: bench_startup_allocs GAME FLOOR_LAYOUT [RUNS]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "form1.h"
#include "form_layout.h"

namespace {

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "bench_startup_allocs: %s\n", message.c_str());
  std::exit(1);
}

struct Count {
  unsigned long long allocations = 0;
  int width = 0;
  int height = 0;
};

// The counter writes its line to this descriptor of the program's.
constexpr int kCountFd = 3;

// Runs a program with the counter preloaded and returns what it counted.
Count Counted(const std::vector<std::string>& command) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  const pid_t pid = fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    setpgid(0, 0);
    dup2(fds[1], kCountFd);
    if (fds[0] != kCountFd) close(fds[0]);
    if (fds[1] != kCountFd) close(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("LD_PRELOAD", STARTUP_ALLOCS_PRELOAD, 1);
    setenv("STARTUP_ALLOCS_FD", std::to_string(kCountFd).c_str(), 1);
    Exec(command);
  }
  close(fds[1]);
  std::string line;
  pollfd fd{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char buffer[128];
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  kill(-pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  Count count;
  if (std::sscanf(line.c_str(), "%llu %dx%d", &count.allocations, &count.width, &count.height) !=
      3) {
    Die(command[0] + " ended without painting a window");
  }
  return count;
}

// The game window's size and its captions' point sizes, in the layout
// table's order, as floor_layout takes them: "WIDTHxHEIGHT POINTS,...".
int PrintLook(int argc, char** argv) {
  QApplication application(argc, argv);
  Form1 game;
  QStringList points;
  for (const ControlRow& row : kControls) {
    QFont font;
    switch (row.name) {
      case Control::Frame1:
        font = game.Frame1->CaptionFont();
        break;
      case Control::cmdKeep:
        font = game.cmdKeep[static_cast<std::int16_t>(row.index)]->CaptionFont();
        break;
      case Control::cmdTrade:
        font = game.cmdTrade->CaptionFont();
        break;
      case Control::cmdDealNew:
        font = game.cmdDealNew->CaptionFont();
        break;
      case Control::lblStatus:
        font = game.lblStatus->CaptionFont();
        break;
      case Control::lblVal:
      case Control::lblSuit:
        continue;
    }
    // A font sized in pixels has no size in points.
    if (!(font.pointSizeF() > 0)) return 1;
    points << QString::number(font.pointSizeF());
  }
  std::printf("%dx%d %s\n", game.width(), game.height(), qPrintable(points.join(QLatin1Char(','))));
  return 0;
}

// Runs this program in its --look mode and returns what it printed.
std::vector<std::string> Look(const char* self) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  const pid_t pid = fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execl(self, self, "--look", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  const std::string output = ReadAll(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  char size[32];
  char points[256];
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(output.c_str(), "%31s %255s", size, points) != 2) {
    Die("the sizes of the game's captions could not be read (none is read in pixels)");
  }
  return {size, points};
}

struct Spread {
  unsigned long long median, low, high;
};

Spread SpreadOf(std::vector<unsigned long long> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

constexpr double kTarget = 1.05;

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--look") return PrintLook(argc, argv);
  if (argc < 3) Die("usage: bench_startup_allocs GAME FLOOR_LAYOUT [RUNS]");
  const std::string game = argv[1];
  const std::string layout = argv[2];
  const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
  if (runs < 1) Die("RUNS must be a positive number");

  char folderTemplate[] = "/tmp/bench_startup_allocs.XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) Die("mkdtemp");
  const std::filesystem::path folder = folderTemplate;
  std::filesystem::create_directory(folder / "config");
  std::filesystem::create_directory(folder / "runtime");
  std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  for (const char* name :
       {"QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_FONT_DPI",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "DISPLAY", "WAYLAND_DISPLAY",
        "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DESKTOP_SESSION"}) {
    unsetenv(name);
  }

  // A first run of each warms fontconfig's caches.
  const Count first = Counted({game});
  const std::vector<std::string> look = Look("/proc/self/exe");
  const std::string& size = look[0];
  const std::string& points = look[1];
  if (size != std::to_string(first.width) + "x" + std::to_string(first.height)) {
    Die("the game's window and the one read from are of different sizes");
  }
  Counted({layout, size, points});
  std::vector<unsigned long long> games;
  std::vector<unsigned long long> floors;
  // The floor as a plain program would draw it too, every caption in the
  // default font whether it fits or not: what fitting the captions costs
  // beyond the faces of the sizes it chooses.
  std::vector<unsigned long long> defaultFloors;
  for (int run = 0; run < runs; ++run) {
    // Each goes first in turn.
    for (int n = 0; n < 3; ++n) {
      if ((n + run) % 3 == 2) {
        defaultFloors.push_back(Counted({layout, size}).allocations);
      } else if ((n + run) % 3 == 0) {
        const Count count = Counted({game});
        if (count.width != first.width || count.height != first.height) {
          Die(game + " showed a window of another size than at its first run");
        }
        games.push_back(count.allocations);
      } else {
        floors.push_back(Counted({layout, size, points}).allocations);
      }
    }
  }
  std::filesystem::remove_all(folder);

  const Spread gameSpread = SpreadOf(games);
  const Spread floorSpread = SpreadOf(floors);
  const Spread defaultSpread = SpreadOf(defaultFloors);
  std::printf(
      "Start-up heap allocations, offscreen, from exec to the end of the first paint, medians of "
      "%d alternating runs [least-most], the window %s, its captions at %s pt:\n",
      runs, size.c_str(), points.c_str());
  std::printf("  game         %7llu allocs [%llu-%llu]\n", gameSpread.median, gameSpread.low,
              gameSpread.high);
  std::printf("  plain floor  %7llu allocs [%llu-%llu]\n", floorSpread.median, floorSpread.low,
              floorSpread.high);
  std::printf("  plain floor, every caption at the default size %7llu allocs [%llu-%llu]\n",
              defaultSpread.median, defaultSpread.low, defaultSpread.high);
  const double ratio =
      static_cast<double>(gameSpread.median) / static_cast<double>(floorSpread.median);
  std::printf(
      "  game/plain floor: allocs %.3fx (%+lld; target <= %.2fx): %s\n", ratio,
      static_cast<long long>(gameSpread.median) - static_cast<long long>(floorSpread.median),
      kTarget, ratio <= kTarget ? "met" : "MISSED");
  std::printf(
      "  game/plain floor at the default size: allocs %.3fx (the faces of the fitted "
      "captions' sizes included)\n",
      static_cast<double>(gameSpread.median) / static_cast<double>(defaultSpread.median));
  return 0;
}
