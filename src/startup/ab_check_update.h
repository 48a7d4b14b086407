// The content update driver's shared record: the lists and flags that the update check, the jobs around it, the
// all-versions file and the script layer share, the test of a stored file against a checksum and the writers of
// the three content files. Every stored file is replaced atomically.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "startup/file_info.h"

namespace game {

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

  std::shared_ptr<CrcList> clientCrcList = std::make_shared<CrcList>();
  std::shared_ptr<CrcList> serverCrcList = std::make_shared<CrcList>();
  std::shared_ptr<ResList> clientList;
  std::shared_ptr<ResList> serverList;
  std::shared_ptr<ResList> clientPersistentList;
  std::shared_ptr<ResList> clientStreamingList;
  std::string updateTargetVS;
  bool isRestart = false;
  std::string clientVer;
  std::vector<ResList::Record> removeList;
  std::string serverVer;
  std::vector<ResList::Record> updateList;
  std::vector<ResList::Record> csscriptList;
  bool isloadServer = false;
  std::atomic<bool> isPkged{false};
  std::atomic<bool> isVerifyed{false};
  std::atomic<float> VerifyProgress{0};
  bool isStartDown = false;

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
};

}  // namespace game
