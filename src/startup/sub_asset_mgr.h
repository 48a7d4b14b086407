// The sub-package downloader: once the login scene has loaded, fetches the content files of load type 2 and more
// that are missing from the writable folder, two at a time, in the background (or behind the loading board when
// forced). Each file is checked with CRC-32, stored, and recorded in the verification cache; a failed file is
// retried after 2 s and the third failure of one file stops the download. Nothing new starts while a scene loads.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "core/update_list.h"
#include "platform/base/object.h"
#include "startup/file_info.h"

namespace game {

class UrlLoader;

class SubAssetMgr : public wf::Object, public IZUpdate, public std::enable_shared_from_this<SubAssetMgr> {
 public:
  static constexpr const char* SHOW_DOWNASSET_DIALOG = "SHOW_DOWNASSET_DIALOG";
  static constexpr const char* DOWN_COMPLETE = "Sub_DOWN_COMPLETE";
  static constexpr const char* START_LOAD = "Sub_START_LOAD";
  static constexpr const char* STOP_LOAD = "Sub_STOP_LOAD";
  static constexpr std::int32_t tryCount = 3;
  static constexpr float tryInterval = 2.0f;

  struct ErrorInfo {
    std::string path;
    std::int32_t errCount = 0;
    float lastTime = 0;
  };

  // Made shared: the every-frame list and the unpack worker's completions hold it.
  static std::shared_ptr<SubAssetMgr> Create();
  ~SubAssetMgr() override;

  void StartDown();
  void Stop();
  void ShowDownassetDialog(bool isInit);
  void ShowDownassetDialog() { ShowDownassetDialog(false); }
  void SetForceDown(bool _isForce);
  void PriorityDown(const std::vector<std::string>& assetList);
  bool isPause() const { return isPause_; }
  void set_isPause(bool pause) {
    if (pause != isPause_) isPause_ = pause;
  }
  float Progress() const;
  std::string ProgressString() const;
  std::string TotalSize() const;
  bool isNeedDown() const { return !waitList.empty(); }
  bool isShowDialog() const;
  void ZUpdate() override;
  const wf::TypeInfo* GetTypeInfo() const override;

  std::shared_ptr<CrcList> fileCrcList;
  std::vector<ResList::Record> waitList;
  std::map<std::string, ResList::Record, std::less<>> downDic;
  std::map<std::string, std::int32_t, std::less<>> assetDic;
  std::uint32_t totalBytes = 0, curBytes = 0, loadedBytes = 0, loadingBytes = 0;
  std::vector<std::unique_ptr<UrlLoader>> loaders;
  std::vector<std::string> m_loadingList;
  std::map<std::string, ErrorInfo, std::less<>> m_errorDic;
  std::vector<ErrorInfo> m_errorList;
  std::int32_t maxLoadingCount = 2;
  // Raised by the main thread, lowered by the unpack worker once a file and the cache are written.
  std::atomic<std::int32_t> curLoadingCount{0};
  bool isForce = false;
  bool isStart = false;

 private:
  SubAssetMgr() = default;
  void Listen();
  void OnSceneStart(ZEvent& ev);
  void OnSceneLoaded(ZEvent& ev);
  void OnLoginScene(ZEvent& ev);
  void SetUp();
  bool StartOne();
  // A request that failed, a received file whose checksum differs, or a file that could not be stored.
  void Failed(const std::string& path, const std::string& url);
  void RemoveError(const std::string& path);
  void Received(std::size_t at, const std::string& path, const std::string& url);
  void Clear();

  bool isPause_ = false;
  bool listening_ = false;
};

}  // namespace game
