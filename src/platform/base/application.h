// The owner of everything lazy. Singletons and class-level state are made on first use, registered here, and
// destroyed in reverse order by Reset, so a test can start a fresh game in the same process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace wf {

class Application {
 public:
  // The one instance for the process. It is made on first use; Reset empties it.
  static Application& Current();

  // T made on first use with its default constructor. Re-entrant: T's constructor may ask for other state.
  template <class T>
  T& Get() {
    auto key = std::type_index(typeid(T));
    if (auto it = index_.find(key); it != index_.end()) return *static_cast<T*>(entries_[it->second].object);
    auto owned = std::make_unique<T>();  // may itself call Get for other types
    T* raw = owned.get();
    if (auto it = index_.find(key); it != index_.end()) return *static_cast<T*>(entries_[it->second].object);
    entries_.push_back({raw, [p = owned.release()] { delete p; }, typeid(T).name()});
    index_.emplace(key, entries_.size() - 1);
    return *raw;
  }

  // The state if it has been made, else null; never makes it.
  template <class T>
  T* Find() {
    auto it = index_.find(std::type_index(typeid(T)));
    return it == index_.end() ? nullptr : static_cast<T*>(entries_[it->second].object);
  }

  // Destroys all state in reverse order of creation and starts instance ids again. For tests and restarts.
  static void Reset();

  // Called at Reset after the state is gone; the platform's own counters hook in here.
  void OnReset(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

  // Changes at each Reset (at its start and its end), so that a cached pointer to lazy state knows it is stale.
  static std::uint64_t generation() { return generation_; }

 private:
  struct Entry {
    void* object;
    std::function<void()> destroy;
    const char* name;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::type_index, std::size_t> index_;
  std::vector<std::function<void()>> resetHooks_;
  static inline std::uint64_t generation_ = 1;
};

// Shorthand: Lazy<T>() is Application::Current().Get<T>(), remembered until the next Reset so that hot paths pay
// one comparison. Main thread only, as the state itself is.
template <class T>
T& Lazy() {
  struct Cache {
    std::uint64_t generation;
    T* object;
  };
  static Cache cache{0, nullptr};  // plain data: nothing runs at start-up
  const std::uint64_t now = Application::generation();
  if (cache.generation == now) return *cache.object;
  T& made = Application::Current().Get<T>();
  cache = {now, &made};
  return made;
}

}  // namespace wf
