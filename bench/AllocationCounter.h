#pragma once
// The benchmarks' replaced operator new and delete: every allocation through
// operator new is counted, by the thread that makes it, and while Heap::on is
// set each block's usable size is added to the live bytes (and the peak) until
// it is freed.
//
// The count is a plain add to a thread-local number, not an atomic one: a
// locked add on every allocation would weigh on the timed runs of whatever
// allocates (the typed reads) and not on what does not (the bare parse), and
// each benchmark counts on the one thread it runs on. The heap figures need
// a shared total and so stay atomic, but they are on only in the runs that
// measure the heap, never while timing.
//
// The replacements are definitions, not inline: include this header in one
// source file of a benchmark executable only.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace AllocationCounter {

// Allocations made through operator new by this thread since it started.
inline thread_local std::uint64_t allocationsHere = 0;

// allocations.load(): the calling thread's count, as above.
struct ThreadAllocations {
  std::uint64_t load() const { return allocationsHere; }
};
inline constexpr ThreadAllocations allocations{};

// Heap accounting for memory figures; off while timing.
namespace Heap {
inline std::atomic<bool> on{false};
inline std::atomic<std::int64_t> live{0};
inline std::atomic<std::int64_t> peak{0};

inline void Count(void* p) {
  const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
  const std::int64_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
  std::int64_t high = peak.load(std::memory_order_relaxed);
  while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
  }
}

inline void Uncount(void* p) {
  live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}
}  // namespace Heap

}  // namespace AllocationCounter

// g++ 12 sees the malloc/free pair inside these replacements as a mismatch with
// new/delete once they are inlined; they are the pair, so the warning is wrong here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++AllocationCounter::allocationsHere;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (AllocationCounter::Heap::on.load(std::memory_order_relaxed)) AllocationCounter::Heap::Count(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  if (AllocationCounter::Heap::on.load(std::memory_order_relaxed)) AllocationCounter::Heap::Uncount(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
