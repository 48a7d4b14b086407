// The one settings file: keys, hosts, app ids and edition rows live here, never in code. It is JSON; a value is
// reached by a dotted path ("hosts.login", "editions"). A missing or broken file gives one SettingsError whose
// message is a single line naming the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wf {

using Json = nlohmann::ordered_json;

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  static Settings& Instance();
  Settings();
  ~Settings();

  void Load(const std::string& path);
  // `name` stands for the file in error messages.
  void LoadText(std::string_view text, const std::string& name);
  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }

  // Null when the path names nothing.
  const Json* Find(std::string_view dottedPath) const;
  // A string value; a value of another kind throws SettingsError naming the key and the file.
  std::optional<std::string> Text(std::string_view dottedPath) const;
  std::string TextOr(std::string_view dottedPath, std::string_view fallback) const;
  std::optional<std::int32_t> Int(std::string_view dottedPath) const;
  std::optional<bool> Bool(std::string_view dottedPath) const;
  // The objects of an array ("editions"); empty when absent.
  std::vector<const Json*> Rows(std::string_view dottedPath) const;

 private:
  [[noreturn]] void Fail(std::string_view key, std::string_view why) const;
  std::unique_ptr<Json> root_;
  std::string path_;
  bool loaded_ = false;
};

}  // namespace wf
