// Repair, asked for by the script layer: every stored file is tested against the server's list, the broken
// ones are deleted and the local version is reset so the next start compares everything again.
#include <filesystem>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "platform/base/files.h"
#include "platform/base/system.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/ab_check_update.h"
#include "startup/asset_down_mgr.h"
#include "startup/path_util.h"
#include "startup/version_mgr.h"

namespace game {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Everything in the writable folder but the paid-receipt queues, which hold purchases not yet delivered.
void WipeSparingReceipts(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    std::string name = item.path().filename().string();
    if (name == PathUtil::RECEIPT_QUEUE || name == "vsfbx.uab") continue;
    fs::remove_all(item.path(), ec);
  }
}

}  // namespace

void ABCheckUpdate::IsOpenRepairAsset(ZEvent&) { ZEventCenter::DispatchEvent(ZEvent(IF_OPEN_REPAIR_ASSET_BACK)); }

bool ABCheckUpdate::LocalVerifyMD5(const std::string& fullPath, std::string_view md5) {
  auto bytes = wf::ReadFile(fullPath);
  if (!bytes) return false;
  return (IsMd5StoredName(fullPath) ? VSTools::GetMD5(*bytes) : VSTools::GetCRC32(*bytes)) == md5;
}

void ABCheckUpdate::RepairAsset(ZEvent&) {
  localAssetCount = 0;
  errorAssetCount = 0;
  if (isRepairing) return;
  isRepairing = true;
  auto& current = VersionMgr::Instance().currentVS;
  std::string name = current ? TextOf(current->vscfg) : std::string();
  if (name.empty()) name = PathUtil::PATH_VS_CONFIG;
  AssetDownMgr::Instance().AddUpdateData(
      PathUtil::slots().SERVER_URL + name,
      [this](const std::optional<std::string>&, const std::string& ab) { RepairWith(ab); });
}

void ABCheckUpdate::RepairWith(const std::string& listBytes) {
  std::shared_ptr<ResList> list;
  try {
    list = ResList::CreatFromBytes(listBytes);
    if (list->resdata.empty()) throw wf::Error("it lists no file");
  } catch (const std::exception& ex) {
    // Nothing is judged against a list that could not be read: no file is deleted, and repair may be asked again.
    EDebug::LogError(std::string("repair: the server's file list is unusable: ") + ex.what());
    isRepairing = false;
    errorAssetCount = -1;
    PluginsSdkMgr::Instance().ShowDialog("Check Failed",
                                         "Client repairing failed, please check the network and try again", false,
                                         "Confirm", "", nullptr, nullptr);
    return;
  }
  serverList = list;
  CrcList cache;
  if (auto stored = wf::ReadFile(PathUtil::ContentFile(PathUtil::PATH_CRC))) {
    try {
      cache.ReadBytes(*stored);
    } catch (const std::exception&) {
      cache = CrcList();
    }
  }
  try {
    for (const auto& entry : serverList->resdata) {
      std::string file = PathUtil::ContentFile(entry->mDataPath);
      if (!wf::FileExists(file)) continue;
      ++localAssetCount;
      if (EndsWith(entry->mDataPath, PathUtil::PATH_VS_NUM)) continue;
      bool good = LocalVerifyMD5(file, entry->mDataMD5);
      if (!good && !entry->isCompress) {
        // A gzip-packed file is listed by the sum of the bytes served; the cache vouches for the unpacked copy.
        auto cached = cache.GetResData(entry->mDataPath);
        good = cached && cached->mDataMD5 == entry->mDataMD5 &&
               cached->mCrc32 == VSTools::VerificationKey(file, entry->mDataMD5);
      }
      if (good) continue;
      DeleteStored(entry->mDataPath);
      ++errorAssetCount;
    }
  } catch (const std::exception& ex) {
    WipeSparingReceipts(PathUtil::slots().persistentDataPath);
    errorAssetCount = -1;
    EDebug::LogError(std::string("repair failed, the stored content is deleted: ") + ex.what());
  }
  clientVer = "0.0.0";
  wf::CreateDirectories(PathUtil::slots().persistentDataPath);
  WriteClientVer();
  RepairAssetShowDialog();
}

void ABCheckUpdate::RepairAssetShowDialog() {
  EDebug::Log(EString::EFormat("缓存资源个数{0}，问题资源个数{1}", localAssetCount, errorAssetCount));
  PluginsSdkMgr::Instance().ShowDialog(
      "Check Complete", "Client repairing completed, please restart the game", false, "Confirm", "",
      [] { wf::System::Instance().Quit(); }, nullptr);
}

}  // namespace game
