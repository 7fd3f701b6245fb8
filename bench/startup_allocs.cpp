// Preloaded into a Qt program (LD_PRELOAD) by bench_startup_allocs: counts
// the heap allocations the program makes from its start to the end of its
// first window's first paint, writes the count and the window's size to the
// file descriptor STARTUP_ALLOCS_FD names, as "ALLOCATIONS WIDTHxHEIGHT",
// and ends the program there. It knows no program: the game and its floor
// are counted by the same code.
//
// Every call to the malloc family is one allocation (operator new, Qt's
// containers and strings, fontconfig's and FreeType's own all come to
// malloc); each is forwarded to glibc's allocator under its exported
// internal names. The count is atomic since Qt may allocate on threads of
// its own.

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<std::uint64_t> allocations{0};

void Count() {
  allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
  Count();
  return __libc_realloc(pointer, size);
}
void free(void* pointer) noexcept {
  __libc_free(pointer);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
    return EINVAL;
  }
  Count();
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) return ENOMEM;
  *out = pointer;
  return 0;
}
void* valloc(std::size_t size) noexcept {
  Count();
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
  Count();
  return __libc_pvalloc(size);
}
}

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
    const std::uint64_t count = allocations.load();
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
