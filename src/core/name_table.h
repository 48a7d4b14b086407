// A map from short names to values for look-ups on hot paths, such as the one every bus dispatch makes. Open
// addressing in one array, each slot keeping its name's hash: a look-up is one hash over the name's words, most
// often one slot and one comparison, and no division or pointer chase. It offers no walk over its entries, so
// nothing can come to depend on their order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

namespace name_table_detail {

inline std::uint64_t Load64(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
inline std::uint32_t Load32(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// Reads the name a word at a time (the short tails as overlapping words), then mixes every bit into the low ones
// that pick the slot. Never 0, which marks a free slot.
inline std::uint64_t Hash(std::string_view name) {
  const char* p = name.data();
  std::size_t n = name.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  if (n >= 8) {
    const char* last = p + n - 8;
    for (; p < last; p += 8) h = (h ^ Load64(p)) * 0xFF51AFD7ED558CCDull;
    h ^= Load64(last);
  } else if (n >= 4) {
    h ^= (std::uint64_t{Load32(p)} << 32) | Load32(p + n - 4);
  } else if (n > 0) {
    auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    h ^= (byte(0) << 16) | (byte(n >> 1) << 8) | byte(n - 1);
  }
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h | 1;
}

// Equal texts of the same length, compared a word at a time like the hash reads them.
inline bool SameText(const char* a, const char* b, std::size_t n) {
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (Load64(a + i) != Load64(b + i)) return false;
    return Load64(a + n - 8) == Load64(b + n - 8);
  }
  if (n >= 4) return Load32(a) == Load32(b) && Load32(a + n - 4) == Load32(b + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace name_table_detail

template <class V>
class NameTable {
 public:
  // The value kept under the name, or null.
  V* Find(std::string_view name) {
    if (slots_.empty()) return nullptr;
    Slot& slot = slots_[SlotOf(name, name_table_detail::Hash(name))];
    return slot.hash ? &slot.value : nullptr;
  }
  const V* Find(std::string_view name) const { return const_cast<NameTable*>(this)->Find(name); }

  // The value kept under the name, made as V() when the name is new. The reference holds until the next call
  // that adds or erases a name.
  V& Get(std::string_view name) {
    std::uint64_t hash = name_table_detail::Hash(name);
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(name, hash)];
    if (!slot.hash) {
      slot.hash = hash;
      slot.name.assign(name);
      ++count_;
    }
    return slot.value;
  }

  // Takes the name and its value out; false when the name was not there.
  bool Erase(std::string_view name) {
    if (slots_.empty()) return false;
    std::size_t hole = SlotOf(name, name_table_detail::Hash(name));
    if (!slots_[hole].hash) return false;
    // Later slots of the same run move back into the hole when their home lies at or before it, so that a search
    // still stops only at a free slot.
    const std::size_t mask = slots_.size() - 1;
    slots_[hole] = Slot();
    for (std::size_t at = (hole + 1) & mask; slots_[at].hash; at = (at + 1) & mask) {
      std::size_t home = slots_[at].hash & mask;
      if (((at - home) & mask) >= ((at - hole) & mask)) {
        slots_[hole] = std::move(slots_[at]);
        slots_[at] = Slot();
        hole = at;
      }
    }
    --count_;
    return true;
  }

  std::size_t size() const { return count_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;  // 0: free
    std::string name;
    V value{};
  };

  // The slot holding the name, else the free slot where it would go. The table is never full.
  std::size_t SlotOf(std::string_view name, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.hash == 0) return at;
      if (slot.hash == hash && slot.name.size() == name.size() &&
          name_table_detail::SameText(slot.name.data(), name.data(), name.size()))
        return at;
    }
  }

  // Doubles the slots, keeping at least every other one free.
  void Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : slots_.size() * 2));
    for (Slot& slot : old)
      if (slot.hash) slots_[SlotOf(slot.name, slot.hash)] = std::move(slot);
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace game
