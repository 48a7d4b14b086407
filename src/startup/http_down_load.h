// One resumable download of an app package on its own thread. The file grows by ranged requests from its
// current length; a server that ignores the range sends the whole file, which then replaces it. Failures are
// retried 1.5 s apart for as long as it runs; the file counts as complete only when it has the length the server
// reports and, when one is given, the expected MD5.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace game {

class HttpDownLoad {
 public:
  HttpDownLoad() = default;
  ~HttpDownLoad();
  HttpDownLoad(const HttpDownLoad&) = delete;
  HttpDownLoad& operator=(const HttpDownLoad&) = delete;

  // `callBack` runs on the download thread once the file is complete.
  void DownLoad(std::string url, std::string saveFullPath, std::function<void()> callBack, std::string md5 = {});
  // The length a HEAD request reports; -1 when it reports none.
  static std::int64_t GetLength(const std::string& url);
  void Close();

  std::atomic<float> progress{0};
  std::int32_t speed = 1;  // kilobytes a read, scaled up per request
  std::atomic<bool> isStop{false};
  std::atomic<bool> isDone{false};
  static constexpr int kRetryMs = 1500;
  static constexpr float kReadTimeoutSeconds = 10;

 private:
  void Run(const std::string& url, const std::string& path, const std::function<void()>& callBack,
           const std::string& md5);
  bool Attempt(const std::string& url, const std::string& path, const std::string& md5);
  void Sleep(int ms);

  std::thread thread;
  std::mutex lock_;
  std::condition_variable wake_;
};

}  // namespace game
