// The edition layer of the version configuration: the content host, the edition row of the settings and the
// channel SDK's app ids.
#include "startup/version_mgr.h"

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/show_error.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/path_util.h"

namespace game {

namespace {

// Kept apart from VersionMgr, so its constructor and other code can reach these values without
// going through Instance().
struct VersionStatics {
  bool enabled = true;
  std::optional<VersionTag> tag;
};

// A value of another type counts as absent, so a number where text belongs leaves the setting's
// default in force.
std::optional<std::string> RowText(const wf::Json& row, const char* key) {
  const wf::Json* v = wf::Find(row, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// Has three outcomes; an empty result equals neither true nor false, which the comparisons in
// ApplyEdition rely on.
std::optional<bool> RowBool(const wf::Json& row, const char* key) {
  const wf::Json* v = wf::Find(row, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

// The first row with the code wins, and the code must be a JSON integer: "15" as text does not
// match 15. Null when no row fits.
const wf::Json* EditionRow(std::int32_t code) {
  for (const wf::Json* row : wf::Settings::Instance().Rows("editions")) {
    const wf::Json* c = wf::Find(*row, "code");
    if (c && c->is_number_integer() && c->get<std::int64_t>() == code) return row;
  }
  return nullptr;
}

// Never returns an empty list, which ChooseContentHost needs before it calls back().
std::vector<std::string> ContentHosts() {
  std::vector<std::string> hosts;
  if (const wf::Json* list = wf::Settings::Instance().Find("content.hosts"); list && list->is_array())
    for (const auto& h : *list)
      if (h.is_string()) hosts.push_back(h.get<std::string>());
  if (hosts.empty()) hosts.emplace_back("127.0.0.1");
  return hosts;
}

}  // namespace

bool& VersionMgr::enabled() { return wf::Lazy<VersionStatics>().enabled; }

// The tag is kept once it has been read; without a "vs_tag" object the settings are searched again
// on the next call. The reference lets a caller set the tag directly.
std::optional<VersionTag>& VersionMgr::BuiltInTag() {
  auto& statics = wf::Lazy<VersionStatics>();
  if (!statics.tag) {
    if (const wf::Json* t = wf::Settings::Instance().Find("vs_tag"); t && t->is_object()) {
      VersionTag tag;
      if (const wf::Json* v = wf::Find(*t, "type")) tag.type = wf::JsonToInt32(*v);
      if (const wf::Json* v = wf::Find(*t, "userType")) tag.userType = wf::JsonToInt32(*v);
      statics.tag = tag;
    }
  }
  return statics.tag;
}

VersionMgr& VersionMgr::Instance() { return wf::Lazy<VersionMgr>(); }

// The order matters: the host and the tag must be known before ApplyEdition, and the general
// defaults must be set before the edition row overrides them. Host lookups happen here, so the
// first Instance() call can take as long as they do.
VersionMgr::VersionMgr() {
  enabled();
  pkgSavePath = EString::EFormat("{0}/apk/", wf::Device::Instance().persistentDataPath());
  rzText.clear();
  reyun_track_app_id = "-1";
  reyun_trackingIO_app_id = "-1";
  std::string host;
  ChooseContentHost(host);
  loadingbgName = "bgs1.prefab";
  if (auto tag = BuiltInTag())
    vsTag = *tag;
  else
    vsTag = VersionTag{0, 0};
  ShowError::set_isShow(false);
  isSdkLogin = true;
  PluginsSdkMgr::Instance().isHideOldSever = false;
  const bool editor = wf::Device::Instance().isEditor();
  // The editor ignores the tag's user type. Its SDK login starts switched off, though an edition
  // row with "sdkLogin" can still turn it on.
  if (editor) {
    userType = 2;
    isSdkLogin = false;
    ShowError::set_isShow(true);
  } else {
    userType = static_cast<std::uint32_t>(vsTag.userType);
  }
  isHide2000 = false;
  // Returning here also skips InitAppBean and leaves IsLoginClick as it was.
  if (!EditionRow(vsTag.type)) return;  // an unknown edition keeps the default all-versions address
  ApplyEdition(host);
  // Copied after ApplyEdition, which may have changed isSdkLogin.
  PluginsSdkMgr::Instance().IsLoginClick = isSdkLogin;
  InitAppBean();
}

void VersionMgr::ChooseContentHost(std::string& host) {
  float started = wf::Clock::Instance().realtimeSinceStartup();
  auto hosts = ContentHosts();
  // The last host is the fallback when none proves usable, so host is set in any case.
  host = hosts.back();
  for (const std::string& candidate : hosts) {
    try {
      auto addresses = wf::System::Instance().LookupHost(candidate);
      bool usable = false;
      for (const auto& a : addresses) usable = usable || a != "1.1.1.1";  // only 1.1.1.1 means blocked
      if (usable) {
        host = candidate;
        break;
      }
    } catch (const std::exception& ex) {
      EDebug::Log(ex.what());
    }
  }
  float took = wf::Clock::Instance().realtimeSinceStartup() - started;
  EDebug::Log(EString::EFormat("content host {0} chosen in {1} s", host, took));
}

// Needs an edition row for vsTag.type, as the pointer is used unchecked; the constructor tests for
// it first.
void VersionMgr::ApplyEdition(const std::string& host) {
  const wf::Json& row = *EditionRow(vsTag.type);
  const bool editor = wf::Device::Instance().isEditor();
  bool setsUrl = true;
  // True only for an explicit false; a row without "enabled" leaves the flag alone.
  if (RowBool(row, "enabled") == false) enabled() = false;
  if (editor && RowBool(row, "disabledInEditor") == true) {
    enabled() = false;
    setsUrl = false;
  }
  if (setsUrl) {
    // A full "url" wins over "path". The path is joined straight to the host, so it has to bring
    // its own leading slash. With neither, the address stays as it was.
    if (auto url = RowText(row, "url"))
      PathUtil::slots().ALLVS_URL = *url;
    else if (auto path = RowText(row, "path"))
      PathUtil::slots().ALLVS_URL = "http://" + host + *path;
  }
  if (auto notice = RowText(row, "notice")) rzText = *notice;
  if (auto key = RowText(row, "reyunKey")) reyun_app_id = *key;
  if (auto bg = RowText(row, "loadingBg")) loadingbgName = *bg;
  if (auto login = RowBool(row, "sdkLogin")) isSdkLogin = *login;
  // This and the next setting can only switch on; false in the row changes nothing.
  if (RowBool(row, "hideOldServer") == true) PluginsSdkMgr::Instance().isHideOldSever = true;
  if (RowBool(row, "showError") == true) ShowError::set_isShow(true);
}

// Reads the app ids from the channel SDK through Java. Without that SDK only the default md_id is
// set; with it, a null object from Java throws out of the constructor.
void VersionMgr::InitAppBean() {
  md_id = "10001";
  if (!PluginsSdkMgr::Instance().IsOpenVizi()) return;
  wf::JavaBridge& java = wf::Java();
  wf::JavaRef activity = java.CurrentActivity();
  std::string mainClass = wf::Settings::Instance().TextOr("sdk.vizi.mainClass", "");
  wf::JavaRef sdk = wf::JavaBridge::AsJava(java.CallStatic(mainClass, "getInstance", {}, wf::JavaType::Object));
  if (!sdk) throw wf::JavaError("java.lang.NullPointerException", mainClass + ".getInstance gave null");
  wf::Value arg(std::static_pointer_cast<wf::Object>(activity));
  wf::JavaRef config = wf::JavaBridge::AsJava(
      java.Call(*sdk, "getAppConfig", std::span<const wf::Value>(&arg, 1), wf::JavaType::Object));
  if (!config) throw wf::JavaError("java.lang.NullPointerException", "getAppConfig gave null");
  app_id = java.Call(*config, "getApp_id", {}, wf::JavaType::Text).ToText();
  cch_id = java.Call(*config, "getCch_id", {}, wf::JavaType::Text).ToText();
  md_id = java.Call(*config, "getMd_id", {}, wf::JavaType::Text).ToText();
  // Released only after the three texts have been copied out of it.
  config->Release();
  sdk->Release();
  wf::AppLog::Instance().Info(EString::EFormat("app_id:{0} cch_id:{1} md_id:{2}", app_id, cch_id, md_id));
}

// Swaps str for an edition's own text, and returns it unchanged for types other than 1 and 15 and
// indexes other than 0 and 2. For type 15, index 2 and name "x", the first row with code 15, index
// 2 and that name supplies its "replacement".
std::string VersionMgr::checkCurVersionDiff(std::int32_t index, const std::string& name, const std::string& str) const {
  if (vsTag.type != 15 && vsTag.type != 1) return str;
  if (index != 0 && index != 2) return str;
  for (const wf::Json* row : wf::Settings::Instance().Rows("versionDiff")) {
    const wf::Json* code = wf::Find(*row, "code");
    const wf::Json* at = wf::Find(*row, "index");
    if (!code || !at || !code->is_number_integer() || !at->is_number_integer()) continue;
    if (code->get<std::int64_t>() != vsTag.type || at->get<std::int64_t>() != index) continue;
    // A matching row without "replacement" ends the search too and gives str back.
    if (RowText(*row, "name") == name) return RowText(*row, "replacement").value_or(str);
  }
  return str;
}

}  // namespace game
