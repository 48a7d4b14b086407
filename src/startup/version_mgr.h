// The version configuration: the edition built into the app (its tag picks a row of the settings' edition
// table) and the edition's all-versions file on the content host, from which one entry is chosen and applied at
// start-up: content server, login server, bulletin, keys and flags.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// The edition tag built into the app as the resource "vs_tag".
struct VersionTag {
  std::int32_t type = 1;      // VSType: the edition code; 0 means none
  std::int32_t userType = 2;  // UserType: 0 none, 2 the editor
};

// One entry of the all-versions file; a key missing from the JSON keeps the default below.
struct VersionInfo {
  std::optional<std::string> name;
  std::optional<std::string> pkgvs;
  std::int64_t pkgsize = 0;
  std::optional<std::string> pkgmd5;
  std::optional<std::string> jsonmd5;
  std::optional<std::string> pkgurl;
  std::optional<std::string> assetsvs;
  std::optional<std::string> assetsurl;
  std::optional<std::string> servervs;
  std::optional<std::vector<std::string>> serverurl;
  std::optional<std::string> bulletinurl = "bulletin.uab";
  std::optional<std::string> appkey;
  std::optional<std::string> trackappkey = "-1";
  std::optional<std::string> trackingIOappkey = "-1";
  std::optional<std::string> kochavaKey = "-1";
  std::optional<std::string> kochavaGUID = "";
  std::optional<std::string> appsFlyeGUID = "";
  std::optional<std::string> adjsutGUID = "";
  std::uint32_t usertype = 0;
  std::int32_t hide2000 = 0;
  std::optional<std::string> sdkinfo = "";
  std::optional<std::string> paycburl = "";
  std::optional<std::string> orderurl = "";
  std::optional<std::string> pidurl = "";
  std::int32_t hideGuide = 0;
  std::int32_t sdk = 0;
  std::optional<std::string> vscfg = "";
  std::optional<std::string> deviceurl = "";
  bool isNoUpdate = true;
  std::optional<std::string> noRestartAssetsvs = "";

  bool isFirst() const { return name && *name == "first"; }
  // Reads one JSON object; a key of the wrong kind throws wf::Error naming it.
  static std::shared_ptr<VersionInfo> FromJson(const std::string& objectText);
  static std::shared_ptr<VersionInfo> FromNode(const nlohmann::ordered_json& object);
};

// Texts that may be null read as empty here.
inline const std::string& TextOf(const std::optional<std::string>& text) {
  static const std::string empty;
  return text ? *text : empty;
}

class VersionMgr {
 public:
  using Entry = std::shared_ptr<VersionInfo>;

  static VersionMgr& Instance();
  VersionMgr();

  static bool& enabled();  // whether a chosen entry is applied
  bool isSdkLogin = false;
  bool isWaiwang = false;
  bool isHide2000 = false;
  std::string loadingbgName;
  VersionTag vsTag;
  std::string pkgSavePath;
  std::vector<Entry> vsArr;
  std::shared_ptr<std::map<std::string, Entry>> vsDic;
  Entry currentVS;
  bool isSame = false;
  bool isReview = false;
  bool isHideGuide = false;
  std::string rzText;
  std::string app_id, cch_id, md_id;
  std::optional<std::string> reyun_app_id, reyun_track_app_id, reyun_trackingIO_app_id;
  std::uint32_t userType = 0;
  std::optional<std::string> kochavaKey, kochavaGUID, appsFlyeGUID, adjustGUID, pidurl;

  std::int32_t checkCurVersionDiff_I() const { return vsTag.type == 15 ? 4 : 3; }
  std::string checkCurVersionDiff(std::int32_t index, const std::string& name, const std::string& str) const;

  // Fetches, parses, chooses and applies the all-versions file, then runs `call` (also when not enabled). A file
  // that cannot be read or lacks the entry needed is a failed fetch: the network dialog, and continue fetches
  // it again.
  void LoadAllVSCfg(std::int32_t type, std::function<void()> call);
  void Init(const std::string& allVsStr);
  Entry GetvsInfoByName(const std::string& name) const;
  std::int64_t NeedDownloadSize(const VersionInfo& vsInfo);

  // The built-in edition tag; tests and the program set it (none: code 0 and user type 0).
  static std::optional<VersionTag>& BuiltInTag();

 private:
  void ChooseContentHost(std::string& host);
  void ApplyEdition(const std::string& host);
  void InitAppBean();
  void CheckVersion();
  void ApplyCurrent();
  void UpdateDeviceInfo();
  void SendDeviceReport(std::string url, int attempt);
  void OnAllVsBytes(const std::string& bytes, std::function<void()> call);
};

}  // namespace game
