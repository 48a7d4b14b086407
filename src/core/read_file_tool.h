// The one-shot cache of the config bundle's data files. The bundle step fills it once on the main thread; each
// config loader takes its own file out of it on its own thread, so every fill and take holds the cache's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace google::protobuf {
class MessageLite;
}
namespace wf {
class TypeInfo;
}

namespace game {

class ConfigBlobError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConfigBlobCache {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Turns a load path into the bundle's asset name. The asset catalogue installs its own; until then the name is
  // the load path with ".bytes" appended.
  using NameResolver = std::function<std::string(std::string_view loadPath)>;

  // Adds the bundle's assets, skipping the script prefabs. A name already present fails the whole fill.
  void SetData(std::vector<std::pair<std::string, Bytes>> assets);
  // Takes (and forgets) the asset of a load path; throws ConfigBlobError when it is absent or already taken.
  std::shared_ptr<const Bytes> Take(std::string_view loadPath);
  void set_resolver(NameResolver resolver);
  std::string AssetName(std::string_view loadPath) const;
  bool Has(std::string_view loadPath) const;

 private:
  mutable std::mutex lock_;
  std::unordered_map<std::string, std::shared_ptr<const Bytes>> dataDic_;
  NameResolver resolver_;
};

class ReadFileTool {
 public:
  using Bytes = ConfigBlobCache::Bytes;
  // The cache of this game. Loader threads are handed it before they start: the lazy state is main-thread only.
  static ConfigBlobCache& Cache();

  static void SetData(std::vector<std::pair<std::string, Bytes>> assets) { Cache().SetData(std::move(assets)); }
  static std::shared_ptr<const Bytes> GetBytesAsset(std::string_view txtAddress) { return Cache().Take(txtAddress); }
  // UTF-8 text; a byte-order mark at the start is dropped.
  static std::string GetTextAsset(std::string_view txtAddress) { return TextOf(*Cache().Take(txtAddress)); }
  // Decodes the taken bytes into `message`; throws ConfigBlobError when they are no valid message of its type.
  static void AddressToClass(std::string_view txtAddress, google::protobuf::MessageLite& message) {
    AddressToClass(Cache(), txtAddress, message);
  }
  static void AddressToClass(ConfigBlobCache& cache, std::string_view txtAddress,
                             google::protobuf::MessageLite& message);
  static std::string TextOf(const Bytes& bytes);

  // An object of a described type read from JSON text: each field from the member of its name.
  template <class T>
  static std::shared_ptr<T> JsonToClass(const std::string& json) {
    auto object = std::make_shared<T>();
    JsonToObject(json, object.get(), *object->GetTypeInfo());
    return object;
  }
  static void JsonToObject(const std::string& json, void* self, const wf::TypeInfo& type);
};

}  // namespace game
