/*
 * Holds the config bundle's files by asset name until a loader takes them, and turns taken bytes
 * into protobuf messages, text or described objects. Filling and taking share one map under one
 * mutex, and both lookups build their key through AssetName. A taken file leaves the map, so it
 * can be read once per fill.
 */
#include "core/read_file_tool.h"

#include <google/protobuf/message_lite.h>

#include <nlohmann/json.hpp>

#include "platform/base/application.h"
#include "platform/base/json.h"

namespace game {

namespace {
// The length test comes first because the unsigned subtraction would wrap for a text shorter than
// the tail.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}
}  // namespace

void ConfigBlobCache::SetData(std::vector<std::pair<std::string, Bytes>> assets) {
  std::lock_guard guard(lock_);
  // A first pass over the names, so that a clash with the cache throws before anything has been
  // added or moved.
  for (const auto& [name, bytes] : assets)
    if (!EndsWith(name, "_js.prefab") && dataDic_.count(name))
      throw ConfigBlobError("config asset '" + name + "' is already in the cache");
  for (auto& [name, bytes] : assets) {
    if (EndsWith(name, "_js.prefab")) continue;
    auto [it, added] = dataDic_.emplace(name, std::make_shared<const Bytes>(std::move(bytes)));
    if (!added) throw ConfigBlobError("config asset '" + name + "' appears twice in the bundle");
  }
}

// Affects later lookups only; entries already stored keep the names they were filled under.
void ConfigBlobCache::set_resolver(NameResolver resolver) {
  std::lock_guard guard(lock_);
  resolver_ = std::move(resolver);
}

// Takes no lock itself, since Has and Take call it while holding the non-recursive lock_. For the
// same reason a resolver must not call back into them. The resolver receives the path with the
// suffix already on: "a/b" arrives as "a/b.bytes".
std::string ConfigBlobCache::AssetName(std::string_view loadPath) const {
  std::string path = std::string(loadPath) + ".bytes";
  return resolver_ ? resolver_(path) : path;
}

// The answer can be out of date at once, as another thread may take the asset after the lock is
// released.
bool ConfigBlobCache::Has(std::string_view loadPath) const {
  std::lock_guard guard(lock_);
  return dataDic_.count(AssetName(loadPath)) != 0;
}

std::shared_ptr<const ConfigBlobCache::Bytes> ConfigBlobCache::Take(std::string_view loadPath) {
  std::lock_guard guard(lock_);
  std::string name = AssetName(loadPath);
  auto it = dataDic_.find(name);
  if (it == dataDic_.end())
    throw ConfigBlobError("config asset '" + name + "' is not in the cache (never filled or already taken)");
  // Moved out before the erase, which destroys the entry and invalidates the iterator.
  auto bytes = std::move(it->second);
  dataDic_.erase(it);
  return bytes;
}

ConfigBlobCache& ReadFileTool::Cache() { return wf::Lazy<ConfigBlobCache>(); }

void ReadFileTool::AddressToClass(ConfigBlobCache& cache, std::string_view txtAddress,
                                  google::protobuf::MessageLite& message) {
  // The bytes leave the cache before parsing, so after a failed parse a second call reports the
  // asset as absent.
  auto bytes = cache.Take(txtAddress);
  // ParseFromArray takes an int length, so a larger size is refused before the cast could change
  // it.
  if (bytes->size() > static_cast<std::size_t>(INT32_MAX) ||
      !message.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())))
    throw ConfigBlobError("config asset '" + std::string(txtAddress) + "' is no valid " + message.GetTypeName());
}

// The pointer carries no type, so `self` must point to an object that `type` describes.
void ReadFileTool::JsonToObject(const std::string& json, void* self, const wf::TypeInfo& type) {
  wf::JsonToObject(wf::ParseJson(json), self, type);
}

std::string ReadFileTool::TextOf(const Bytes& bytes) {
  // The size test guards the three index reads. EF BB BF 41 gives "A"; an input of two bytes is
  // copied whole.
  std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

}  // namespace game
