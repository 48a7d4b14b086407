/*
 * Runs a channel's login, role reports, purchases and account changes through Java methods whose
 * names come from the virtual JavaNames. Init binds the game events; role events meet in Report,
 * which adds a type code and passes the data to ClollectData, while a pay event reaches Pay
 * through the inherited UserPay. A login message fills openid and token and then triggers the HTTP
 * login, whose form ReqSDKHttpLogin builds from those same members. The account callbacks clear
 * them before the game goes back to the login scene.
 */
#include "core/edebug.h"
#include "platform/base/device.h"
#include "sdk/channels/client_order/collect_data_wrappers.h"

namespace game {

void CollectDataWrapper::Init() {
  Listen<&CollectDataWrapper::OnEnterGame>("ROLEENTERGAME", this);
  Listen<&CollectDataWrapper::OnLevelUp>("ROLEUPGRADE", this);
  Listen<&CollectDataWrapper::UserPay>("USERPAY", this);
  Listen<&CollectDataWrapper::OnCreatRole>("CREATEROLE", this);
}

SdkForm CollectDataWrapper::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(token);
  // An empty form has to stay empty: adding userid and sign would turn "no channel login" into a
  // partial form.
  if (form.empty()) return form;
  form.emplace_back("userid", openid);
  form.emplace_back("sign", sign);
  return form;
}

void CollectDataWrapper::OpenUserLogin() { CallJava(JavaNames().login); }

void CollectDataWrapper::OnLoginSuccess(const std::string& message) {
  // Position decides the meaning: "u1*t1" gives openid "u1" and token "t1". A short message stops
  // here, so no HTTP login is sent with old values.
  if (!TakeFields(message, {&openid, &token})) return;
  Debug("channel login, openid " + openid);
  SendLogin();
}

void CollectDataWrapper::Debug(const std::string& text) const {
  if (WritesDebugLines()) EDebug::Log(text);
}

void CollectDataWrapper::OnEnterGame(ZEvent& ev) { Report(ev, TypeCodes().enter); }
// The code is asked from the virtual TypeCodes at each event: a level-up is "3" by default but "2"
// in PluginDianZhi.
void CollectDataWrapper::OnLevelUp(ZEvent& ev) { Report(ev, TypeCodes().levelUp); }
void CollectDataWrapper::OnCreatRole(ZEvent& ev) { Report(ev, TypeCodes().create); }

void CollectDataWrapper::Report(const ZEvent& ev, const char* type) {
  auto r = RoleOf(ev);
  // An event without readable role data is dropped whole; the channel gets no partial report.
  if (!r) return;
  Debug(std::string("role report ") + type);
  ClollectData(type, r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv, r->curGlodNum, r->VipLevel,
               wf::Device::Instance().productName());
}

void CollectDataWrapper::ClollectData(const std::string& type, const std::string& serverid,
                                      const std::string& servername, const std::string& roleid,
                                      const std::string& rolename, const std::string& rolelevel,
                                      const std::string& roleGold, const std::string& VIPLv,
                                      const std::string& GameName) {
  // The Java side receives these nine texts by position, so their order is part of the call.
  CallJavaTexts(JavaNames().collect,
                {type, serverid, servername, roleid, rolename, rolelevel, roleGold, VIPLv, GameName});
}

std::optional<ProductNameResult> CollectDataWrapper::Items(const PayInfo& pay, ProductKeywords list) {
  // The amount is scaled by 10 into coins before the name rule sees it, so "6" yuan counts as 60
  // coins there.
  auto coins = ScaledAmount(pay.amount, 10);
  if (!coins) return std::nullopt;
  return ProductNameRule(pay.productName, *coins, list);
}

void CollectDataWrapper::Pay(const PayInfo& p) {
  auto items = Items(p, ProductKeywords::B);
  // Without an item count and name there is no Java pay call, and the game is not told of a
  // failure either.
  if (!items) return;
  Debug("pay " + items->count + " " + items->name);
  // Server "3", role "77", type "1" and order "A9" give "3:77:1:A9"; a ":" inside a value would
  // shift the parts after it.
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, p.orderId});
  CallJavaTexts(JavaNames().pay, {p.amount, p.serverId, items->count, items->name, extra, p.roleId, p.roleName,
                                  p.roleLv, p.serverName, p.orderId, p.tempId, p.gold, p.vipLv});
}

void CollectDataWrapper::OnLogoutSuccess(const std::string&) {
  Debug("SDK logout");
  ForgetLogin();
  // The name is fetched now and captured by value, so the callback does not depend on this object.
  std::string java = JavaNames().switchAccount;
  BackToLogin([java] { CallJava(java); });
}

void CollectDataWrapper::OnSDKLogout(const std::string&) {
  Debug("SDK logout, the login opens again");
  ForgetLogin();
  // Holding this is fine because BackToLogin runs the action inside the call or drops it.
  // OpenUserLogin is virtual, so a subclass's own opening is used.
  BackToLogin([this] { OpenUserLogin(); });
}

void CollectDataWrapper::OnGameSwitchSuccess(const std::string& message) { OnSDKLogout(message); }

void CollectDataWrapper::OnPaySuccess(const std::string&) {
  Debug("SDK pay success");
  RaisePaySuccess();
}

void CollectDataWrapper::OnPayFail(const std::string& message) {
  Debug("SDK pay fail: " + message);
  if (message.empty()) RaisePayFail();
}

}  // namespace game
