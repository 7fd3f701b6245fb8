#pragma once

#include <cstdint>

// The heap allocations the program has made so far: every call to the malloc
// family, which this object replaces for the executable and every shared
// library and plugin it loads (Qt's strings and containers allocate with
// malloc, not operator new; fontconfig and FreeType too). Each call is
// forwarded to glibc's allocator under its exported internal names. The
// count is atomic since Qt and fontconfig may allocate on threads of their
// own.
std::uint64_t HeapAllocations();
