// The unpack worker: a queue of downloaded or packaged bytes, taken one at a time by the thread "unzip", which
// unpacks them (LZMA for native code packs, then gzip for entries flagged not compressed) and runs each entry's
// callback on that thread. Nothing here runs on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/base/threads.h"

namespace game {

class UnzipAssetMgr {
 public:
  // Bytes and key; runs on the worker.
  using CallBack = std::function<void(std::string bytes, const std::string& key)>;
  // Runs on the worker when an entry fails to unpack or its callback throws, after the error line.
  using FailBack = std::function<void(const std::string& key, const std::string& why)>;

  static UnzipAssetMgr& Instance();
  UnzipAssetMgr();
  ~UnzipAssetMgr();
  // Stops and joins the worker, dropping the entries still queued; once is enough, later calls do nothing.
  void Shutdown();

  void AddUnzip(std::string bytes, std::string key, CallBack callBack, bool isCompress, FailBack onFail = {});
  static int UnZipFileCount();

  static std::string LZMADecompress(std::string_view datas);
  static std::string LZMACompress(std::string_view bytes);
  static std::string Compress(std::string_view json);
  static std::string Decompress(std::string_view datas);
  // gzip (RFC 1952), whatever the name says.
  static std::string BZip2DeCompression(std::string_view bytes);

 private:
  struct Entry {
    std::string bytes;
    std::string key;
    CallBack callBack;
    bool isCompress;
    FailBack onFail;
    wf::HeldWork held;  // until its answer is handed on
  };
  void Run();
  void Process(Entry& entry);

  std::mutex lockd;
  std::condition_variable wake_;
  std::deque<Entry> queue_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace game
