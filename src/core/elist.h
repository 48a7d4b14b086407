// List and array helpers shared with the script layer.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Changes vectors in place: adds without duplicates, swaps two elements by index and sorts by a
// comparison callback. Swap passes both indices through Check before touching the list, so a bad
// one throws std::out_of_range and leaves the order as it was. The sort takes quadratic time in
// the worst case, which suits short lists.
class EList {
 public:
  // Appends only when no element equals `item`.
  template <class T>
  static void Add(std::vector<T>& list, const T& item) {
    // A linear scan, so each call costs time in proportion to the list's length.
    for (const T& e : list)
      if (e == item) return;
    list.push_back(item);
  }

  template <class T>
  static void Swap(std::vector<T>& list, int index1, int index2) {
    Check(list.size(), index1);
    Check(list.size(), index2);
    std::swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
  }

  // Stable insertion sort: a stands before b whenever comparison(a, b) > 0, so a - b sorts descending. Equal
  // elements keep their order.
  template <class T, class Comparison>
  static void Sort(std::vector<T>& list, Comparison&& comparison) {
    // With a - b, the list 1, 3, 2 becomes 3, 1, 2 and then 3, 2, 1. The strict test stops at an
    // equal neighbour, which is what keeps the sort stable.
    for (std::size_t i = 1; i < list.size(); ++i)
      for (std::size_t j = i; j > 0 && comparison(list[j], list[j - 1]) > 0; --j) std::swap(list[j], list[j - 1]);
  }

 private:
  static void Check(std::size_t size, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
      throw std::out_of_range("list index " + std::to_string(index) + " outside 0.." + std::to_string(size));
  }
};

// Searches spans and vectors forwards or backwards and returns the index of the first match met,
// or -1. The shorter forms fill in the range and pass it to the longest one, which checks it
// before it reads an element.
class EArray {
 public:
  template <class T>
  static int IndexOf(std::span<const T> array, const T& value) {
    return IndexOf(array, value, 0, static_cast<int>(array.size()));
  }
  template <class T>
  static int IndexOf(std::span<const T> array, const T& value, int startIndex) {
    // A start equal to the size is allowed: it leaves an empty range and gives -1.
    if (startIndex < 0 || startIndex > static_cast<int>(array.size())) Bad("startIndex", startIndex);
    return IndexOf(array, value, startIndex, static_cast<int>(array.size()) - startIndex);
  }
  // Within [startIndex, startIndex + count).
  template <class T>
  static int IndexOf(std::span<const T> array, const T& value, int startIndex, int count) {
    int size = static_cast<int>(array.size());
    if (startIndex < 0 || startIndex > size) Bad("startIndex", startIndex);
    // Compared by subtraction, as startIndex + count could overflow. For size 5 and start 3, a
    // count of 2 passes and 3 throws.
    if (count < 0 || count > size - startIndex) Bad("count", count);
    for (int i = startIndex; i < startIndex + count; ++i)
      if (array[static_cast<std::size_t>(i)] == value) return i;
    return -1;
  }
  template <class T>
  static int IndexOf(const std::vector<T>& array, const T& value) {
    return IndexOf(std::span<const T>(array), value);
  }

  template <class T>
  static int LastIndexOf(std::span<const T> array, const T& value) {
    if (array.empty()) return -1;
    return LastIndexOf(array, value, static_cast<int>(array.size()) - 1, static_cast<int>(array.size()));
  }
  template <class T>
  static int LastIndexOf(std::span<const T> array, const T& value, int startIndex) {
    if (array.empty()) return -1;
    return LastIndexOf(array, value, startIndex, startIndex + 1);
  }
  // Backwards from startIndex over `count` elements.
  template <class T>
  static int LastIndexOf(std::span<const T> array, const T& value, int startIndex, int count) {
    int size = static_cast<int>(array.size());
    // An empty array answers -1 before the range checks, whatever the start and count.
    if (size == 0) return -1;
    if (startIndex < 0 || startIndex >= size) Bad("startIndex", startIndex);
    // At most startIndex + 1 elements lie at or before the start, so the loop cannot go below 0.
    // Start 4 with count 2 looks at 4 and then 3.
    if (count < 0 || count > startIndex + 1) Bad("count", count);
    for (int i = startIndex; i > startIndex - count; --i)
      if (array[static_cast<std::size_t>(i)] == value) return i;
    return -1;
  }
  template <class T>
  static int LastIndexOf(const std::vector<T>& array, const T& value) {
    return LastIndexOf(std::span<const T>(array), value);
  }

 private:
  [[noreturn]] static void Bad(const char* what, int value) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " outside the array");
  }
};

}  // namespace game
