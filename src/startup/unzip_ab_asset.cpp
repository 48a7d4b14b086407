/*
 * Copies a list of packaged files into the writable folder, fetching on the main thread and
 * storing on the unpack worker. Entries are added before Start, which fixes the total and puts the
 * copier on the every-frame list. Each ZUpdate polls the one current request and, once it ends,
 * hands its body to the worker and moves on without waiting for the write. So index counts files
 * handed on, while settled_ counts files stored or given up. When settled_ reaches total, the list
 * is cleared on the main thread.
 */
#include "startup/unzip_ab_asset.h"

#include "core/edebug.h"
#include "core/estring.h"
#include "core/wait_main_thread.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "startup/asset_down_mgr.h"
#include "startup/path_util.h"
#include "startup/unzip_asset_mgr.h"
#include "startup/url_loader.h"

namespace game {

// The every-frame list takes shared handles, which the lazily made singleton has none of for
// itself. The back pointer is raw, so a Tick must not run once its owner is gone.
struct UnzipABAsset::Tick : IZUpdate {
  UnzipABAsset* owner;
  explicit Tick(UnzipABAsset* o) : owner(o) {}
  void ZUpdate() override { owner->ZUpdate(); }
};

UnzipABAsset& UnzipABAsset::Instance() { return wf::Lazy<UnzipABAsset>(); }

// The queue and its worker are made first, so they outlive the copy whose write step the worker may be running.
UnzipABAsset::UnzipABAsset() : tick_(std::make_shared<Tick>(this)) { AssetDownMgr::Instance(); }

// Defined here because the header only declares UrlLoader, and destroying the unique_ptr needs the
// full type.
UnzipABAsset::~UnzipABAsset() = default;

void UnzipABAsset::AddAsset(std::shared_ptr<FileInfoRes> data) {
  std::lock_guard hold(listLock);
  updateList.push_back(std::move(data));
}

std::size_t UnzipABAsset::Count() const {
  std::lock_guard hold(listLock);
  return updateList.size();
}

// Returns a shared handle, so the entry stays valid after the list is cleared. An index out of
// range throws.
std::shared_ptr<FileInfoRes> UnzipABAsset::At(std::int32_t at) const {
  std::lock_guard hold(listLock);
  if (at < 0 || static_cast<std::size_t>(at) >= updateList.size())
    throw wf::Error("no packaged copy " + std::to_string(at));
  return updateList[static_cast<std::size_t>(at)];
}

void UnzipABAsset::Start() {
  std::size_t count = Count();
  CanUnzip = count > 0;
  float now = wf::Clock::Instance().realtimeSinceStartup();
  if (!CanUnzip) {
    IsUnZipFinish = true;
    EDebug::Log(EString::EFormat("无资源需要解压：{0}", now));
    return;
  }
  EDebug::Log(EString::EFormat("需要解压文件 {0} 个", static_cast<std::int32_t>(count)));
  EDebug::Log(EString::EFormat("开始解压：{0}", now));
  index = 0;
  total = static_cast<std::int32_t>(count);
  settled_ = 0;
  AllUpdate::AddUpdate(tick_);
}

// Measures files handed to the worker: 3 of 4 gives 0.75, and 1 can be reached while the last file
// is still being written. It is also 1 when there is nothing to copy.
float UnzipABAsset::Progress() const {
  return CanUnzip && total > 0 ? static_cast<float>(index) / static_cast<float>(total) : 1.f;
}

void UnzipABAsset::ZUpdate() {
  if (isPause) return;
  if (!loader) {
    // Leaves the every-frame list one look after the last entry, when index has reached total.
    if (index >= total) return AllUpdate::RemoveUpdate(tick_);
    loader = std::make_unique<UrlLoader>(At(index)->mPath);
  }
  // Done is taken before the error, and the error read once: a second read could miss a stall and take the
  // partial body of a running request for the whole file.
  const bool done = loader->isDone();
  std::string error = loader->error();  // a stalled read counts as a failed one
  if (!done && error.empty()) return;
  auto entry = At(index);
  if (!error.empty()) {
    EDebug::LogError(EString::EFormat("packaged file {0} unreadable: {1}", entry->mDataPath, error));
    Settle();  // nothing is written for it
  } else {
    // The callbacks hold a raw this, so they test this token before touching the object.
    std::weak_ptr<int> alive = alive_;
    // The index travels as the key, because index has moved on by the time the worker answers: the
    // file fetched at 3 comes back as "3" while index is already 4 or more.
    UnzipAssetMgr::Instance().AddUnzip(
        loader->bytes(), std::to_string(index),
        [this, alive](std::string bytes, const std::string& key) {
          if (!alive.expired()) OnUnzip(std::move(bytes), key);
        },
        entry->isCompress,
        [this, alive](const std::string&, const std::string&) {
          if (!alive.expired()) Settle();
        });
  }
  loader.reset();
  ++index;
}

void UnzipABAsset::OnUnzip(std::string bytes, const std::string& index) { SaveBytesToFile(std::move(bytes), index); }

void UnzipABAsset::SaveBytesToFile(std::string bytes, const std::string& _index) {
  auto entry = At(wf::ParseInt(_index));
  std::string file = PathUtil::ContentFile(entry->mDataPath);
  wf::CreateDirectories(file.substr(0, file.rfind('/')));
  wf::WriteFileAtomic(file, bytes);
  // The cache vouches for the copy against the packaged list's sum, as it does for downloads.
  auto cached = std::make_shared<FileInfoCrc>();
  cached->mDataPath = entry->mDataPath;
  cached->mDataMD5 = entry->mDataMD5;
  cached->mCrc32 = VSTools::VerificationKey(file, entry->mDataMD5);
  auto& queue = AssetDownMgr::Instance();
  {
    // Held over the whole read, change and write of the cache file, so that a writer using the
    // same lock cannot lose an entry in between.
    std::lock_guard hold(queue.writeLock);
    CrcList onDisk;
    if (auto stored = wf::ReadFile(PathUtil::ContentFile(PathUtil::PATH_CRC))) {
      try {
        onDisk.ReadBytes(*stored);
      } catch (const std::exception&) {
        // An unreadable cache is replaced by an empty one, dropping whatever had been read before
        // the error.
        onDisk = CrcList();
      }
    }
    onDisk.AddOrReplaceResData(cached);
    if (!queue.fileCrcList->resdata.empty()) queue.fileCrcList->AddOrReplaceResData(cached);
    wf::WriteFileAtomic(PathUtil::ContentFile(PathUtil::PATH_CRC), onDisk.ToString());
  }
  // Comes last: a throw above leads to the failure callback, which settles instead, so an entry is
  // counted once.
  Settle();
}

// Called from the main thread for unreadable files and from the worker for the others, hence the
// atomic counter. With total 3 the calls see 1, 2 and 3, and only the third goes on to clear the
// list.
void UnzipABAsset::Settle() {
  if (++settled_ < total) return;
  std::weak_ptr<int> alive = alive_;
  WaitMainThread::Wait([this, alive] {
    if (alive.expired()) return;
    std::lock_guard hold(listLock);
    updateList.clear();
  });
}

}  // namespace game
