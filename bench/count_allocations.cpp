/*
 * Stands in for the C allocation functions, adding to one shared counter before glibc does the
 * work. Going through the __libc_ names keeps the wrappers from calling themselves. The counter
 * holds requests rather than live blocks: failed ones count, and freeing subtracts nothing.
 */
#include "count_allocations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {

// Constant-initialised, so allocations made before dynamic initialisers run are counted too.
std::atomic<std::uint64_t> allocations{0};

void Count() {
  // Relaxed order is enough, as no other data is published through the count. Nothing here may
  // allocate, or malloc would recurse.
  allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t HeapAllocations() {
  return allocations.load();
}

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
// Counts one even when the block is resized in place.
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
  // Rejected alignments go uncounted. With 8-byte pointers, 24 passes the multiple test, but 24 &
  // 23 is 16, so it is no power of two.
  if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
    return EINVAL;
  }
  Count();
  void* pointer = __libc_memalign(alignment, size);
  // The error is the return value; the caller's pointer stays untouched.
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
