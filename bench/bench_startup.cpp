// Start-up of the game against two floors, under a private Xvfb: the time
// from exec to the first frame of the window on screen, and the peak memory
// (VmHWM) at that moment. The floors are the same window in stock Qt
// widgets (floor_layout) and a bare window of its size (floor_bare).
//
// Each is measured on four desktops: the toolkit's own 9 pt font, or a 16 pt
// font set through qt6ct as a player with low vision sets it; each without a
// session bus, or with a session bus and the accessibility (AT-SPI) bus on it
// and Qt's accessibility on, as under a screen reader. The floors are given
// the size of the game's window on the same desktop. Runs alternate between
// every program on every desktop, so that a change in the machine's load
// falls on all of them alike, and each program takes each place in a round
// in turn.
//
// The first frame is seen from outside, through the X server's Damage
// extension: the first change to the contents of a new top-level window.
//
// Usage: bench_startup GAME FLOOR_LAYOUT FLOOR_BARE [RUNS]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double milliseconds;
  // The processor time the program's threads have had by then.
  double cpuMilliseconds;
  double peakMiB;
};

struct Size {
  int width;
  int height;
};

// The process groups of the servers started, stopped last first, on a
// failure too.
std::vector<pid_t> servers;

void Stop(pid_t group) {
  kill(-group, SIGTERM);
  waitpid(group, nullptr, 0);
}

void StopServers() {
  for (auto server = servers.rbegin(); server != servers.rend(); ++server) Stop(*server);
  servers.clear();
}

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
  StopServers();
  std::exit(1);
}

// The environment a program starts in: each variable set, or unset where its
// value is empty.
using Environment = std::vector<std::pair<std::string, std::string>>;

void Apply(const Environment& environment) {
  for (const auto& [name, value] : environment) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
}

// Starts a program in a process group of its own, its output to /dev/null
// or, given outputFd, its standard output there.
pid_t Spawn(const std::vector<std::string>& command, const Environment& environment,
            int outputFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    Apply(environment);
    const int null = open("/dev/null", O_WRONLY);
    dup2(outputFd >= 0 ? outputFd : null, 1);
    dup2(null, 2);
    Exec(command);
  }
  // Set on both sides, so that the group exists whichever runs first.
  setpgid(pid, pid);
  return pid;
}

// Reads what a child writes to the pipe's read end until the first newline.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// Runs a command to its end and returns its standard output.
std::string Output(const std::vector<std::string>& command, const Environment& environment) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  const pid_t pid = Spawn(command, environment, fds[1]);
  close(fds[1]);
  const std::string output = ReadAll(fds[0]);
  waitpid(pid, nullptr, 0);
  return output;
}

// Starts Xvfb on a display of its own choosing.
void StartXvfb(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  const pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                           "1280x800x24", "-nolisten", "tcp"},
                          {});
  servers.push_back(pid);
  close(fds[1]);
  const std::string number = ReadLine(fds[0]);
  close(fds[0]);
  if (number.empty()) Die("Xvfb did not start");
  display = ":" + number;
}

// A session bus with the AT-SPI bus launcher on it, which starts the
// accessibility bus at once, as a desktop session has them. Qt finds the
// accessibility bus by asking the session bus for it.
void StartAccessibilityBus(const Environment& environment, std::string& address) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  const pid_t pid = Spawn({"dbus-run-session", "--", "sh", "-c",
                           "echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec "
                           "/usr/libexec/at-spi-bus-launcher --launch-immediately"},
                          environment, fds[1]);
  servers.push_back(pid);
  close(fds[1]);
  address = ReadLine(fds[0]);
  close(fds[0]);
  if (address.empty()) Die("dbus-run-session gave no session bus");
  // Asked before the launcher owns its name, the session bus would start a
  // second one.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (
      Output({"dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
             environment)
          .find("boolean true") == std::string::npos) {
    if (Clock::now() > deadline) Die("the AT-SPI bus launcher did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (Output({"dbus-send", "--bus=" + address, "--print-reply", "--dest=org.a11y.Bus",
              "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
             environment)
          .find("unix:") == std::string::npos) {
    Die("the AT-SPI bus launcher gave no accessibility bus");
  }
}

// Summed over the threads alive at that moment, from the scheduler's
// nanosecond account rather than the clock ticks of /proc/PID/stat.
double CpuMilliseconds(pid_t pid) {
  double nanoseconds = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    double onCpu = 0;
    if (std::ifstream(task.path() / "schedstat") >> onCpu) nanoseconds += onCpu;
  }
  return nanoseconds / 1e6;
}

double PeakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

class Watcher {
 public:
  explicit Watcher(const std::string& display) {
    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) Die("cannot connect to " + display);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || !damage->present) Die("the X server has no Damage extension");
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                        nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~Watcher() { xcb_disconnect(connection_); }

  struct Frame {
    Clock::time_point time;
    Size size;
  };

  // Waits for the first damage to a top-level window created from now on.
  // Qt's unmapped helper windows are never drawn; a stale event of the
  // previous program's windows carries a damage object of an earlier call.
  std::optional<Frame> FirstFrame(int timeoutMs) {
    std::set<xcb_damage_damage_t> watched;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (Clock::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
          const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
          const xcb_damage_damage_t damage = xcb_generate_id(connection_);
          xcb_damage_create(connection_, damage, created->window,
                            XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          xcb_flush(connection_);
          watched.insert(damage);
        } else if (type == damageEvent_) {
          const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
          if (watched.count(damaged->damage) != 0) {
            const Frame frame{Clock::now(), {damaged->geometry.width, damaged->geometry.height}};
            free(event);
            return frame;
          }
        }
        free(event);
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      poll(&fd, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
    return std::nullopt;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_;
  int damageEvent_;
};

struct Run {
  Sample sample;
  Size size;
};

Run RunOnce(Watcher& watcher, const std::vector<std::string>& command,
            const Environment& environment) {
  const auto start = Clock::now();
  const pid_t pid = Spawn(command, environment);
  const auto frame = watcher.FirstFrame(10000);
  const double cpu = CpuMilliseconds(pid);
  const double peak = PeakMiB(pid);
  Stop(pid);
  if (!frame) Die(command[0] + " showed no window");
  return {{std::chrono::duration<double, std::milli>(frame->time - start).count(), cpu, peak},
          frame->size};
}

// The median and quartiles of a figure, and the interval that holds its true
// median with 95% confidence: between the order statistics 0.98 sqrt(n)
// either side of the middle one, whatever the distribution.
struct Quartiles {
  double median, low, high;
  double medianLow, medianHigh;
};

Quartiles QuartilesOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const double last = static_cast<double>(values.size() - 1);
  const auto at = [&](double rank) {
    return values[static_cast<std::size_t>(std::clamp(std::lround(rank), 0L, std::lround(last)))];
  };
  const double reach = 0.98 * std::sqrt(static_cast<double>(values.size()));
  return {at(last / 2), at(last / 4), at(last * 3 / 4), at(last / 2 - reach), at(last / 2 + reach)};
}

// One of a sample's figures.
using Figure = double Sample::*;

Quartiles Of(const std::vector<Sample>& samples, Figure field) {
  std::vector<double> values;
  for (const Sample& sample : samples) values.push_back(sample.*field);
  return QuartilesOf(values);
}

// The game's figure over the floor's, round by round: the two runs of a
// round are moments apart, so a change in the machine's load between rounds
// falls out of the ratio.
Quartiles RatioOf(const std::vector<Sample>& game, const std::vector<Sample>& floor, Figure field) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < game.size(); ++i) ratios.push_back(game[i].*field / floor[i].*field);
  return QuartilesOf(ratios);
}

struct Desktop {
  const char* name;
  // 0 for the toolkit's own default font, without a platform theme.
  int fontPoints;
  bool accessibility;
};

constexpr Desktop kDesktops[] = {
    {"9 pt, no session bus", 0, false},
    {"16 pt, no session bus", 16, false},
    {"9 pt, accessibility bus", 0, true},
    {"16 pt, accessibility bus", 16, true},
};

constexpr double kTargetRatio = 1.0;
constexpr double kTargetMiB = 1.0;

// A qt6ct configuration folder whose only setting is the default font.
std::string Qt6ctConfig(const std::filesystem::path& folder, int points) {
  std::filesystem::create_directories(folder / "qt6ct");
  std::ofstream(folder / "qt6ct" / "qt6ct.conf")
      << "[Appearance]\ncustom_palette=false\nstyle=Fusion\n[Fonts]\ngeneral=\"DejaVu Sans,"
      << points << ",-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n";
  return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Die("usage: bench_startup GAME FLOOR_LAYOUT FLOOR_BARE [RUNS]");
  const std::string game = argv[1];
  const std::string layout = argv[2];
  const std::string bare = argv[3];
  // Enough rounds for the median ratio to come within about 2% on a machine
  // shared with other work.
  const int runs = argc > 4 ? std::atoi(argv[4]) : 100;

  // The programs run as they would on a desktop, without test settings, and
  // with a runtime folder and configuration of their own.
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("QT_SCALE_FACTOR");
  char folderTemplate[] = "/tmp/bench_startup.XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) Die("mkdtemp");
  const std::filesystem::path folder = folderTemplate;
  const std::filesystem::path runtime = folder / "runtime";
  std::filesystem::create_directory(runtime);
  chmod(runtime.c_str(), 0700);
  const std::filesystem::path plainConfig = folder / "config";
  std::filesystem::create_directory(plainConfig);

  std::string display;
  StartXvfb(display);
  const Environment session{{"DISPLAY", display}, {"XDG_RUNTIME_DIR", runtime.string()}};
  std::string busAddress;
  StartAccessibilityBus(session, busAddress);

  struct Measured {
    Environment environment;
    Size size{};
    std::vector<std::vector<Sample>> samples{3};
  };
  std::vector<Measured> measured;
  for (const Desktop& desktop : kDesktops) {
    Environment environment = session;
    const std::string points = std::to_string(desktop.fontPoints);
    if (desktop.fontPoints > 0) {
      environment.emplace_back("QT_QPA_PLATFORMTHEME", "qt6ct");
      environment.emplace_back("XDG_CONFIG_HOME",
                               Qt6ctConfig(folder / ("config-" + points), desktop.fontPoints));
    } else {
      environment.emplace_back("QT_QPA_PLATFORMTHEME", "");
      environment.emplace_back("XDG_CONFIG_HOME", plainConfig.string());
    }
    environment.emplace_back("DBUS_SESSION_BUS_ADDRESS",
                             desktop.accessibility ? busAddress : "disabled:");
    environment.emplace_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", desktop.accessibility ? "1" : "");
    measured.push_back({environment});
  }

  {
    Watcher watcher(display);
    // The game's window size on each desktop, for the floors; and a run of
    // each program, which warms the caches.
    for (Measured& m : measured) m.size = RunOnce(watcher, {game}, m.environment).size;
    const auto commands = [&](const Measured& m) {
      const std::string size = std::to_string(m.size.width) + "x" + std::to_string(m.size.height);
      return std::vector<std::vector<std::string>>{{game}, {layout, size}, {bare, size}};
    };
    for (const Measured& m : measured) {
      for (const auto& command : commands(m)) RunOnce(watcher, command, m.environment);
    }
    for (int run = 0; run < runs; ++run) {
      for (Measured& m : measured) {
        const auto programs = commands(m);
        // Each program goes first, second and last in turn: whatever a
        // place in the round costs (coming after another desktop's last
        // program, or right after one of its own) falls on every program
        // alike.
        for (std::size_t n = 0; n < programs.size(); ++n) {
          const std::size_t i = (n + static_cast<std::size_t>(run)) % programs.size();
          const Run result = RunOnce(watcher, programs[i], m.environment);
          if (result.size.width != m.size.width || result.size.height != m.size.height) {
            Die(programs[i][0] + " showed a window of another size than the game's");
          }
          m.samples[i].push_back(result.sample);
        }
      }
    }
  }
  StopServers();
  std::filesystem::remove_all(folder);

  std::printf(
      "Start-up to the first frame under Xvfb, medians of %d alternating runs [quartiles]: the "
      "time, the processor time of the program by then, and the peak memory; the game's times "
      "over the floor's are taken round by round, their medians with a 95%% interval\n",
      runs);
  int met = 0;
  for (std::size_t d = 0; d < measured.size(); ++d) {
    const Measured& m = measured[d];
    std::printf("%s, the window %dx%d:\n", kDesktops[d].name, m.size.width, m.size.height);
    const char* names[] = {"game", "plain floor", "bare window"};
    for (std::size_t i = 0; i < m.samples.size(); ++i) {
      const Quartiles time = Of(m.samples[i], &Sample::milliseconds);
      const Quartiles cpu = Of(m.samples[i], &Sample::cpuMilliseconds);
      std::printf("  %-12s %5.1f ms [%4.1f-%4.1f]  cpu %5.1f ms [%4.1f-%4.1f]  %5.1f MiB\n",
                  names[i], time.median, time.low, time.high, cpu.median, cpu.low, cpu.high,
                  Of(m.samples[i], &Sample::peakMiB).median);
    }
    const Quartiles ratio = RatioOf(m.samples[0], m.samples[1], &Sample::milliseconds);
    const Quartiles cpuRatio = RatioOf(m.samples[0], m.samples[1], &Sample::cpuMilliseconds);
    const double over =
        Of(m.samples[0], &Sample::peakMiB).median - Of(m.samples[1], &Sample::peakMiB).median;
    const bool ok = ratio.median <= kTargetRatio && over <= kTargetMiB;
    // Where the interval spans the target, the runs cannot tell which side
    // of it the game is on: more runs, or a quieter machine, can.
    const bool resolved = ratio.medianLow > kTargetRatio || ratio.medianHigh <= kTargetRatio;
    met += ok ? 1 : 0;
    std::printf(
        "  game/plain floor: time %.3fx (95%% %.3f-%.3f; target <= %.2fx%s), cpu %.3fx (95%% "
        "%.3f-%.3f), memory %+.1f MiB (target <= %.0f MiB): %s\n",
        ratio.median, ratio.medianLow, ratio.medianHigh, kTargetRatio,
        resolved ? "" : ", not resolved", cpuRatio.median, cpuRatio.medianLow, cpuRatio.medianHigh,
        over, kTargetMiB, ok ? "met" : "MISSED");
  }
  std::printf("Start-up: targets met on %d of %zu desktops\n", met, measured.size());
  return 0;
}
