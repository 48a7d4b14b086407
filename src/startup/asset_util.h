// The index of the local file list by data path, the presence test of content files, the network watcher and
// two file helpers for the script layer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/update_list.h"
#include "platform/base/device.h"
#include "startup/file_info.h"

namespace game {

class AssetUtil : public IZUpdate {
 public:
  static constexpr const char* NETWORK_CHANGE = "NETWORK_CHANGE";

  // The one instance, made on first use and listed every frame.
  static AssetUtil& Instance();

  // Adds every record of the list under its data path (a path listed twice keeps its first record), in order.
  static void SetAssetCfg(const ResList& fileList);
  // Listed, and either base content (load type below 2) or present in the writable folder.
  static bool Exists(std::string_view abName);
  // Every indexed file that Exists denies, in file-list order.
  static std::vector<ResList::Record> GetNeedLoadList();
  static bool IsWifiNetwork();
  // A packaged file's bytes; none on any failure.
  static std::optional<std::vector<std::uint8_t>> LoadDataFromStreamPath(const std::string& fileName);
  // Gunzips the bytes and stores them atomically at the writable folder + name; an unsafe name is refused.
  static void SaveCacheBundleFile(const std::string& assetBundleName, std::string_view p1);

  // The index, in the order its records were added.
  struct Index {
    std::map<std::string, ResList::Record, std::less<>> byPath;
    std::vector<std::string> order;
    std::size_t size() const { return order.size(); }
  };
  static Index& assetsDic();

  void ZUpdate() override;
  wf::NetworkReachability network = wf::NetworkReachability::NotReachable;
};

}  // namespace game
