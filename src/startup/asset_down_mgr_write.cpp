// The write step, on the unpack worker: checked bytes become stored files, each replaced atomically, and the
// verification cache follows every file. A failure here is a failed download: the file is fetched again.
#include <algorithm>

#include "core/edebug.h"
#include "core/wait_main_thread.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "startup/ab_check_update.h"
#include "startup/asset_down_mgr.h"
#include "startup/path_util.h"
#include "startup/unzip_asset_mgr.h"

namespace game {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void WriteInside(const std::string& file, std::string_view bytes) {
  wf::CreateDirectories(file.substr(0, file.rfind('/')));
  wf::WriteFileAtomic(file, bytes);
}

}  // namespace

void AssetDownMgr::SaveBytes(std::string bytes, const Record& assetData) {
  std::weak_ptr<int> alive = alive_;
  std::string url = requestUrl_.count(assetData) ? requestUrl_[assetData] : assetData->mPath;
  auto onUnzip = [this, assetData](std::string unpacked, const std::string&) {
    SaveBytesToFile(std::move(unpacked), assetData);
  };
  auto onFail = [this, alive, assetData, url](const std::string&, const std::string& why) {
    WaitMainThread::Wait([this, alive, assetData, url, why] {
      if (!alive.expired()) RefetchAfterWriteFailure(assetData, url, why);
    });
  };
  UnzipAssetMgr::Instance().AddUnzip(std::move(bytes), assetData->mDataPath, std::move(onUnzip), assetData->isCompress,
                                     std::move(onFail));
}

void AssetDownMgr::SaveBytesToFile(std::string bytes, const Record& assetData) {
  const std::string& path = assetData->mDataPath;
  std::string expected;
  {
    std::lock_guard lock(writeLock);
    auto it = updateCrcDic.find(path);
    if (it != updateCrcDic.end()) expected = it->second;
  }
  if (EndsWith(path, "_csscript.uab")) {
    if (VSTools::GetMD5(bytes) != expected) {
      EDebug::Log("csscript save bytes error!!! ");
      throw wf::Error(path + ": the unpacked native code does not match its list");
    }
    // The mark comes first: a start killed after the code is stored still switches to it.
    WriteInside(PathUtil::ContentFile(ABCheckUpdate::NATIVE_SWITCH_MARK), path);
    std::string codeFile = wf::Settings::Instance().TextOr("native.codeFile", "libwavefall_native.so");
    WriteInside(PathUtil::ContentFile(codeFile), bytes);
    EDebug::Log("csscript copy success!!! ");
  }
  std::string target = PathUtil::ContentFile(path);
  if (path.find("assets_bin_Data") != std::string::npos)
    WriteInside(PathUtil::ContentFile(PathUtil::CutFirstUab(path)), UnzipAssetMgr::BZip2DeCompression(bytes));
  WriteInside(target, bytes);
  {
    std::lock_guard lock(writeLock);
    if (auto at = std::find(writeFileData.begin(), writeFileData.end(), path); at != writeFileData.end())
      writeFileData.erase(at);
    ++curFileCount;
    auto entry = std::make_shared<FileInfoCrc>();
    entry->mDataPath = path;
    entry->mDataMD5 = expected;
    entry->mCrc32 = VSTools::VerificationKey(target, expected);
    fileCrcList->AddOrReplaceResData(entry);
    WriteInside(PathUtil::ContentFile(PathUtil::PATH_CRC), fileCrcList->ToString());
    if (writeFileData.empty()) {
      updateCrcDic.clear();
      IsWriteFinish = true;  // only once the cache is on disk
    }
  }
  float total = static_cast<float>(totalBytes.load());
  float share = total == 0 ? 0.f : static_cast<float>(curBytes.load()) / total * 100;
  EDebug::Log("资源写入：" + path + " 加载完成 当前总进度：" + wf::FloatToText(share) + "%");
}

}  // namespace game
