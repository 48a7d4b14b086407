// The all-versions layer of the version configuration: fetching and choosing the entry, applying it, the
// once-per-installation device report and the size left of a newer app package.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/random.h"
#include "platform/base/system.h"
#include "platform/base/text.h"
#include "sdk/plugin_reyun.h"
#include "sdk/sdkwww.h"
#include "startup/ab_check_update.h"
#include "startup/asset_down_mgr.h"
#include "startup/path_util.h"
#include "startup/version_mgr.h"

namespace game {

namespace {

// Counts the first send too, so a report goes out at most three times in one start.
constexpr int kReportAttempts = 3;

// Letters, digits and "-_.~" pass through; any other byte becomes "%" and its two hex digits, high
// half first. A space (0x20) gives "%20". A multi-byte character is written byte by byte, which is
// why the loop reads unsigned chars: a negative value would index outside the digit table.
std::string PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

// The type argument is ignored, so the retry in OnAllVsBytes can pass 0. The address is read from
// the slot on each call, and a retry uses whatever the slot then holds.
void VersionMgr::LoadAllVSCfg(std::int32_t, std::function<void()> call) {
  AssetDownMgr::Instance().AddUpdateData(
      PathUtil::slots().ALLVS_URL,
      [this, call](const std::optional<std::string>&, const std::string& ab) { OnAllVsBytes(ab, call); });
}

void VersionMgr::OnAllVsBytes(const std::string& bytes, std::function<void()> call) {
  // Only parsing and choosing are guarded. An exception from applying the entry or from the next
  // start-up stage is not taken for a bad file and does not lead to another fetch. On failure
  // `call` is handed to the retry and does not run here.
  try {
    Init(ABCheckUpdate::BytesToString(bytes));
    CheckVersion();
  } catch (const std::exception& ex) {
    EDebug::LogError(std::string("all-versions file unreadable: ") + ex.what());
    ABCheckUpdate::Instance().RetryStage([this, call] { LoadAllVSCfg(0, call); });
    return;
  }
  // currentVS is chosen even when this is off; only its effects are held back.
  if (enabled()) {
    ApplyCurrent();
    UpdateDeviceInfo();
  }
  if (call) call();
}

void VersionMgr::Init(const std::string& allVsStr) {
  wf::Json all = wf::ParseJson(allVsStr);
  if (!all.is_array()) throw wf::FormatError("the all-versions file is not a JSON array");
  // Entries are read into a local list first, so one that throws leaves vsArr and vsDic as they
  // were.
  std::vector<Entry> read;
  for (const auto& node : all) read.push_back(VersionInfo::FromNode(node));
  vsArr = read;
  // The map is created once and then only added to. Of two entries with the same name the later
  // one wins, and names from an earlier Init stay unless they are overwritten.
  if (!vsDic) vsDic = std::make_shared<std::map<std::string, Entry>>();
  for (const Entry& e : read) {
    const auto& name = e->name;
    if (!name) {
      EDebug::LogWarning("an all-versions entry without a name is skipped");
      continue;
    }
    (*vsDic)[*name] = e;
  }
}

VersionMgr::Entry VersionMgr::GetvsInfoByName(const std::string& name) const {
  if (!vsDic) return nullptr;
  auto it = vsDic->find(name);
  return it == vsDic->end() ? nullptr : it->second;
}

// Picks currentVS in a fixed order: the update target if one is set, "review" when its pkgvs
// equals the app version, an entry named after the app version, then "first" or "normal". With app
// 1.2.0, a "review" entry for 1.2.0 wins over an entry named "1.2.0".
void VersionMgr::CheckVersion() {
  auto& check = ABCheckUpdate::Instance();
  if (std::string target = check.GetUpdateTargetVS(); !target.empty()) {
    currentVS = GetvsInfoByName(target);
    // A target that is set but not listed is an error and does not fall back to the choices below.
    // With a target found, isSame is not touched.
    if (!currentVS) throw wf::Error("the all-versions file has no entry \"" + target + "\"");
    return;
  }
  const std::string app = wf::System::Instance().appVersion();
  std::string key;
  if (auto review = GetvsInfoByName("review"); review && review->pkgvs == app) {
    key = "review";
  } else if (GetvsInfoByName(app)) {
    key = app;
  } else {
    auto normal = GetvsInfoByName("normal");
    if (!normal) throw wf::Error("the all-versions file has no entry \"normal\"");
    // "first" serves only a client whose content is ahead of "normal", for example clientVer 1.0.5
    // against assetsvs 1.0.4. If the comparison throws, newer stays false and start-up goes on
    // with "normal".
    bool newer = false;
    try {
      newer = EString::ECompareOrdinal(check.clientVer, TextOf(normal->assetsvs), ".") > 0;
    } catch (const std::exception& ex) {
      EDebug::LogWarning("the content versions do not compare, \"normal\" serves: " + std::string(ex.what()));
    }
    key = newer && GetvsInfoByName("first") ? "first" : "normal";  // without "first", "normal" serves
  }
  // Each key set above was looked up beforehand, so currentVS is not null here, and ApplyCurrent
  // relies on that. isSame is exact text equality, so a null assetsvs gives false.
  currentVS = GetvsInfoByName(key);
  isSame = currentVS->assetsvs == check.clientVer;
}

void VersionMgr::ApplyCurrent() {
  const VersionInfo& vs = *currentVS;
  auto& slots = PathUtil::slots();
  slots.SERVER_URL = TextOf(vs.assetsurl);
  slots.PATH_BULLETIN = TextOf(vs.bulletinurl);
  if (vs.serverurl && !vs.serverurl->empty()) {
    auto count = static_cast<std::int32_t>(vs.serverurl->size());
    slots.LOGIN_URL = (*vs.serverurl)[static_cast<std::size_t>(wf::Random::Instance().Range(0, count))];
  } else {
    EDebug::LogWarning("the chosen entry lists no login server; the login address stays");
  }
  reyun_app_id = vs.appkey;
  reyun_track_app_id = vs.trackappkey;
  reyun_trackingIO_app_id = vs.trackingIOappkey;
  // 0 means the entry sets no user type, and the earlier value stays.
  if (vs.usertype != 0) userType = vs.usertype;
  isHide2000 = vs.hide2000 > 0;
  isReview = vs.name == "review";
  isHideGuide = vs.hideGuide > 0;
  pidurl = vs.pidurl;
  kochavaKey = vs.kochavaKey;
  kochavaGUID = vs.kochavaGUID;
  appsFlyeGUID = vs.appsFlyeGUID;
  adjustGUID = vs.adjsutGUID;
}

// Sends the report at most once per installation, with an empty marker file as the memory of it. A
// review entry or one without a deviceurl returns before the marker is made, so a later start with
// another entry can still report.
void VersionMgr::UpdateDeviceInfo() {
  if (isReview || TextOf(currentVS->deviceurl).empty()) return;
  std::string marker = PathUtil::ContentFile(PathUtil::PATH_DEVICE_INFO);
  if (wf::FileExists(marker)) return;
  wf::CreateDirectories(PathUtil::slots().persistentDataPath);
  // The marker is written before the request, so a second call while the answer is pending sends
  // nothing. SendDeviceReport takes it away again if all attempts fail.
  wf::WriteFileAtomic(marker, "");
  // The user type is only the fallback id. The first sdkinfo part holding the prefix replaces it:
  // "a|korvidAddRyType_7|b" gives "7".
  std::string id = std::to_string(currentVS->usertype);
  for (const std::string& part : wf::SplitKeepEmpty(TextOf(currentVS->sdkinfo), "|")) {
    if (part.find("korvidAddRyType_") == std::string::npos) continue;
    id = EString::EReplace(part, "korvidAddRyType_", "");
    break;
  }
  // Without a device id the report still goes out, with an empty idfa.
  std::string deviceId;
  try {
    deviceId = PluginReYun::GetDeviceId();
  } catch (const std::exception& ex) {
    EDebug::LogWarning(std::string("no analytics device id: ") + ex.what());
  }
  std::string query =
      EString::EFormat("?cmdID=5009&hotCloudID={0}&idfa={1}", PercentEncode(id), PercentEncode(deviceId));
  SendDeviceReport(TextOf(currentVS->deviceurl) + query, 1);
}

// Each failure sends the same address again from inside the callback, with attempt counted up from
// 1. Failures 1 and 2 resend; failure 3 removes the marker.
void VersionMgr::SendDeviceReport(std::string url, int attempt) {
  Sdkwww::Request(url, wf::HttpFields{{"", ""}}, [this, url, attempt](bool ok, const std::string& text) {
    if (ok) return;
    EDebug::Log(EString::EFormat("RequestError url:{0} msg:{1}", url, text));
    if (attempt < kReportAttempts) return SendDeviceReport(url, attempt + 1);
    wf::RemoveFile(PathUtil::ContentFile(PathUtil::PATH_DEVICE_INFO));  // the next start tries again
  });
}

// Returns the bytes still to fetch and clears the folder of other packages on the way. With a
// pkgsize of 100 and 40 bytes already on disk the result is 60.
std::int64_t VersionMgr::NeedDownloadSize(const VersionInfo& vsInfo) {
  namespace fs = std::filesystem;
  wf::CreateDirectories(pkgSavePath);
  // The name is appended directly, so pkgSavePath must end in a slash. A null md5 leaves the bare
  // folder path, which equals no item, and the loop then empties the folder.
  const std::string keep = pkgSavePath + TextOf(vsInfo.pkgmd5);
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(pkgSavePath, ec)) {
    std::string path = item.path().string();
    // Paths may come back with backslashes on Windows; unless they are turned round, the file to
    // keep would not match and would be deleted.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path != keep) fs::remove_all(item.path(), ec);
  }
  if (!PathUtil::IsPackageName(TextOf(vsInfo.pkgmd5)) || !wf::FileExists(keep)) return vsInfo.pkgsize;
  return vsInfo.pkgsize - static_cast<std::int64_t>(fs::file_size(keep, ec));
}

}  // namespace game
