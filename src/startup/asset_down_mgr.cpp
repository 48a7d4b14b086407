/*
 * Queues downloads and feeds them to a limited number of loaders. Each AddUpdateData call takes
 * the next number from addTotal, which ties its jobs in waitUrlGroups to its Group in addDataDic.
 * The first call made while idle registers the per-frame tick through StartDown, and DownNext
 * moves waiting jobs into wwwGroups. writeLock is held here around changes to updateCrcDic,
 * writeFileData and fileCrcList.
 */
#include "startup/asset_down_mgr.h"

#include <algorithm>

#include "core/edebug.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/scene/preferences.h"
#include "startup/path_util.h"
#include "startup/unzip_asset_mgr.h"
#include "startup/url_loader.h"

namespace game {

namespace {

bool IsWebUrl(std::string_view path) { return path.starts_with("http:") || path.starts_with("https:"); }

}  // namespace

// Adapter handed to the update list; it holds a plain pointer, so the manager must outlive its
// ticks.
struct AssetDownMgr::Tick : IZUpdate {
  AssetDownMgr* owner;
  explicit Tick(AssetDownMgr* o) : owner(o) {}
  void ZUpdate() override { owner->ZUpdate(); }
};

AssetDownMgr& AssetDownMgr::Instance() { return wf::Lazy<AssetDownMgr>(); }

// The worker is made first, so that it is destroyed (and joined) after the queue whose write step it runs.
AssetDownMgr::AssetDownMgr() : tick_(std::make_shared<Tick>(this)) { UnzipAssetMgr::Instance(); }

AssetDownMgr::~AssetDownMgr() = default;

void AssetDownMgr::Register(bool on) {
  if (on)
    AllUpdate::AddUpdate(tick_);
  else
    AllUpdate::RemoveUpdate(tick_);
}

std::int64_t AssetDownMgr::GetMinutes() {
  constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
  // Milliseconds become 100-nanosecond ticks, and 600000000 of them make a minute. A wall clock of
  // 0 gives 1035593280, and one of 60000 ms gives one more.
  std::int64_t ticks = wf::Clock::Instance().WallClockMs() * 10000 + kTicksAtUnixEpoch;
  return ticks / 600000000;
}

void AssetDownMgr::AddUpdateData(std::string path, SetBytes downFinishCall, bool isInsert) {
  // The address changes once a minute, so a cached reply to an older address is not reused for
  // longer than that.
  if (IsWebUrl(path)) path += "?" + std::to_string(GetMinutes());
  auto record = std::make_shared<FileInfoRes>();
  record->mPath = path;
  record->isCompress = true;
  // Marks the record as needing no write; the list overload registers a file for writing only
  // while this is false.
  record->isWrite = true;
  Job job{path, record, addTotal};
  if (isInsert)
    waitUrlGroups.push_front(job);
  else
    waitUrlGroups.push_back(job);
  addDataDic[addTotal] = Group{std::make_shared<RecordList>(RecordList{record}), std::move(downFinishCall)};
  ++addTotal;
  // Started last, when both the job and its group are in place.
  if (!isStart) StartDown();
}

void AssetDownMgr::LogFlow(const char* again, const char* first, const std::string& value) {
  auto& prefs = wf::Preferences::Instance();
  if (!prefs.HasKey("GAMEIN_TIME")) return;
  std::int32_t starts = prefs.GetInt("GAMEIN_TIME");
  EDebug::Log("GAMEIN_TIME:" + std::to_string(starts));
  // A count of 1 or less stores under the first key, 2 or more under the other; without a stored
  // count nothing is written.
  prefs.SetString(starts > 1 ? again : first, value);
}

void AssetDownMgr::AddUpdateData(const std::shared_ptr<RecordList>& updateList, SetBytes downFinishCall,
                                 std::function<void()> writeDownFinishCall) {
  // A null list is ignored and neither callback is kept or called.
  if (!updateList) return;
  totalFileCount += static_cast<std::int32_t>(updateList->size());
  bool anyToWrite = false;
  for (const Record& record : *updateList) {
    totalBytes += record->mSize;
    // The sum as query gives changed content a new address, while unchanged content keeps its old
    // one.
    std::string url = IsWebUrl(record->mPath) ? record->mPath + "?" + record->mDataMD5 : record->mPath;
    if (!record->isWrite) {
      anyToWrite = true;
      requestUrl_[record] = url;
      std::lock_guard lock(writeLock);
      // A path listed twice keeps the later sum, yet stands only once in writeFileData.
      updateCrcDic[record->mDataPath] = record->mDataMD5;
      if (std::find(writeFileData.begin(), writeFileData.end(), record->mDataPath) == writeFileData.end())
        writeFileData.push_back(record->mDataPath);
    }
    waitUrlGroups.push_back({url, record, addTotal});
  }
  StartTime = wf::Clock::Instance().realtimeSinceStartup();
  std::string counts = std::to_string(updateList->size()) + ":" + std::to_string(totalBytes.load());
  LogFlow("FLOW_HOTUPDATE_START", "FLOW_FIRSTDOWNLOAD_START", counts);
  wf::AppLog::Instance().Info("FLOW_DOWNLOAD_START-----" + counts);
  if (anyToWrite) {
    auto cache = std::make_shared<CrcList>();
    if (auto bytes = wf::ReadFile(PathUtil::ContentFile(PathUtil::PATH_CRC))) {
      try {
        cache->ReadBytes(*bytes);
      } catch (const std::exception& ex) {
        EDebug::LogWarning(std::string("eff_crc.uab unreadable, starting an empty cache: ") + ex.what());
        // Replaced by a fresh list, because the failed read may have left part of its entries
        // behind.
        cache = std::make_shared<CrcList>();
      }
    }
    // Locked only for the swap, so reading and parsing the file do not hold up another user of the
    // lock.
    std::lock_guard lock(writeLock);
    fileCrcList = cache;
  }
  Group group{updateList, std::move(downFinishCall)};
  // An empty list queues no job that could complete its group, so it is marked complete at once.
  group.complete = updateList->empty();
  addDataDic[addTotal] = std::move(group);
  // One callback serves the whole manager; a call without one leaves the earlier callback in
  // place.
  if (writeDownFinishCall) this->writeDownFinishCall = std::move(writeDownFinishCall);
  ++addTotal;
  if (!isStart) StartDown();
}

// Resets flags and totals only; queued jobs and groups stay.
void AssetDownMgr::Init() {
  totalBytes = 0;
  totalFileCount = 0;
  curFileCount = 0;
  isStart = false;
  IsDownSuccess = false;
  IsWriteFinish = false;
}

void AssetDownMgr::StartDown() {
  IsWriteFinish = false;
  isStart = true;
  Register(true);
}

void AssetDownMgr::Clear() {
  errorDownFiles.clear();
  totalBytes = 0;
  curBytes = 0;
  loadedBytes = 0;
  totalFileCount = 0;
  curFileCount = 0;
  IsDownSuccess = false;
  // Groups still waiting (single URLs queued beside the list) keep their downloads and their place in order.
  if (addDataDic.empty() && waitUrlGroups.empty() && wwwGroups.empty()) {
    // Numbering may restart only when nothing is queued or loading; otherwise a new group could
    // take the number of a waiting one and overwrite it in addDataDic.
    addTotal = 0;
    adddownIndex = 0;
    requestUrl_.clear();
    isStart = false;
    Register(false);
  }
}

// Answers 0 while no sizes are known, which also avoids dividing by zero.
float AssetDownMgr::Progress() const {
  return totalBytes == 0 ? 0.f : static_cast<float>(curBytes) / static_cast<float>(totalBytes);
}

float AssetDownMgr::WriteProgress() const {
  return totalFileCount == 0 ? 0.f : static_cast<float>(curFileCount) / static_cast<float>(totalFileCount);
}

std::string AssetDownMgr::ProgressMsg() const {
  return Util::FormatIntToString_KB(static_cast<float>(curBytes)) + "/" +
         Util::FormatIntToString_KB(static_cast<float>(totalBytes));
}

// Starts at most one download and answers whether it did. The unzip backlog holds back new
// downloads only once it exceeds MAXUNZIPFILE, while the loader count stops them on reaching
// MAXDOWNFILE.
bool AssetDownMgr::DownNext() {
  if (static_cast<int>(wwwGroups.size()) >= MAXDOWNFILE || waitUrlGroups.empty() ||
      UnzipAssetMgr::UnZipFileCount() > MAXUNZIPFILE)
    return false;
  Job job = std::move(waitUrlGroups.front());
  waitUrlGroups.pop_front();
  // The loader is made from job.url before the job itself is moved away.
  auto loader = std::make_unique<UrlLoader>(job.url);
  wwwGroups.push_back({std::move(loader), std::move(job)});
  return true;
}

}  // namespace game
