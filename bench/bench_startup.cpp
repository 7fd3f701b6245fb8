// Start-up of the game against two floors, under a private Xvfb: the time
// from exec to the first frame of the window on screen, and the peak memory
// (VmHWM) at that moment. Runs alternate between the three programs so that
// a change in the machine's load falls on all of them alike.
//
// The first frame is seen from outside, through the X server's Damage
// extension: the first change to the contents of a new top-level window of
// the game's size.
//
// Usage: bench_startup GAME FLOOR_LAYOUT FLOOR_BARE [RUNS]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double milliseconds;
  double peakMiB;
};

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
  std::exit(1);
}

// Starts Xvfb on a display of its own choosing and returns its number.
pid_t StartXvfb(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char buffer[32] = {};
  const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  if (got <= 0) Die("Xvfb did not start");
  display = ":" + std::string(buffer, static_cast<std::size_t>(got));
  display.erase(display.find_last_not_of("\n") + 1);
  return pid;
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

  // Waits for the first damage to a new top-level window of the given size.
  std::optional<Clock::time_point> FirstFrame(int width, int height, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (Clock::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
          const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
          if (created->width == width && created->height == height) {
            const xcb_damage_damage_t damage = xcb_generate_id(connection_);
            xcb_damage_create(connection_, damage, created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection_);
          }
        } else if (type == damageEvent_) {
          free(event);
          return Clock::now();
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

Sample RunOnce(Watcher& watcher, const std::string& program, const std::string& display) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto frame = watcher.FirstFrame(528, 184, 10000);
  const double peak = PeakMiB(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!frame) Die(program + " showed no window");
  return {std::chrono::duration<double, std::milli>(*frame - start).count(), peak};
}

Sample Median(std::vector<Sample> samples) {
  const auto mid = samples.size() / 2;
  std::nth_element(
      samples.begin(), samples.begin() + static_cast<long>(mid), samples.end(),
      [](const Sample& a, const Sample& b) { return a.milliseconds < b.milliseconds; });
  const double ms = samples[mid].milliseconds;
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(mid), samples.end(),
                   [](const Sample& a, const Sample& b) { return a.peakMiB < b.peakMiB; });
  return {ms, samples[mid].peakMiB};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Die("usage: bench_startup GAME FLOOR_LAYOUT FLOOR_BARE [RUNS]");
  const std::vector<std::string> programs{argv[1], argv[2], argv[3]};
  const int runs = argc > 4 ? std::atoi(argv[4]) : 30;

  // The programs run as they would on a desktop, without test settings.
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("QT_SCALE_FACTOR");
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);

  std::string display;
  const pid_t xvfb = StartXvfb(display);
  std::vector<std::vector<Sample>> samples(programs.size());
  {
    Watcher watcher(display);
    for (const auto& program : programs) RunOnce(watcher, program, display);  // warm the caches
    for (int run = 0; run < runs; ++run) {
      for (std::size_t i = 0; i < programs.size(); ++i) {
        samples[i].push_back(RunOnce(watcher, programs[i], display));
      }
    }
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);

  const Sample game = Median(samples[0]);
  const Sample layout = Median(samples[1]);
  const Sample bare = Median(samples[2]);
  std::printf("Start-up to first frame, median of %d alternating runs under Xvfb:\n", runs);
  std::printf("  game          %6.1f ms  %6.1f MiB peak\n", game.milliseconds, game.peakMiB);
  std::printf("  layout floor  %6.1f ms  %6.1f MiB peak\n", layout.milliseconds, layout.peakMiB);
  std::printf("  bare window   %6.1f ms  %6.1f MiB peak\n", bare.milliseconds, bare.peakMiB);
  std::printf(
      "Start-up: game/layout time %.3fx (target <= 1.03x), memory %+.1f MiB over the "
      "layout floor (target <= 5 MiB)\n",
      game.milliseconds / layout.milliseconds, game.peakMiB - layout.peakMiB);
  return 0;
}
