// The key-value preference store: texts, ints and floats by key, kept in one JSON file that Save replaces
// atomically. Without a file set it keeps values in memory only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace wf {

class Preferences {
 public:
  static Preferences& Instance();

  // Loads the store from `path` (a missing file is an empty store) and saves there from now on. Throws wf::Error
  // naming the file when it cannot be read as a store.
  void Open(const std::string& path);
  const std::string& path() const { return path_; }

  bool HasKey(std::string_view key) const;
  // A key of another kind reads as the fallback, as a missing one does.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the store if it changed since the last save; throws wf::Error naming the file when that fails.
  void Save();

 private:
  using Entry = std::variant<std::string, std::int32_t, float>;
  std::map<std::string, Entry, std::less<>> values_;
  std::string path_;
  bool dirty_ = false;
};

}  // namespace wf
