/*
 * Holds one JSON tree and answers typed questions about it by dotted path. A load parses and
 * checks the new text before it replaces the tree, so a failed load leaves the earlier settings
 * standing. The typed getters share one lookup and one rule: an absent or null value reads as no
 * value, and a value of the wrong kind throws.
 */
#include "platform/base/settings.h"

#include <nlohmann/json.hpp>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace wf {

Settings& Settings::Instance() { return Lazy<Settings>(); }

// The tree starts as an empty object and not as a null pointer, since lookups dereference it
// without a check.
Settings::Settings() : root_(std::make_unique<Json>(Json::object())) {}
// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
Settings::~Settings() = default;

void Settings::Load(const std::string& path) {
  auto text = ReadFile(path);
  if (!text) throw SettingsError("settings file " + path + ": cannot be read");
  LoadText(*text, path);
}

void Settings::LoadText(std::string_view text, const std::string& name) {
  Json parsed;
  try {
    parsed = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // nlohmann's text starts with its own error code; keep the part that says where and why.
    std::string why = e.what();
    // Turns "[json.exception.parse_error.101] parse error at ..." into "parse error at ...".
    if (auto cut = why.find("] "); cut != std::string::npos) why = why.substr(cut + 2);
    throw SettingsError("settings file " + name + ": " + ReplaceAll(why, "\n", " "));
  }
  if (!parsed.is_object()) throw SettingsError("settings file " + name + ": the top level must be an object");
  *root_ = std::move(parsed);
  path_ = name;
  loaded_ = true;
}

// The pointer leads into the tree and dangles after the next successful load. Only objects are
// stepped into, so "editions.0" finds nothing in an array, and a key that itself holds a dot
// cannot be reached.
const Json* Settings::Find(std::string_view dottedPath) const {
  const Json* node = root_.get();
  for (const std::string& part : SplitKeepEmpty(dottedPath, ".")) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

void Settings::Fail(std::string_view key, std::string_view why) const {
  throw SettingsError("settings file " + (path_.empty() ? std::string("(none)") : path_) + ": \"" + std::string(key) +
                      "\" " + std::string(why));
}

std::optional<std::string> Settings::Text(std::string_view key) const {
  const Json* node = Find(key);
  if (!node || node->is_null()) return std::nullopt;
  if (!node->is_string()) Fail(key, "must be a text");
  return node->get<std::string>();
}

// The fallback covers an absent or null value only: an empty string in the file is returned as it
// is, and a number still throws.
std::string Settings::TextOr(std::string_view key, std::string_view fallback) const {
  auto text = Text(key);
  return text ? *text : std::string(fallback);
}

std::optional<std::int32_t> Settings::Int(std::string_view key) const {
  const Json* node = Find(key);
  if (!node || node->is_null()) return std::nullopt;
  // The kind is tested before the value is read. A number written as 3.0 is held as a float and
  // refused, as is 2147483648, one past the top.
  if (!node->is_number_integer() || node->get<std::int64_t>() < INT32_MIN || node->get<std::int64_t>() > INT32_MAX)
    Fail(key, "must be a 32-bit integer");
  return static_cast<std::int32_t>(node->get<std::int64_t>());
}

std::optional<bool> Settings::Bool(std::string_view key) const {
  const Json* node = Find(key);
  if (!node || node->is_null()) return std::nullopt;
  if (!node->is_boolean()) Fail(key, "must be true or false");
  return node->get<bool>();
}

// Rows keep the order of the file and point into the tree, so they last only until the next load.
// One element that is not an object fails the whole call.
std::vector<const Json*> Settings::Rows(std::string_view key) const {
  std::vector<const Json*> rows;
  const Json* node = Find(key);
  if (!node || node->is_null()) return rows;
  if (!node->is_array()) Fail(key, "must be an array");
  for (const Json& row : *node) {
    if (!row.is_object()) Fail(key, "must hold objects");
    rows.push_back(&row);
  }
  return rows;
}

}  // namespace wf
