/*
 * Keeps the index of content files; SetAssetCfg merges a list into it by matching positions, so
 * filelist must be as long as resdata, and a repeated path takes the later record.
 */
#include "startup/asset_util.h"

#include "platform/base/application.h"

namespace game {

namespace {
struct AssetIndex {
  std::map<std::string, std::shared_ptr<FileInfoRes>> dic;
};
}  // namespace

std::map<std::string, std::shared_ptr<FileInfoRes>>& AssetUtil::assetsDic() { return wf::Lazy<AssetIndex>().dic; }

void AssetUtil::SetAssetCfg(const ResList& fileList) {
  auto& dic = assetsDic();
  for (std::size_t i = 0; i < fileList.resdata.size(); ++i) dic[fileList.filelist[i]] = fileList.resdata[i];
}

}  // namespace game
