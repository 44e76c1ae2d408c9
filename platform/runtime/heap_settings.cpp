// Linked into every program, test and benchmark of the suite (cmake/Suite.cmake), so that it
// takes effect before main.
//
// By default the C library hands the top of its heap back to the system as soon as 128 KB
// of it are free, and serves every block of 128 KB or more (a listing's vector of rows) with
// a mapping of its own, unmapped when freed; its own raising of those limits depends on
// which blocks a program happened to free before. A window that reads a few MB and frees
// them then has the system clear every page again on its next reading, at 10 to 20 µs a
// page on a loaded machine: more than the reading itself. The heap is kept instead, as the
// library would keep it at most on its own: blocks under 32 MB come from the heap, and up to
// 64 MB free at its top stay for the next use.
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kMappedFrom = 32 * 1024 * 1024;
constexpr int kKeptUpTo = 2 * kMappedFrom;

[[maybe_unused]] const bool kHeapKept = [] {
#if defined(__GLIBC__)
    return mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1 && mallopt(M_TRIM_THRESHOLD, kKeptUpTo) == 1;
#else
    return false;
#endif
}();

} // namespace
