#pragma once
// The benchmarks' replaced operator new and delete: every allocation through
// operator new is counted, and while Heap::on is set each block's usable size
// is added to the live bytes (and the peak) until it is freed.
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

// Allocations made through operator new since the program started.
inline std::atomic<std::uint64_t> allocations{0};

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
  AllocationCounter::allocations.fetch_add(1, std::memory_order_relaxed);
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
