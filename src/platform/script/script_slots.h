// A list that only grows, whose elements never move and can be read from any thread without a lock while one
// writer at a time (under the owner's lock) appends. Elements live in chunks that are never freed or moved; the
// count is published after the element it covers, so a reader that sees an index below it sees that element whole.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/error.h"

namespace wf::script {

template <class T, std::size_t kChunkBits = 8, std::size_t kChunks = 4096>
class SlotList {
 public:
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;
  static constexpr std::size_t kCapacity = kChunkSize * kChunks;

  SlotList() = default;
  SlotList(const SlotList&) = delete;
  SlotList& operator=(const SlotList&) = delete;

  // The element at `index`, or null when none has been published there. Any thread.
  T* Find(std::size_t index) {
    if (index >= size_.load(std::memory_order_acquire)) return nullptr;
    return &chunks_[index >> kChunkBits][index & (kChunkSize - 1)];
  }
  // How many elements have been published. Any thread.
  std::size_t size() const { return size_.load(std::memory_order_acquire); }

  // The element past the last, made ready by `fill` before it is published. The writer's lock must be held.
  template <class F>
  std::size_t Append(F&& fill) {
    std::size_t index = size_.load(std::memory_order_relaxed);
    if (index >= kCapacity) throw Error("more than " + std::to_string(kCapacity) + " entries in a script table");
    auto& chunk = chunks_[index >> kChunkBits];
    if (!chunk) chunk = std::make_unique<T[]>(kChunkSize);
    fill(chunk[index & (kChunkSize - 1)]);
    size_.store(index + 1, std::memory_order_release);
    return index;
  }

 private:
  // A chunk pointer is written before the count that first covers it and never again, so readers need no atomic.
  std::array<std::unique_ptr<T[]>, kChunks> chunks_;
  std::atomic<std::size_t> size_{0};
};

}  // namespace wf::script
