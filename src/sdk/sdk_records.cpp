#include "sdk/sdk_records.h"

#include <array>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

template <std::size_t N>
void FillTexts(const wf::ValueArray& args, const std::array<std::string*, N>& fields, const char* record) {
  if (args.size() < N)
    throw wf::Error(std::string(record) + " needs " + std::to_string(N) + " arguments, got " +
                    std::to_string(args.size()));
  for (std::size_t i = 0; i < N; ++i) {
    if (args[i].IsNone()) throw wf::Error(std::string(record) + ": argument " + std::to_string(i) + " is null");
    *fields[i] = args[i].ToText();
  }
}

template <class R>
R ParseRole(const wf::ValueArray& args, const char* record) {
  R r;
  FillTexts<17>(args,
                {&r.roleId, &r.roleName, &r.roleLv, &r.serverId, &r.serverName, &r.CreatRoleTime, &r.LvUpTime,
                 &r.Balance, &r.VipLevel, &r.unionName, &r.welcomeAddress, &r.GoldID, &r.curGlodNum, &r.Power,
                 &r.UnionID, &r.BuddyListToJson_360, &r.SDKtoken},
                record);
  return r;
}

struct ContractDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<IPluginGameSDK>("IPluginGameSDK")
                                  .Method<&IPluginGameSDK::Init>("Init")
                                  .Method<&IPluginGameSDK::IsLoginSuccess>("IsLoginSuccess")
                                  .Method<&IPluginGameSDK::OpenUserLogin>("OpenUserLogin")
                                  .Method<&IPluginGameSDK::OnInitSuccess>("OnInitSuccess")
                                  .Method<&IPluginGameSDK::OnInitFail>("OnInitFail")
                                  .Method<&IPluginGameSDK::OnLoginSuccess>("OnLoginSuccess")
                                  .Method<&IPluginGameSDK::OnLoginFail>("OnLoginFail")
                                  .Method<&IPluginGameSDK::OnUserSwitchSuccess>("OnUserSwitchSuccess")
                                  .Method<&IPluginGameSDK::OnUserSwitchFail>("OnUserSwitchFail")
                                  .Method<&IPluginGameSDK::OnPaySuccess>("OnPaySuccess")
                                  .Method<&IPluginGameSDK::OnPayFail>("OnPayFail")
                                  .Method<&IPluginGameSDK::OnExitGameSuccess>("OnExitGameSuccess")
                                  .Method<&IPluginGameSDK::OnExitGameFail>("OnExitGameFail")
                                  .Method<&IPluginGameSDK::OnLogoutSuccess>("OnLogoutSuccess")
                                  .Method<&IPluginGameSDK::OnLogoutFail>("OnLogoutFail")
                                  .info();
};

}  // namespace

PayInfo PayInfo::Parse(const wf::ValueArray& args) {
  PayInfo p;
  FillTexts<15>(args,
                {&p.amount, &p.orderId, &p.productName, &p.productType, &p.roleId, &p.roleName, &p.roleLv, &p.serverId,
                 &p.serverName, &p.tempId, &p.unionName, &p.vipLv, &p.curGlod, &p.openId, &p.gold},
                "PayInfo");
  return p;
}

CreatRoleInfo CreatRoleInfo::Parse(const wf::ValueArray& args) {
  return ParseRole<CreatRoleInfo>(args, "CreatRoleInfo");
}
EnterGameInfo EnterGameInfo::Parse(const wf::ValueArray& args) {
  return ParseRole<EnterGameInfo>(args, "EnterGameInfo");
}
LvUpInfo LvUpInfo::Parse(const wf::ValueArray& args) { return ParseRole<LvUpInfo>(args, "LvUpInfo"); }

const wf::ValueArray& EventArgs(const ZEvent& ev) {
  if (!ev.args) throw wf::Error("the event " + ev.name + " carries no argument array");
  return *ev.args;
}

const wf::TypeInfo& IPluginGameSDK::Type() { return *wf::Lazy<ContractDescription>().info; }

void IPluginGameSDK::Init() {
  ZEventCenter::AddEventListener(PluginsSdkMgr::ROLEENTERGAME,
                                 EventFunc<ZEvent>::Bind<&IPluginGameSDK::RoleEnterGame>(this));
  ZEventCenter::AddEventListener(PluginsSdkMgr::USERPAY, EventFunc<ZEvent>::Bind<&IPluginGameSDK::UserPay>(this));
}

std::string IPluginGameSDK::UserTypeText() {
  std::uint32_t userType = VersionMgr::Instance().userType;
  return userType != 0 ? std::to_string(userType) : "3";
}

std::string IPluginGameSDK::CheckID() { return PluginsSdkMgr::Instance().DeviceID(); }

}  // namespace game
