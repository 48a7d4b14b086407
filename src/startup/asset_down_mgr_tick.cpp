// The queue's frame: looks at every running download, retries the failed ones, settles the arrived ones, starts
// the next ones and finishes the update once the last file is written.
#include "core/edebug.h"
#include "core/wait_main_thread.h"
#include "platform/assets/bundle_archive.h"
#include "platform/base/clock.h"
#include "platform/scene/preferences.h"
#include "startup/asset_down_mgr.h"
#include "startup/path_util.h"
#include "startup/unzip_asset_mgr.h"
#include "startup/url_loader.h"

namespace game {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

constexpr float kPatientSeconds = 15;

// The first text asset of a bundle: an entry of plain bytes, not a model, image, sound or template.
std::optional<std::string> FirstTextAsset(const wf::BundleArchive& bundle) {
  for (std::size_t i = 0; i < bundle.names().size(); ++i) {
    const std::string& name = bundle.names()[i];
    if (EndsWith(name, ".bytes") || EndsWith(name, ".txt")) {
      auto bytes = bundle.ReadAt(static_cast<int>(i));
      return std::string(bytes.begin(), bytes.end());
    }
  }
  return std::nullopt;
}

}  // namespace

std::string AssetDownMgr::FailureKey(const std::string& url) {
  std::size_t at = url.rfind('?');
  return at == std::string::npos || at == 0 ? url : url.substr(0, at);
}

void AssetDownMgr::ZUpdate() {
  if (!CanDownFile) return;
  SettleGroups();
  loadingBytes = 0;
  for (std::size_t i = 0; i < wwwGroups.size();) {
    UrlLoader& loader = *wwwGroups[i].loader;
    std::string error = loader.error();  // moves the stall clock: read once
    if (!error.empty() || loader.isDone()) {
      Running running = std::move(wwwGroups[i]);
      wwwGroups.erase(wwwGroups.begin() + static_cast<std::ptrdiff_t>(i));
      if (!error.empty())
        Failed(std::move(running.job), error);
      else
        Finished(std::move(running));
      continue;  // the next one has moved into this place
    }
    loadingBytes += static_cast<std::uint32_t>(static_cast<float>(wwwGroups[i].job.record->mSize) * loader.progress());
    ++i;
  }
  curBytes = loadingBytes + loadedBytes;
  IsDownSuccess = curBytes == totalBytes;
  while (isStart && DownNext()) {
  }
  if (IsWriteFinish.exchange(false)) {
    Clear();
    float seconds = wf::Clock::Instance().realtimeSinceStartup() - StartTime;
    LogFlow("FLOW_HOTUPDATE_END", "FLOW_FIRSTDOWNLOAD_END", wf::FloatToText(seconds));
    if (writeDownFinishCall) {
      auto finish = writeDownFinishCall;
      finish();
    }
  }
}

void AssetDownMgr::Failed(Job job, const std::string& error) {
  EDebug::Log(job.url + " 资源加载出错：" + error);
  errorUrl = FailureKey(job.url);
  std::int32_t& count = errorDownFiles[errorUrl];
  ++count;
  bool patient = wf::Clock::Instance().realtimeSinceStartup() > kPatientSeconds;
  if (error == "timeout..." || (count >= MAXDOWNERROR && patient)) Pause();
  // The retry joins at once, outside the limit, in place of the one that failed.
  job.url = errorUrl + "?" + std::to_string(GetMinutes());
  if (!job.record->isWrite) requestUrl_[job.record] = job.url;
  auto loader = std::make_unique<UrlLoader>(job.url);
  wwwGroups.push_back({std::move(loader), std::move(job)});
}

void AssetDownMgr::Pause() {
  CanDownFile = false;
  if (networkDialog_) {
    std::weak_ptr<int> alive = alive_;
    networkDialog_([this, alive] {
      if (!alive.expired()) Continue();
    });
  } else {
    EDebug::LogWarning("no network dialog is set; downloads go on at once");
    Continue();
  }
}

void AssetDownMgr::Continue() {
  for (auto& [url, count] : errorDownFiles) count = 1;
  CanDownFile = true;
}

std::optional<std::string> AssetDownMgr::Checked(const FileInfoRes& record, const std::string& bytes, bool& skip) {
  const std::string& path = record.mDataPath;
  skip = false;
  auto mismatch = [&](const char* kind, const std::string& got) -> std::optional<std::string> {
    EDebug::LogError(std::string(kind) + ":" + path + "资源下载" + got + ":" + record.mDataMD5 + "________error");
    return std::nullopt;
  };
  if (path == "csscript.uab") {
    std::unique_ptr<wf::BundleArchive> bundle;
    std::optional<std::string> text;
    try {
      bundle = wf::BundleArchive::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), path);
      text = FirstTextAsset(*bundle);
    } catch (const wf::BundleError& ex) {
      EDebug::LogError(path + " is not a bundle: " + ex.what());
      return std::nullopt;
    }
    if (!text) return mismatch("MD5", "(no text asset)");
    // Code is stored only when it is what the list names.
    std::string md5 = VSTools::GetMD5(*text);
    if (md5 != record.mDataMD5) return mismatch("MD5", md5);
    return text;
  }
  if (EndsWith(path, "_csscript.uab") && path != PathUtil::slots().CSSCRIPT_PATH) {
    skip = true;  // another processor's pack: never stored here
    return std::nullopt;
  }
  if (path == "config.uab" || path == "javascript.uab") {
    std::string md5 = VSTools::GetMD5(bytes);
    if (md5 != record.mDataMD5) return mismatch("MD5", md5);
    return bytes;
  }
  if (EndsWith(path, "_csscript.uab")) return bytes;  // tested by the write step once unpacked
  std::string crc = VSTools::GetCRC32(bytes);
  if (crc != record.mDataMD5) return mismatch("CRC32", crc);
  return bytes;
}

void AssetDownMgr::Finished(Running running) {
  Job& job = running.job;
  const Record& record = job.record;
  std::string bytes = running.loader->bytes();
  running.loader->Dispose();
  std::optional<std::string> toStore;
  bool skip = false;
  if (!record->isWrite) {
    toStore = Checked(*record, bytes, skip);
    if (!toStore && !skip) return Failed(std::move(job), "checksum differs");
  }
  loadedBytes += record->mSize;
  if (auto group = addDataDic.find(job.group); group != addDataDic.end() && !group->second.complete) {
    RecordList& list = *group->second.list;
    if (auto at = std::find(list.begin(), list.end(), record); at != list.end()) list.erase(at);
    if (list.empty()) {
      group->second.complete = true;
      if (!record->isWrite) group->second.key = record->mDataPath;
      group->second.bytes = std::move(bytes);
    }
  }
  errorDownFiles.erase(FailureKey(job.url));
  if (skip) {
    EDebug::LogWarning(record->mDataPath + " is not this device's native code pack; not stored");
    std::lock_guard lock(writeLock);
    if (auto at = std::find(writeFileData.begin(), writeFileData.end(), record->mDataPath); at != writeFileData.end())
      writeFileData.erase(at);
    ++curFileCount;
    if (writeFileData.empty()) {
      updateCrcDic.clear();
      IsWriteFinish = true;
    }
  } else if (toStore) {
    SaveBytes(std::move(*toStore), record);
  }
  SettleGroups();
}

void AssetDownMgr::SettleGroups() {
  // Callbacks run strictly in queue order; a callback may queue further groups.
  while (true) {
    auto group = addDataDic.find(adddownIndex);
    if (group == addDataDic.end() || !group->second.complete) return;
    Group done = std::move(group->second);
    addDataDic.erase(group);
    ++adddownIndex;
    if (done.callback) done.callback(done.key, done.bytes);
  }
}

void AssetDownMgr::RefetchAfterWriteFailure(const Record& record, const std::string& url, const std::string& why) {
  loadedBytes -= std::min(loadedBytes, record->mSize);
  Failed(Job{url, record, -1}, why);
}

}  // namespace game
