/*
 * Runs channels whose host answers a login with one text cut at ";". The shape_ record supplies
 * the Java method names and the field positions, so the same flow serves different layouts.
 * TakeLogin checks and stores the fields, then has the manager log in. RoleEnterGame caches the
 * role, which the pay call later sends along.
 */
#include "sdk/channels/direct/login_manager.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/system.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {

void LoginManagerWrapper::Init() {
  // Both handlers are virtual, so a derived class's UserPay is reached through this binding.
  Listen<&LoginManagerWrapper::RoleEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&LoginManagerWrapper::UserPay>(PluginsSdkMgr::USERPAY, this);
}

void LoginManagerWrapper::OpenLogin() {
  EDebug::Log(std::string(shape_.openLogin) + " " + std::to_string(RealTime()));
  CallJava(shape_.openLogin);
}

void LoginManagerWrapper::RoleEnterGame(ZEvent& ev) {
  auto slots = Slots(ev, 5);
  if (!slots) return;
  roleId = (*slots)[0];
  roleName = (*slots)[1];
  roleLevel = (*slots)[2];
  serverId = (*slots)[3];
  serverName = (*slots)[4];
  // A channel without an enterGame method still has its role cached for later payments.
  if (shape_.enterGame) CallJava(shape_.enterGame, CachedRole());
}

void LoginManagerWrapper::TakeLogin(const std::string& message) {
  auto fields = Parts(message, ";");
  if (fields.size() < shape_.fieldsNeeded) {
    EDebug::LogError("SDK login message with too few parts, ignored");
    return;
  }
  // tokenField counts from 1: with 2, "a;b;c" yields "b". It must lie between 1 and fieldsNeeded,
  // the length checked above.
  if (guard_.IsRepeat(fields[shape_.tokenField - 1], tokenId)) {
    EDebug::Log("登录回调return");
    return;
  }
  // Stored before the manager is asked to log in, so a form built during that call finds the new
  // values.
  Store(fields);
  guard_.Accept();
  EDebug::Log("SDK 登录成功 " + std::to_string(RealTime()));
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void LoginManagerWrapper::Clear() {
  for (std::string* field : {&roleId, &roleName, &roleLevel, &serverId, &serverName, &tokenId}) field->clear();
  guard_.Clear();
}

void LoginManagerWrapper::ExitWithQuit(bool reopen) {
  EDebug::Log("SDK 退出游戏成功 " + std::to_string(RealTime()));
  // Clearing the token and the guard lets the next login bring the same token without being taken
  // for a repeat.
  Clear();
  if (reopen)
    KRN::Logout([this] { OpenLogin(); });
  else
    KRN::Logout();
  wf::System::Instance().Quit();
}

void LoginManagerWrapper::LogoutToLogin() {
  EDebug::Log("SDK 用户退出成功 " + std::to_string(RealTime()));
  // Unlike ExitWithQuit, this leaves the cached role, token and guard as they are.
  KRN::Logout([this] { OpenLogin(); });
}

std::vector<wf::Value> LoginManagerWrapper::CachedRole() const {
  return {wf::Value(roleId), wf::Value(roleName), wf::Value(roleLevel), wf::Value(serverId), wf::Value(serverName)};
}

std::string LoginManagerWrapper::PayCallbackUrl() {
  const auto& current = VersionMgr::Instance().currentVS;
  return current ? TextOf(current->paycburl) : std::string();
}

std::string LoginManagerWrapper::OrderUrl() {
  const auto& current = VersionMgr::Instance().currentVS;
  return current ? TextOf(current->orderurl) : std::string();
}

void FenPayLoginManager::UserPay(ZEvent& ev) {
  auto slots = Slots(ev, 10, kPriceSlots);
  if (!slots) return;
  auto price = ScaledAmount((*slots)[0], 100);
  // A price that cannot be scaled stops here, before any Java call; "6" becomes 600.
  if (!price) return;
  const auto& s = *slots;
  std::vector<wf::Value> args{wf::Value(std::to_string(*price))};
  for (auto& part : CachedRole()) args.push_back(part);
  for (const std::string& text : {s[9], s[2]}) args.emplace_back(text);
  // Stays an int32 among texts, because the Java signature follows from the argument types. Slot 2
  // is sent on both sides of it, as the method expects its arguments by position.
  args.emplace_back(std::int32_t{1});
  for (const std::string& text : {Extra(s[3]), s[2], PayCallbackUrl()}) args.emplace_back(text);
  CallJava(payMethod_, args);
}

}  // namespace game
