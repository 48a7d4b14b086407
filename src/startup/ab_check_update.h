// The content update driver's shared record: the lists and flags that the update check, the jobs around it, the
// all-versions file and the script layer share, the test of a stored file against a checksum and the writers of
// the three content files. Every stored file is replaced atomically.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "startup/file_info.h"

namespace game {

class HttpDownLoad;
class ZEvent;
struct VersionInfo;

enum class TextEncoding : std::uint8_t { UTF8, Unicode, BigEndianUnicode, UTF32, ASCII };

class ABCheckUpdate {
 public:
  static constexpr const char* FLOW_CHECK_UPDATE = "FLOW_CHECK_UPDATE";
  static constexpr const char* REPAIR_ASSET = "REPAIR_ASSET";
  static constexpr const char* IF_OPEN_REPAIR_ASSET = "IF_OPEN_REPAIR_ASSET";
  static constexpr const char* IF_OPEN_REPAIR_ASSET_BACK = "IF_OPEN_REPAIR_ASSET_BACK";
  // Written before a native code pack is stored, cleared by the update's finish once it has switched folders,
  // so that a start killed in between still switches.
  static constexpr const char* NATIVE_SWITCH_MARK = "native_switch.uab";

  static ABCheckUpdate& Instance();
  ABCheckUpdate();
  ~ABCheckUpdate();

  std::shared_ptr<CrcList> clientCrcList = std::make_shared<CrcList>();
  std::shared_ptr<CrcList> serverCrcList = std::make_shared<CrcList>();
  std::shared_ptr<ResList> clientList;
  std::shared_ptr<ResList> serverList;
  std::shared_ptr<ResList> clientPersistentList;
  std::shared_ptr<ResList> clientStreamingList;
  std::shared_ptr<HttpDownLoad> httpDownLoad;
  std::string updateTargetVS;
  bool isRestart = false;
  std::string clientVer;
  std::vector<ResList::Record> removeList;
  std::string serverVer;
  std::vector<ResList::Record> updateList;
  std::vector<ResList::Record> csscriptList;
  std::string DOWNLOAD_URL = "false";
  bool isloadServer = false;
  std::atomic<bool> isPkged{false};
  std::atomic<bool> isVerifyed{false};
  std::atomic<float> VerifyProgress{0};
  bool isStartDown = false;
  bool isRepairing = false;
  std::int32_t localAssetCount = 0;
  std::int32_t errorAssetCount = 0;

  // The update check: local version, all-versions file, app-package stage, server version, the lists, the
  // comparison on the thread "CheckUpdate", then the downloads that the start-up step starts.
  void Start();
  void StartDown();
  void StartCsDown();
  // A fresh check for another all-versions entry; it always ends in the restart dialog.
  void UpdateVersion(const VersionInfo& vsInfo);

  // The app-package stage, the forced store update and its dialogs.
  float PkgProgress() const;
  void RequestCheckUpdate();
  void GoToGooglestoreDialog();
  void GoToGoogleStore();
  void GoToGoogleStoreAfter();
  void GoToAppstoreDialog();
  void GoToAppstore();
  void OnDownLoadAPK();

  // The native-code check, the first step of the comparison.
  void CheckSOHook();
  // Repair, asked for by the script layer.
  void IsOpenRepairAsset(ZEvent& e);
  void RepairAsset(ZEvent& e);
  void RepairAssetShowDialog();
  static bool LocalVerifyMD5(const std::string& fullPath, std::string_view md5);

  // A stage whose answer could not be used: the network dialog when one is set, and continue runs it again.
  void RetryStage(std::function<void()> again);
  // The comparison itself, on the calling thread (the check runs it on "CheckUpdate").
  void Check();
  // Deletes a stored file with the partners made from it: the unpacked engine data, the native code file.
  static void DeleteStored(std::string_view dataPath);
  static std::string NativeCodeFile();

  std::string GetUpdateTargetVS() const { return updateTargetVS; }
  // The local version when it equals the server's, else the server's.
  std::string Version() const { return clientVer == serverVer ? clientVer : serverVer; }
  // Those of the download queue.
  static bool IsDownSuccess();
  static float Progress();
  static std::string ProgressMsg();
  static float WriteProgress();

  // Whether the writable copy of a data path matches a checksum. MD5 files are always hashed; a CRC-32 file with
  // a cache entry is judged by that entry alone; one without is hashed and gets an entry.
  bool VerifyMD5(std::string_view path, std::string_view md5);

  void WriteByteFile(std::string_view key, std::string_view abBytes);
  void WriteTextFile(std::string_view key, std::string_view text);
  void WriteClientVS(const ResList& fileList);
  void WriteClientVer();
  void WriteCrc(const CrcList& fileList);
  static std::string SavePath();

  // The bytes as text in the encoding; a leading byte-order mark takes precedence and is dropped.
  static std::string BytesToString(std::string_view bytes, TextEncoding encoding = TextEncoding::UTF8);

  // Whether a data path is checked by MD5 when a stored copy is verified (the test is on the end of the name).
  static bool IsMd5StoredName(std::string_view path);

 private:
  void LoadClientVer();
  void LoadAllVSCfg();
  void LoadServerVer();
  void CheckVer();
  void LoadClientVS();
  void LoadServerVS();
  void StartComparison();
  void DelOverFile();
  void DelSubFile(const std::vector<std::string>& paths);
  void LoadedAll();
  void StartPackageUpdate();
  void DownloadPackage();
  void InstallPackage();
  void RepairWith(const std::string& listBytes);
  void QueueList(const std::vector<ResList::Record>& list, const char* counted, const char* done);

  std::thread checkThread_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
