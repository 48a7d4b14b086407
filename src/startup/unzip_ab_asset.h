// The packaged-file copy: packaged files that the app package holds gzip-packed are fetched one at a time after
// the update check and unpacked into the writable folder by the unpack worker. Each copied file gets its
// verification cache entry, so the next check trusts it without copying it again.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/update_list.h"
#include "startup/file_info.h"

namespace game {

class UrlLoader;

class UnzipABAsset : public IZUpdate {
 public:
  static UnzipABAsset& Instance();
  UnzipABAsset();
  ~UnzipABAsset() override;

  void AddAsset(std::shared_ptr<FileInfoRes> data);
  void Start();
  float Progress() const;
  void ZUpdate() override;
  // The write step, on the unpack worker.
  void OnUnzip(std::string bytes, const std::string& index);
  void SaveBytesToFile(std::string bytes, const std::string& _index);
  std::size_t Count() const;

  std::vector<std::shared_ptr<FileInfoRes>> updateList;  // under listLock
  std::int32_t total = 0;
  std::int32_t index = 0;
  bool CanUnzip = false;
  std::unique_ptr<UrlLoader> loader;
  bool isPause = false;
  std::atomic<bool> isChecked{false};
  bool IsUnZipFinish = false;
  mutable std::mutex listLock;

 private:
  void Settle();
  std::shared_ptr<FileInfoRes> At(std::int32_t at) const;

  struct Tick;
  std::shared_ptr<Tick> tick_;
  std::atomic<std::int32_t> settled_{0};
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
