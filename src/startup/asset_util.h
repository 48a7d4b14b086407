// The index of the local content files by data path, filled by the update check when it finishes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "startup/file_info.h"

namespace game {

class AssetUtil {
 public:
  static void SetAssetCfg(const ResList& fileList);
  static std::map<std::string, std::shared_ptr<FileInfoRes>>& assetsDic();
};

}  // namespace game
