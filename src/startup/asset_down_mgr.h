// The download queue of the content pipeline. It takes single URLs whose bytes go back to a callback and lists of
// content files that are checked and written into the writable folder; runs at most four downloads at once;
// retries a failed, stalled, corrupt or unwritable file with a fresh query; pauses behind the network dialog when
// a URL keeps failing or stalls; and hands checked bytes to the unpack worker, whose write step stores them
// atomically and keeps the verification cache.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/update_list.h"
#include "startup/file_info.h"

namespace game {

class UrlLoader;
class UnzipAssetMgr;

class AssetDownMgr {
 public:
  static constexpr int MAXDOWNFILE = 4;
  static constexpr int MAXUNZIPFILE = 5;
  static constexpr int MAXDOWNERROR = 4;

  using Record = std::shared_ptr<FileInfoRes>;
  using RecordList = std::vector<Record>;
  // A group's completion: the data path of the record that completed it (none for a single URL) and its bytes.
  using SetBytes = std::function<void(const std::optional<std::string>& key, const std::string& ab)>;
  // Shows the network dialog; the action runs when the player presses continue.
  using NetworkDialog = std::function<void(std::function<void()> onContinue)>;

  static AssetDownMgr& Instance();
  AssetDownMgr();
  ~AssetDownMgr();

  // One URL as a group of its own; nothing is written.
  void AddUpdateData(std::string path, SetBytes downFinishCall, bool isInsert = false);
  // A list of files as one group. The queue takes records out of the caller's list as they arrive.
  void AddUpdateData(const std::shared_ptr<RecordList>& updateList, SetBytes downFinishCall,
                     std::function<void()> writeDownFinishCall);
  void Init();
  void StartDown();
  void Clear();
  float Progress() const;
  float WriteProgress() const;
  std::string ProgressMsg() const;
  static std::int64_t GetMinutes();
  bool DownNext();
  void SaveBytes(std::string bytes, const Record& assetData);
  // The write step, on the unpack worker.
  void SaveBytesToFile(std::string bytes, const Record& assetData);
  // The tick, once a frame while the queue runs.
  void ZUpdate();

  void set_networkDialog(NetworkDialog dialog) { networkDialog_ = std::move(dialog); }
  const NetworkDialog& networkDialog() const { return networkDialog_; }

  // Write state shared with the unpack worker; hold writeLock while touching it from outside.
  std::mutex writeLock;
  std::shared_ptr<CrcList> fileCrcList = std::make_shared<CrcList>();
  std::map<std::string, std::string> updateCrcDic;
  std::vector<std::string> writeFileData;
  std::atomic<std::int32_t> curFileCount{0};
  std::atomic<bool> IsWriteFinish{false};

  bool isStart = false;
  std::atomic<std::uint32_t> totalBytes{0};
  std::atomic<std::uint32_t> curBytes{0};
  std::int32_t totalFileCount = 0;
  float StartTime = 0;
  std::function<void()> writeDownFinishCall;
  std::int32_t addTotal = 0;
  std::int32_t adddownIndex = 0;
  bool IsDownSuccess = false;
  std::uint32_t loadingBytes = 0;
  std::uint32_t loadedBytes = 0;
  std::map<std::string, std::int32_t> errorDownFiles;
  std::string errorUrl;
  bool CanDownFile = true;

  // What a waiting or running download fetches; `group` is -1 for a refetch whose group has completed.
  struct Job {
    std::string url;
    Record record;
    std::int32_t group = -1;
  };
  struct Group {
    std::shared_ptr<RecordList> list;
    SetBytes callback;
    bool complete = false;
    std::optional<std::string> key;
    std::string bytes;
  };
  struct Running {
    std::unique_ptr<UrlLoader> loader;
    Job job;
  };
  std::deque<Job> waitUrlGroups;
  std::vector<Running> wwwGroups;
  std::map<std::int32_t, Group> addDataDic;

 private:
  static std::string FailureKey(const std::string& url);
  void Failed(Job job, const std::string& error);
  void Finished(Running running);
  // The bytes to store when the download checks out; none (with the error line logged) when it does not.
  std::optional<std::string> Checked(const FileInfoRes& record, const std::string& bytes, bool& skip);
  void SettleGroups();
  void Pause();
  void Continue();
  void Register(bool on);
  void RefetchAfterWriteFailure(const Record& record, const std::string& url, const std::string& why);
  void LogFlow(const char* again, const char* first, const std::string& value);

  struct Tick;
  std::shared_ptr<Tick> tick_;
  UnzipAssetMgr* unzip_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::map<Record, std::string> requestUrl_;  // the URL each record to write was first asked at
  NetworkDialog networkDialog_;
};

}  // namespace game
