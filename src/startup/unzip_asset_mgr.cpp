/*
 * Unpacks queued byte strings on one thread and passes each result to its entry's callback.
 * AddUnzip puts an entry in queue_ under lockd and wakes Run, which takes the oldest one and calls
 * Process with the lock released. Entries are thus handled in the order added, and a callback may
 * itself call AddUnzip. A slow callback holds up everything behind it.
 */
#include "startup/unzip_asset_mgr.h"

#include <atomic>
#include <chrono>

#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/codec.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <pthread.h>

namespace game {

namespace {

// The length test must come first: for a shorter text the subtraction would wrap and substr would
// throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Read without the lock, as a progress figure; 0 before the worker exists.
std::atomic<int> g_waiting{0};

}  // namespace

UnzipAssetMgr& UnzipAssetMgr::Instance() { return wf::Lazy<UnzipAssetMgr>(); }

UnzipAssetMgr::UnzipAssetMgr() {
  g_waiting = 0;
  thread_ = std::thread([this] {
    pthread_setname_np(pthread_self(), "unzip");
    Run();
  });
}

// The worker uses the members, and destroying a thread that is still joinable would end the
// process.
UnzipAssetMgr::~UnzipAssetMgr() { Shutdown(); }

// Lets the entry in progress finish; neither callback runs for the dropped ones. Must not be
// called from a callback, as the worker would then join itself.
void UnzipAssetMgr::Shutdown() {
  {
    std::lock_guard lock(lockd);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Joined without the lock, which the worker needs in order to wake and see stop_.
  if (thread_.joinable()) thread_.join();
  g_waiting = 0;
}

void UnzipAssetMgr::AddUnzip(std::string bytes, std::string key, CallBack callBack, bool isCompress, FailBack onFail) {
  {
    std::lock_guard lock(lockd);
    queue_.push_back(
        {std::move(bytes), std::move(key), std::move(callBack), isCompress, std::move(onFail), wf::HeldWork::Take()});
    g_waiting = static_cast<int>(queue_.size());
  }
  wake_.notify_one();
}

// Leaves out the entry being unpacked: with three queued and one taken, this gives 2.
int UnzipAssetMgr::UnZipFileCount() { return g_waiting.load(); }

void UnzipAssetMgr::Run() {
  while (true) {
    // Made anew each round, so the bytes, callbacks and held work are let go before the next wait.
    Entry entry;
    {
      std::unique_lock lock(lockd);
      // Looks again every 200 ms even unwoken, as the queue's length is read without the lock.
      while (queue_.empty() && !stop_) wake_.wait_for(lock, std::chrono::milliseconds(200));
      if (stop_) return;
      entry = std::move(queue_.front());
      queue_.pop_front();
      g_waiting = static_cast<int>(queue_.size());
    }
    Process(entry);
  }
}

// The callback runs inside the try, so a failed file write reaches onFail just like damaged data.
void UnzipAssetMgr::Process(Entry& entry) {
  try {
    if (EndsWith(entry.key, "_csscript.uab")) {
      EDebug::Log("UnzipAssetMgr_Compress_byLZMADecompress:" + entry.key);
      entry.bytes = LZMADecompress(entry.bytes);
    }
    // isCompress true means the bytes are used as they are. A code pack with false goes through
    // both steps, LZMA first.
    if (!entry.isCompress) entry.bytes = BZip2DeCompression(entry.bytes);
    if (entry.callBack) entry.callBack(std::move(entry.bytes), entry.key);
  } catch (const std::exception& ex) {
    EDebug::LogError(entry.key + " 文件解压错误：" + ex.what());
    if (entry.onFail) {
      // An exception leaving the thread function would end the process, so one from onFail is
      // logged here.
      try {
        entry.onFail(entry.key, ex.what());
      } catch (const std::exception& again) {
        EDebug::LogError(entry.key + " 文件解压错误：" + again.what());
      }
    }
  } catch (...) {
    EDebug::LogError(entry.key + " 文件解压错误：unknown failure");
    if (entry.onFail) entry.onFail(entry.key, "unknown failure");
  }
}

std::string UnzipAssetMgr::LZMADecompress(std::string_view datas) { return wf::LzmaAloneDecompress(datas); }
std::string UnzipAssetMgr::LZMACompress(std::string_view bytes) { return wf::LzmaAloneCompress(bytes); }
std::string UnzipAssetMgr::Compress(std::string_view json) { return wf::LzmaAloneCompress(json); }
std::string UnzipAssetMgr::Decompress(std::string_view datas) {
  return wf::SanitizeUtf8(wf::LzmaAloneDecompress(datas));
}
std::string UnzipAssetMgr::BZip2DeCompression(std::string_view bytes) { return wf::GzipDecompress(bytes); }

}  // namespace game
