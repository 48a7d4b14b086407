// The version configuration, the update check, repair and the packaged-file copy as scripts reach them. The
// singletons are static types whose fields read and write through get_/set_ pairs; an all-versions entry crosses
// as its JSON text.
#include <nlohmann/json.hpp>

#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "platform/base/json.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "startup/ab_check_update.h"
#include "startup/unzip_ab_asset.h"
#include "startup/version_mgr.h"

namespace game::bindings {

namespace {

// Puts three startup singletons within reach of scripts through free functions that mostly forward
// one call or one field. The empty structs carry no data: they only give TypeBuilder a distinct
// C++ type for each static script type, while the functions reach the real objects through V(),
// C() and U(). Values are flattened on the way out, so optional text becomes a plain string and a
// version entry becomes JSON text. Entries go in by name: the wrappers that need one look it up in
// VersionMgr first, and UpdateVersion then hands it to ABCheckUpdate. RegisterStartupUpdate ties
// the functions to their script names.
struct VersionMgrApi {};
struct ABCheckUpdateApi {};
struct UnzipABAssetApi {};

VersionMgr& V() { return VersionMgr::Instance(); }
ABCheckUpdate& C() { return ABCheckUpdate::Instance(); }
UnzipABAsset& U() { return UnzipABAsset::Instance(); }

// An absent text and an empty one both reach the script as "", so the getters built on this cannot
// tell them apart. EntryJson keeps the difference by writing null.
std::string Opt(const std::optional<std::string>& text) { return text.value_or(""); }

// An empty entry gives an empty string, not "null" or "{}", so a script has to test for it before
// parsing. For a filled entry every key is present, whether or not its value is set.
std::string EntryJson(const VersionMgr::Entry& e) {
  if (!e) return {};
  wf::Json o = wf::Json::object();
  auto text = [&](const char* key, const std::optional<std::string>& v) {
    // Both branches are spelled as Json because a bare nullptr next to a string would be converted
    // to std::string instead of becoming a JSON null.
    o[key] = v ? wf::Json(*v) : wf::Json(nullptr);
  };
  text("name", e->name);
  text("pkgvs", e->pkgvs);
  o["pkgsize"] = e->pkgsize;
  text("pkgmd5", e->pkgmd5);
  text("jsonmd5", e->jsonmd5);
  text("pkgurl", e->pkgurl);
  text("assetsvs", e->assetsvs);
  text("assetsurl", e->assetsurl);
  text("servervs", e->servervs);
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked on the same line
  o["serverurl"] = e->serverurl ? wf::Json(*e->serverurl) : wf::Json(nullptr);
  text("bulletinurl", e->bulletinurl);
  text("appkey", e->appkey);
  text("trackappkey", e->trackappkey);
  text("trackingIOappkey", e->trackingIOappkey);
  text("kochavaKey", e->kochavaKey);
  text("kochavaGUID", e->kochavaGUID);
  text("appsFlyeGUID", e->appsFlyeGUID);
  // The key repeats the field's own spelling, which differs from get_adjustGUID on the manager.
  // Scripts look values up by these exact keys, so a renamed field must not change the key.
  text("adjsutGUID", e->adjsutGUID);
  o["usertype"] = e->usertype;
  o["hide2000"] = e->hide2000;
  text("sdkinfo", e->sdkinfo);
  text("paycburl", e->paycburl);
  text("orderurl", e->orderurl);
  text("pidurl", e->pidurl);
  o["hideGuide"] = e->hideGuide;
  o["sdk"] = e->sdk;
  text("vscfg", e->vscfg);
  text("deviceurl", e->deviceurl);
  o["isNoUpdate"] = e->isNoUpdate;
  text("noRestartAssetsvs", e->noRestartAssetsvs);
  // Worked out by a call while the text is built, where the other keys copy stored fields. The
  // script holds a snapshot that does not follow later changes.
  o["isFirst"] = e->isFirst();
  return wf::DumpCompact(o);
}

// VersionMgr
bool GetEnabled() { return VersionMgr::enabled(); }
// Writes through the reference that the static enabled() returns, without going through
// Instance().
void SetEnabled(bool on) { VersionMgr::enabled() = on; }
bool IsSdkLogin() { return V().isSdkLogin; }
bool IsWaiwang() { return V().isWaiwang; }
bool IsHide2000() { return V().isHide2000; }
std::string LoadingbgName() { return V().loadingbgName; }
bool IsReview() { return V().isReview; }
bool IsHideGuide() { return V().isHideGuide; }
// The tag does not cross as an object; its two numbers are read by separate calls.
std::int32_t TagType() { return V().vsTag.type; }
std::int32_t TagUserType() { return V().vsTag.userType; }
// Text getters return copies, so a script changes the stored path only through the setter.
std::string PkgSavePath() { return V().pkgSavePath; }
void SetPkgSavePath(std::string p) { V().pkgSavePath = std::move(p); }
std::string RzText() { return V().rzText; }
void SetRzText(std::string t) { V().rzText = std::move(t); }
std::string AppId() { return V().app_id; }
std::string CchId() { return V().cch_id; }
std::string MdId() { return V().md_id; }
std::string ReyunAppId() { return Opt(V().reyun_app_id); }
std::string ReyunTrackAppId() { return Opt(V().reyun_track_app_id); }
std::string ReyunTrackingIOAppId() { return Opt(V().reyun_trackingIO_app_id); }
// The manager's own unsigned userType, which is a separate field from the signed one inside vsTag
// that TagUserType reads.
std::uint32_t UserType() { return V().userType; }
void SetUserType(std::uint32_t t) { V().userType = t; }
std::string KochavaKey() { return Opt(V().kochavaKey); }
std::string KochavaGUID() { return Opt(V().kochavaGUID); }
std::string AppsFlyeGUID() { return Opt(V().appsFlyeGUID); }
std::string AdjustGUID() { return Opt(V().adjustGUID); }
std::string Pidurl() { return Opt(V().pidurl); }
bool IsSame() { return V().isSame; }
void SetIsSame(bool same) { V().isSame = same; }
// The text is built anew at each read. Editing the parsed result in a script does not touch the
// manager's entry.
std::string CurrentVS() { return EntryJson(V().currentVS); }
std::string GetvsInfoByName(std::string name) { return EntryJson(V().GetvsInfoByName(name)); }
// Each entry is turned into text and parsed back so that the array holds nested objects; pushing
// the text itself would give an array of quoted strings. Entries a and b come out as
// [{...},{...}], and an empty list as [].
std::string VsArr() {
  wf::Json all = wf::Json::array();
  for (const auto& e : V().vsArr) all.push_back(wf::ParseJson(EntryJson(e)));
  return wf::DumpCompact(all);
}
void Init(std::string text) { V().Init(text); }
std::int32_t CheckCurVersionDiffI() { return V().checkCurVersionDiff_I(); }
std::string CheckCurVersionDiff(std::int32_t index, std::string name, std::string str) {
  return V().checkCurVersionDiff(index, name, str);
}
// Passing nothing is allowed and gives an empty delegate. The lambda captures the delegate by
// value, so it stays valid if the load finishes after this function has returned.
void LoadAllVSCfg(std::int32_t type, wf::Value call) {
  auto callback = call.IsNone() ? wf::Delegate<void()>() : wf::ToDelegate<void()>(call);
  V().LoadAllVSCfg(type, [callback] { callback(); });
}
// Bytes are 64-bit, which boxed values do not carry: the count crosses as its decimal text.
std::string NeedDownloadSizeOf(std::string name) {
  // An unknown name gives "0", the same text as an entry with nothing left to download. A count
  // such as 5000000000 does not fit 32 bits but crosses whole as "5000000000".
  auto e = V().GetvsInfoByName(name);
  return std::to_string(e ? V().NeedDownloadSize(*e) : 0);
}

// ABCheckUpdate
void Start() { C().Start(); }
void StartDown() { C().StartDown(); }
void StartCsDown() { C().StartCsDown(); }
// False means that no entry has this name and nothing was started. True says only that the entry
// was handed over, not that the update has finished or succeeded.
bool UpdateVersion(std::string name) {
  auto e = V().GetvsInfoByName(name);
  if (!e) return false;
  C().UpdateVersion(*e);
  return true;
}
void RequestCheckUpdate() { C().RequestCheckUpdate(); }
float PkgProgress() { return C().PkgProgress(); }
std::string DownloadUrl() { return C().DOWNLOAD_URL; }
void SetDownloadUrl(std::string url) { C().DOWNLOAD_URL = std::move(url); }
// RepairAsset has the signature of an event handler, so a matching event is built on the stack for
// it. It goes straight to the method and is not dispatched on a bus here.
void RepairAsset() {
  ZEvent e(ABCheckUpdate::REPAIR_ASSET);
  C().RepairAsset(e);
}
// Returns nothing in spite of its name, so a script gets no answer from the call itself.
void IsOpenRepairAsset() {
  ZEvent e(ABCheckUpdate::IF_OPEN_REPAIR_ASSET);
  C().IsOpenRepairAsset(e);
}
bool IsDownSuccess() { return ABCheckUpdate::IsDownSuccess(); }
float WriteProgress() { return ABCheckUpdate::WriteProgress(); }
float Progress() { return ABCheckUpdate::Progress(); }
std::string ProgressMsg() { return ABCheckUpdate::ProgressMsg(); }
bool IsPkged() { return C().isPkged; }
bool IsVerifyed() { return C().isVerifyed; }
float VerifyProgress() { return C().VerifyProgress; }
bool IsStartDown() { return C().isStartDown; }
std::string Version() { return C().Version(); }
// Registered with a get_ prefix, so scripts see a property called GetUpdateTargetVS and not a
// method.
std::string GetUpdateTargetVS() { return C().GetUpdateTargetVS(); }
std::string ClientVer() { return C().clientVer; }
void SetClientVer(std::string v) { C().clientVer = std::move(v); }
std::string ServerVer() { return C().serverVer; }
void SetServerVer(std::string v) { C().serverVer = std::move(v); }
bool IsloadServer() { return C().isloadServer; }
void SetIsloadServer(bool v) { C().isloadServer = v; }
// The bytes arrive as boxed numbers and each is narrowed to one char, which keeps the low 8 bits:
// 200 becomes the byte 0xC8, while 256 would become 0. Zero bytes survive, since std::string
// carries its length.
std::string BytesToString(wf::ValueArray bytes) {
  std::string raw;
  for (const auto& b : bytes) raw += static_cast<char>(b.ToInt());
  return ABCheckUpdate::BytesToString(raw);
}

// UnzipABAsset
void UnzipStart() { U().Start(); }
float UnzipProgress() { return U().Progress(); }
void UnzipZUpdate() { U().ZUpdate(); }
bool IsPause() { return U().isPause; }
void SetIsPause(bool v) { U().isPause = v; }
bool IsChecked() { return U().isChecked; }
void SetIsChecked(bool v) { U().isChecked = v; }
bool IsUnZipFinish() { return U().IsUnZipFinish; }
void SetIsUnZipFinish(bool v) { U().IsUnZipFinish = v; }

}  // namespace

// The quoted names are what scripts bind to; the C++ names may differ, as NeedDownloadSizeOf does
// from NeedDownloadSize. A field with a get_ entry and no set_ entry is read-only for scripts, so
// adding a setter function has no effect until it is listed here.
void RegisterStartupUpdate() {
  wf::TypeBuilder<VersionMgrApi>("VersionMgr", wf::TypeKind::Static)
      .Method<&GetEnabled>("get_enabled")
      .Method<&SetEnabled>("set_enabled")
      .Method<&IsSdkLogin>("get_isSdkLogin")
      .Method<&IsWaiwang>("get_isWaiwang")
      .Method<&IsHide2000>("get_isHide2000")
      .Method<&LoadingbgName>("get_loadingbgName")
      .Method<&IsReview>("get_isReview")
      .Method<&IsHideGuide>("get_isHideGuide")
      .Method<&TagType>("get_vsTagType")
      .Method<&TagUserType>("get_vsTagUserType")
      .Method<&PkgSavePath>("get_pkgSavePath")
      .Method<&SetPkgSavePath>("set_pkgSavePath")
      .Method<&RzText>("get_rzText")
      .Method<&SetRzText>("set_rzText")
      .Method<&AppId>("get_app_id")
      .Method<&CchId>("get_cch_id")
      .Method<&MdId>("get_md_id")
      .Method<&ReyunAppId>("get_reyun_app_id")
      .Method<&ReyunTrackAppId>("get_reyun_track_app_id")
      .Method<&ReyunTrackingIOAppId>("get_reyun_trackingIO_app_id")
      .Method<&UserType>("get_userType")
      .Method<&SetUserType>("set_userType")
      .Method<&KochavaKey>("get_kochavaKey")
      .Method<&KochavaGUID>("get_kochavaGUID")
      .Method<&AppsFlyeGUID>("get_appsFlyeGUID")
      .Method<&AdjustGUID>("get_adjustGUID")
      .Method<&Pidurl>("get_pidurl")
      .Method<&IsSame>("get_isSame")
      .Method<&SetIsSame>("set_isSame")
      .Method<&CurrentVS>("get_currentVS")
      .Method<&VsArr>("get_vsArr")
      .Method<&GetvsInfoByName>("GetvsInfoByName")
      .Method<&Init>("Init")
      .Method<&LoadAllVSCfg>("LoadAllVSCfg")
      .Method<&NeedDownloadSizeOf>("NeedDownloadSize")
      .Method<&CheckCurVersionDiffI>("checkCurVersionDiff_I")
      .Method<&CheckCurVersionDiff>("checkCurVersionDiff");
  wf::TypeBuilder<ABCheckUpdateApi>("ABCheckUpdate", wf::TypeKind::Static)
      .Method<&Start>("Start")
      .Method<&StartDown>("StartDown")
      .Method<&StartCsDown>("StartCsDown")
      .Method<&UpdateVersion>("UpdateVersion")
      .Method<&RequestCheckUpdate>("RequestCheckUpdate")
      .Method<&RepairAsset>("RepairAsset")
      .Method<&IsOpenRepairAsset>("IsOpenRepairAsset")
      .Method<&PkgProgress>("get_PkgProgress")
      .Method<&DownloadUrl>("get_DOWNLOAD_URL")
      .Method<&SetDownloadUrl>("set_DOWNLOAD_URL")
      .Method<&IsDownSuccess>("get_IsDownSuccess")
      .Method<&WriteProgress>("get_WriteProgress")
      .Method<&Progress>("get_Progress")
      .Method<&ProgressMsg>("get_ProgressMsg")
      .Method<&IsPkged>("get_isPkged")
      .Method<&IsVerifyed>("get_isVerifyed")
      .Method<&VerifyProgress>("get_VerifyProgress")
      .Method<&IsStartDown>("get_isStartDown")
      .Method<&Version>("get_Version")
      .Method<&GetUpdateTargetVS>("get_GetUpdateTargetVS")
      .Method<&ClientVer>("get_clientVer")
      .Method<&SetClientVer>("set_clientVer")
      .Method<&ServerVer>("get_serverVer")
      .Method<&SetServerVer>("set_serverVer")
      .Method<&IsloadServer>("get_isloadServer")
      .Method<&SetIsloadServer>("set_isloadServer")
      .Method<&BytesToString>("BytesToString");
  wf::TypeBuilder<UnzipABAssetApi>("UnzipABAsset", wf::TypeKind::Static)
      .Method<&UnzipStart>("Start")
      .Method<&UnzipProgress>("get_Progress")
      .Method<&UnzipZUpdate>("ZUpdate")
      .Method<&IsPause>("get_isPause")
      .Method<&SetIsPause>("set_isPause")
      .Method<&IsChecked>("get_isChecked")
      .Method<&SetIsChecked>("set_isChecked")
      .Method<&IsUnZipFinish>("get_IsUnZipFinish")
      .Method<&SetIsUnZipFinish>("set_IsUnZipFinish");
}

}  // namespace game::bindings
