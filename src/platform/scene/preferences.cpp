/*
 * Keeps typed values in a sorted map and moves them between memory and a JSON file. Open replaces
 * the whole map, getters and setters then work in memory alone, and nothing reaches the disk until
 * Save is called. Setters and deletes raise dirty_, which Save tests and clears, so an unchanged
 * store costs no write.
 */
#include "platform/scene/preferences.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

namespace wf {

using Json = nlohmann::ordered_json;

Preferences& Preferences::Instance() { return Lazy<Preferences>(); }

void Preferences::Open(const std::string& path) {
  // The path is kept even when no file exists yet, so the first Save creates it there. Values set
  // before Open and not saved are dropped.
  path_ = path;
  values_.clear();
  dirty_ = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  Json doc;
  try {
    doc = Json::parse(text.str());
  } catch (const Json::exception& e) {
    throw Error("preferences " + path + " are broken: " + e.what());
  }
  if (!doc.is_object()) throw Error("preferences " + path + " are broken: not an object");
  // Each entry is {"key": {"int": 3}}, {"key": {"float": 0.5}} or {"key": {"text": "a"}}, so kinds survive.
  for (const auto& [key, entry] : doc.items()) {
    // Exactly one member is required, so the kind is never ambiguous: {"int": 3, "float": 1} is
    // refused.
    if (!entry.is_object() || entry.size() != 1) throw Error("preferences " + path + ": bad entry " + key);
    auto first = entry.begin();
    const std::string kind = first.key();
    const Json& value = first.value();
    // The JSON type must fit the named kind. {"int": 0.5} throws, while {"float": 3} loads as 3.0
    // because any JSON number passes there.
    if (kind == "int" && value.is_number_integer())
      values_[key] = value.get<std::int32_t>();
    else if (kind == "float" && value.is_number())
      values_[key] = value.get<float>();
    else if (kind == "text" && value.is_string())
      values_[key] = value.get<std::string>();
    else
      throw Error("preferences " + path + ": bad entry " + key);
  }
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  // No conversion between kinds takes place: a key stored by SetInt as 3 gives the fallback here,
  // not 3.0.
  if (it != values_.end())
    if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  // The text is copied, so the caller's view may end after the call. An existing value is replaced
  // along with its kind, and dirty_ is raised even if the new value is equal.
  values_.insert_or_assign(std::string(key), Entry(std::string(value)));
  dirty_ = true;
}
void Preferences::SetInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), Entry(value));
  dirty_ = true;
}
void Preferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Entry(value));
  dirty_ = true;
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key changes nothing, so it must not cause a write.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void Preferences::Save() {
  if (!dirty_ || path_.empty()) return;
  Json doc = Json::object();
  // The map iterates in key order and the ordered JSON type keeps insertion order, so equal stores
  // give equal files. Each brace list of one pair becomes an object such as {"int": 3}, the shape
  // Open expects.
  for (const auto& [key, entry] : values_) {
    if (auto* i = std::get_if<std::int32_t>(&entry))
      doc[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&entry))
      doc[key] = {{"float", *f}};
    else
      doc[key] = {{"text", std::get<std::string>(entry)}};
  }
  WriteFileAtomic(path_, doc.dump(1));
  // Cleared only after the write returns: if it throws, the store stays dirty and a later Save
  // tries again.
  dirty_ = false;
}

}  // namespace wf
