// Account login: the token check of the chosen channel or the own account's name and password, posted to the
// login server; its answer goes to the script layer unread. The query carries the password (the login server
// reads it there), so neither the query nor the answer is ever written to a log.
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "platform/base/log.h"
#include "platform/http/http_request.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"
#include "sdk/sdk_escape.h"
#include "startup/path_util.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string QueryOf(const SdkForm& pairs) {
  std::string query;
  for (const auto& [key, value] : pairs) {
    if (!query.empty()) query += '&';
    query += key + "=" + SdkUrlEscape(value);
  }
  return query;
}

}  // namespace

std::optional<std::size_t> PluginsSdkMgr::ChosenChannel() const {
  for (std::size_t row : LoginPriority())
    if (switches_[row]) return row;
  return std::nullopt;
}

IPluginGameSDK* PluginsSdkMgr::ChosenPlugin(const char* operation) const {
  auto row = ChosenChannel();
  if (!row) return nullptr;
  auto* plugin = dynamic_cast<IPluginGameSDK*>(PluginAt(*row));
  if (!plugin)
    EDebug::LogError(std::string(operation) + ": the channel " + PluginRows()[*row].className +
                     " is switched on but not there");
  return plugin;
}

void PluginsSdkMgr::ReqSDKHttpLogin() {
  wf::AppLog::Instance().Info(std::string("ReqSDKHttpLogin========IsOpenEnglish:") + TrueFalse(IsOpenEnglish()));
  auto row = ChosenChannel();
  if (!row || std::string_view(PluginRows()[*row].key) == "pelko") return;
  if (auto* plugin = ChosenPlugin("ReqSDKHttpLogin")) StartRoutine(SendHttpLogin(plugin->ReqSDKHttpLogin()));
}

bool PluginsSdkMgr::IsLoginSuccess(bool isOpenUseLogin) {
  auto& log = wf::AppLog::Instance();
  log.Info(std::string("IsOpenVivo======IsLoginSuccess  :  ") + TrueFalse(IsOpen("vivo")));
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the channel table is fixed and holds "infox"
  log.Info(std::string("IsOpeninfox======infoxPlugin!=null?  :  ") + TrueFalse(PluginAt(*RowOfKey("infox"))));
  log.Info(std::string("IsOpenYiWanSuper======isOpenUseLogin  :  ") + TrueFalse(isOpenUseLogin));
  auto row = ChosenChannel();
  if (!row) return true;
  auto* plugin = ChosenPlugin("IsLoginSuccess");
  if (!plugin) return false;
  return plugin->IsLoginSuccess(PluginRows()[*row].alwaysOpenLogin || isOpenUseLogin);
}

void PluginsSdkMgr::OpenUserLogin() {
  if (auto* plugin = ChosenPlugin("OpenUserLogin")) plugin->OpenUserLogin();
}

bool PluginsSdkMgr::isAutoRelogin() const { return !IsOpenPelko(); }

SdkForm PluginsSdkMgr::OwnAccountForm(const std::string& password, const char* cmdID) const {
  std::uint32_t userType = VersionMgr::Instance().userType;
  return {{"username", username},
          {"password", password},
          {"cmdID", cmdID},
          {"checkID", DeviceID()},
          {"userType", userType != 0 ? std::to_string(userType) : "2"}};
}

void PluginsSdkMgr::ReqHttpLogin(const std::string& name, const std::string& password) {
  if (!name.empty()) username = name;
  StartRoutine(SendHttpLogin(OwnAccountForm(password, "6003")));
}

void PluginsSdkMgr::ReqHttpRegister(const std::string& name, const std::string& password) {
  username = name;
  StartRoutine(SendHttpLogin(OwnAccountForm(password, "6001")));
}

wf::Routine PluginsSdkMgr::SendHttpLogin(SdkForm parameters) {
  ZEventCenter::DispatchEvent(ZEvent(LOGIN_SERVER_CONNECTION));
  if (parameters.empty()) {
    // A channel that has nothing to check (the edition logs in without it) sends nothing.
    EDebug::Log("http登录失败！！！ no login form");
    ZEventCenter::DispatchEvent(ZEvent(SDKLOGINERROR));
    co_return;
  }
  std::string url = PathUtil::slots().LOGIN_URL + QueryOf(parameters);
  wf::HttpRequest request = wf::HttpRequest::PostForm(url, wf::HttpFields{{"", ""}});
  auto done = [request] { return request.isDone(); };
  co_await wf::Until(done);
  if (!request.error().empty()) {
    EDebug::Log("http登录失败！！！" + request.error());
    ZEventCenter::DispatchEvent(ZEvent(SDKLOGINERROR));
    co_return;
  }
  // The answer holds the session the script layer needs: it is handed on, its length alone is logged.
  EDebug::Log("http登录成功！！！ (" + std::to_string(request.body().size()) + " bytes)");
  ZEventCenter::DispatchEvent(ZEvent(SDKLOGINSUCCESS, wf::Value(request.body())));
}

}  // namespace game
