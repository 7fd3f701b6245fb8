// Start-up's heap allocations: the game against its plain floor
// (floor_layout, the same window in stock Qt widgets), each run offscreen
// with the counter startup_allocs preloaded, from exec to the end of its
// window's first paint. The floor is given the size of the game's window
// from the same run. Both run in one environment of their own: no session
// bus, no platform theme, an empty configuration, the C.UTF-8 locale.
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    std::vector<char*> arguments;
    for (const std::string& argument : command)
      arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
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

  // A first run of each warms fontconfig's caches; the game's also gives
  // the window's size.
  const Count first = Counted({game});
  const std::string size = std::to_string(first.width) + "x" + std::to_string(first.height);
  Counted({layout, size});
  std::vector<unsigned long long> games;
  std::vector<unsigned long long> floors;
  for (int run = 0; run < runs; ++run) {
    // Each goes first in turn.
    for (int n = 0; n < 2; ++n) {
      if ((n + run) % 2 == 0) {
        const Count count = Counted({game});
        if (count.width != first.width || count.height != first.height) {
          Die(game + " showed a window of another size than at its first run");
        }
        games.push_back(count.allocations);
      } else {
        floors.push_back(Counted({layout, size}).allocations);
      }
    }
  }
  std::filesystem::remove_all(folder);

  const Spread gameSpread = SpreadOf(games);
  const Spread floorSpread = SpreadOf(floors);
  std::printf(
      "Start-up heap allocations, offscreen, from exec to the end of the first paint, medians of "
      "%d alternating runs [least-most], the window %s:\n",
      runs, size.c_str());
  std::printf("  game         %7llu allocs [%llu-%llu]\n", gameSpread.median, gameSpread.low,
              gameSpread.high);
  std::printf("  plain floor  %7llu allocs [%llu-%llu]\n", floorSpread.median, floorSpread.low,
              floorSpread.high);
  const double ratio =
      static_cast<double>(gameSpread.median) / static_cast<double>(floorSpread.median);
  std::printf(
      "  game/plain floor: allocs %.3fx (%+lld; target <= %.2fx): %s\n", ratio,
      static_cast<long long>(gameSpread.median) - static_cast<long long>(floorSpread.median),
      kTarget, ratio <= kTarget ? "met" : "MISSED");
  return 0;
}
