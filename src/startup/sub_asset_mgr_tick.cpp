// The downloader's per-frame step: loaders in flight, checks, retries and the completion on the unpack worker.
#include <filesystem>
#include <optional>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/wait_main_thread.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/maths.h"
#include "startup/loading_board_mgr.h"
#include "startup/path_util.h"
#include "startup/sub_asset_mgr.h"
#include "startup/unzip_asset_mgr.h"
#include "startup/url_loader.h"

namespace game {

namespace {
// Real time since startup, the scale on which lastTime and tryInterval are compared.
float Now() { return wf::Clock::Instance().realtimeSinceStartup(); }
}  // namespace

// Moves the first waiting record into a download slot and returns false when no slot is free or
// nothing waits, which ends the loop in ZUpdate. The slot stays taken after the transfer until the
// file is stored or has failed, so maxLoadingCount limits downloads and unpacking together.
bool SubAssetMgr::StartOne() {
  if (curLoadingCount.load() >= maxLoadingCount || waitList.empty()) return false;
  ResList::Record record = waitList.front();
  waitList.erase(waitList.begin());
  std::string url = PathUtil::ServerPath(record->mDataPath);
  // The checksum in the query gives changed content a different address, so an HTTP cache cannot
  // answer with the older file.
  if (url.starts_with("http:") || url.starts_with("https:")) url += "?" + record->mDataMD5;
  loaders.push_back(std::make_unique<UrlLoader>(url));
  // Pushed together with the loader: loaders[i] and m_loadingList[i] describe the same file, so
  // both lists must be changed in step.
  m_loadingList.push_back(record->mDataPath);
  curLoadingCount.fetch_add(1);
  return true;
}

// Counts one more failure for the path and queues it for a retry. m_errorList holds files waiting
// out the interval, while m_errorDic keeps the count after ZUpdate has moved a file back to
// waitList. A file failing for the third time is found there with errCount 2, reaches 3 and stops
// the download.
void SubAssetMgr::Failed(const std::string& path, const std::string& url) {
  ErrorInfo info;
  auto listed =
      std::find_if(m_errorList.begin(), m_errorList.end(), [&](const ErrorInfo& e) { return e.path == path; });
  if (listed != m_errorList.end()) {
    info = *listed;
    m_errorList.erase(listed);
  } else if (auto it = m_errorDic.find(path); it != m_errorDic.end()) {
    info = it->second;
  }
  info.path = path;
  info.errCount += 1;
  info.lastTime = Now();
  m_errorList.push_back(info);
  m_errorDic[path] = info;
  if (info.errCount >= tryCount) {
    EDebug::Log(EString::EFormat("start stop :{0}", url));
    Stop();
    ZEventCenter::DispatchEvent(ZEvent(SHOW_DOWNASSET_DIALOG, wf::Value(std::int32_t{3})));
    EDebug::Log(EString::EFormat("end stop :{0}", url));
  }
}

// Forgets the failures in both places; leaving the m_errorDic entry would make a later failure
// continue the old count.
void SubAssetMgr::RemoveError(const std::string& path) {
  auto listed =
      std::find_if(m_errorList.begin(), m_errorList.end(), [&](const ErrorInfo& e) { return e.path == path; });
  if (listed != m_errorList.end()) m_errorList.erase(listed);
  m_errorDic.erase(path);
}

// Takes a finished request out of its slot, checks it and hands it to the unpack worker. From
// there exactly one of the two callbacks gives back the slot: written as its last act, or failed
// if unpacking or storing throws.
void SubAssetMgr::Received(std::size_t at, const std::string& path, const std::string& url) {
  ResList::Record record = downDic.count(path) ? downDic.at(path) : nullptr;
  // Copied out first, because erasing the loader destroys the body it refers to.
  std::string bytes = loaders[at]->bytes();
  loaders.erase(loaders.begin() + static_cast<std::ptrdiff_t>(at));
  m_loadingList.erase(m_loadingList.begin() + static_cast<std::ptrdiff_t>(at));
  if (!record) {
    curLoadingCount.fetch_sub(1);
    return;
  }
  if (!PathUtil::IsSafeDataPath(path)) {
    // A list entry that would leave the content folder is never written.
    EDebug::LogError(EString::EFormat("分包资源：{0} 不是内容路径", path));
    curLoadingCount.fetch_sub(1);
    Failed(path, url);
    return;
  }
  // mDataMD5 holds a CRC-32 text here, whatever its name says, and is compared as text.
  std::string crc = VSTools::GetCRC32(bytes);
  if (crc != record->mDataMD5) {
    EDebug::Log(EString::EFormat("分包资源下载{0}:{1}________error", crc, record->mDataMD5));
    // A corrupt answer is a failed download: its slot frees, its size is not counted, and it is retried.
    curLoadingCount.fetch_sub(1);
    Failed(path, url);
    return;
  }
  // Counted before unpacking; the failed callback takes the same size off again.
  loadedBytes += record->mSize;
  // Kept aside: should the file fail to unpack or be written, its failures so far still count.
  std::optional<ErrorInfo> before;
  if (auto it = m_errorDic.find(path); it != m_errorDic.end()) before = it->second;
  RemoveError(path);
  // Everything the worker needs is worked out here: it must not touch the main thread's lazy state.
  const std::string target = PathUtil::ContentFile(path);
  const std::string cacheFile = PathUtil::ContentFile(PathUtil::PATH_CRC);
  const std::string checksum = record->mDataMD5;
  const std::uint32_t size = record->mSize;
  // The progress as it stands at the hand-off: the worker reads nothing the main thread writes.
  const float percent = totalBytes > 0 ? static_cast<float>(loadedBytes) / static_cast<float>(totalBytes) * 100 : 0;
  // A weak handle, so a queued file does not keep the downloader alive. The file and its cache
  // entry are still written when the downloader is gone.
  std::weak_ptr<SubAssetMgr> self = shared_from_this();
  std::shared_ptr<CrcList> crcList = fileCrcList ? fileCrcList : (fileCrcList = std::make_shared<CrcList>());
  auto written = [self, target, cacheFile, checksum, crcList, percent](std::string unpacked, const std::string& key) {
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    wf::WriteFileAtomic(target, unpacked);
    auto entry = std::make_shared<FileInfoCrc>();
    entry->mDataPath = key;
    entry->mDataMD5 = checksum;
    // The key is computed from the stored file, so this must follow the write of target.
    entry->mCrc32 = VSTools::VerificationKey(target, checksum);
    crcList->AddOrReplaceResData(entry);
    wf::WriteFileAtomic(cacheFile, crcList->ToString());
    auto owner = self.lock();
    if (!owner) return;
    EDebug::Log(EString::EFormat("分包资源：{0} 加载完成 当前总进度：{1}%", key, percent));
    owner->curLoadingCount.fetch_sub(1);  // last: completion must not be seen before the file is on disk
  };
  auto failed = [self, path, url, size, before](const std::string&, const std::string&) {
    // The failure lists and byte counts belong to the main thread, so the worker only posts this
    // step.
    WaitMainThread::Wait([self, path, url, size, before] {
      auto owner = self.lock();
      if (!owner) return;
      // Puts back the count that RemoveError dropped. With two earlier failures, Failed then
      // reaches 3 instead of starting again at 1.
      if (before && !owner->m_errorDic.count(path)) owner->m_errorDic[path] = *before;
      // Subtracts at most what is there, as the unsigned total would otherwise wrap below zero.
      owner->loadedBytes -= std::min(owner->loadedBytes, size);
      owner->curLoadingCount.fetch_sub(1);
      owner->Failed(path, url);
    });
  };
  UnzipAssetMgr::Instance().AddUnzip(std::move(bytes), path, written, record->isCompress, failed);
}

// Works in a fixed order: finish or drop running requests, add up progress, requeue due retries,
// then fill free slots. A slot freed or a retry due in this frame can therefore be used at once.
void SubAssetMgr::ZUpdate() {
  // All three must be empty: a file still with the worker holds curLoadingCount above 0, and one
  // waiting for its retry is only in m_errorList.
  if (waitList.empty() && curLoadingCount.load() == 0 && m_errorList.empty()) {
    ZEventCenter::DispatchEvent(ZEvent(DOWN_COMPLETE));
    Clear();
    return;
  }
  loadingBytes = 0;
  for (std::size_t i = 0; i < loaders.size();) {
    UrlLoader& loader = *loaders[i];
    const std::string path = m_loadingList[i];
    const std::string url = loader.url();
    std::string error = loader.error();  // read once: it moves the stall clock
    if (!error.empty()) {
      EDebug::LogWarning(EString::EFormat("{0} 资源加载出错：{1}", url, error));
      Failed(path, url);
      EDebug::Log(EString::EFormat("start dispose :{0}", url));
      loader.Dispose();
      EDebug::Log(std::string("end dispose"));
      loaders.erase(loaders.begin() + static_cast<std::ptrdiff_t>(i));
      m_loadingList.erase(m_loadingList.begin() + static_cast<std::ptrdiff_t>(i));
      curLoadingCount.fetch_sub(1);
      // The index stays put, since the erase moved the next loader into this place.
      continue;
    }
    if (loader.isDone()) {
      Received(i, path, url);
      continue;
    }
    // A running file counts by its share: 1000 bytes at progress 0.25 add 250.
    auto it = downDic.find(path);
    if (it != downDic.end())
      loadingBytes += static_cast<std::uint32_t>(
          wf::SaturateToInt(static_cast<double>(it->second->mSize) * static_cast<double>(loader.progress())));
    ++i;
  }
  curBytes = loadedBytes + loadingBytes;
  const float now = Now();
  // Walks backwards so an erase does not shift entries still to be visited. Front insertion then
  // keeps the order: with A and B both due, B goes in first and A before it, both ahead of the
  // files not yet tried.
  for (std::size_t i = m_errorList.size(); i-- > 0;) {
    if (now - m_errorList[i].lastTime < tryInterval) continue;
    if (auto it = downDic.find(m_errorList[i].path); it != downDic.end()) waitList.insert(waitList.begin(), it->second);
    m_errorList.erase(m_errorList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (isForce) LoadingBoardMgr::Instance().SetPercent(Progress(), "");
  // A pause holds back new starts only; requests already running were handled above.
  while (isStart && !isPause_ && StartOne()) {
  }
}

}  // namespace game
