/*
 * Routes global new through one helper that bumps a per-thread tally while a counting scope is
 * open, and pairs it with deletes that call free. Scopes share the depth and the tally.
 */
#include "support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int t_depth = 0;
thread_local std::size_t t_count = 0;

void* Allocate(std::size_t size, std::size_t align = 0) {
  if (t_depth > 0) ++t_count;
  // malloc(0) may return null, which the check below would take for exhausted memory.
  if (size == 0) size = 1;
  // The size is rounded up to a multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 =
  // 64.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                              : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
// free takes back blocks from both malloc and aligned_alloc, so no delete needs the size or
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace wf::testing {
// The tally is never reset, only compared with this starting value, so an outer scope also counts
// what a nested one saw.
CountAllocations::CountAllocations() : start_(t_count) { ++t_depth; }
CountAllocations::~CountAllocations() { --t_depth; }
std::size_t CountAllocations::count() const { return t_count - start_; }
}  // namespace wf::testing
