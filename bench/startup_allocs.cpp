// Preloaded into a Qt program (LD_PRELOAD) by bench_startup_allocs: counts
// the heap allocations the program makes from its start to the end of its
// first window's first paint, writes the count and the window's size to the
// file descriptor STARTUP_ALLOCS_FD names, as "ALLOCATIONS WIDTHxHEIGHT",
// and ends the program there. It knows no program: the game and its floor
// are counted by the same code.
//
// Every call to the malloc family is one allocation (count_allocations.h).

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "count_allocations.h"

namespace {

// Watches the application's events for the first paint of a top-level
// widget. A window's first frame is painted while its expose event (or an
// update request) is delivered; the filter delivers that event itself, and
// once a top-level paint has happened within it, the frame is done.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (delivering_) {
      if (event->type() == QEvent::Paint && watched->isWidgetType() &&
          static_cast<QWidget*>(watched)->isWindow()) {
        painted_ = static_cast<QWidget*>(watched);
      }
      return false;
    }
    if (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest) return false;
    delivering_ = true;
    QCoreApplication::sendEvent(watched, event);
    delivering_ = false;
    if (painted_ != nullptr) Report(*painted_);
    return true;
  }

 private:
  [[noreturn]] static void Report(const QWidget& window) {
    const std::uint64_t count = HeapAllocations();
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "%llu %dx%d\n", static_cast<unsigned long long>(count),
                      window.width(), window.height());
    const char* fd = std::getenv("STARTUP_ALLOCS_FD");
    if (fd == nullptr || write(std::atoi(fd), line, static_cast<std::size_t>(length)) != length) {
      _exit(3);
    }
    // Nothing after the frame is counted, nor torn down.
    _exit(0);
  }

  bool delivering_ = false;
  QWidget* painted_ = nullptr;
};

// Called from the application's constructor, before any window exists.
void Watch() {
  QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
