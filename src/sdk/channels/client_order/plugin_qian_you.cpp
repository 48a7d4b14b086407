/*
 * Handles a channel whose login message has seven parts, the first of them a numeric status. The
 * message is checked, stored in the login fields and sent on as the login form; both logout paths
 * forget those fields again. Role events go through one shared report with a type number, and
 * purchases carry a numeric amount and the callback address.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/direct_pay_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginQianYou>("PluginQianYou")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginQianYou::OnLogout>("OnLogout")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginQianYou::Type() { return *wf::Lazy<Description>().info; }

void PluginQianYou::Init() {
  Listen<&PluginQianYou::UserPay>("USERPAY", this);
  Listen<&PluginQianYou::CreateRole>("CREATEROLE", this);
  Listen<&PluginQianYou::EnterGame>("ROLEENTERGAME", this);
  Listen<&PluginQianYou::RoleUpgrade>("ROLEUPGRADE", this);
}

SdkForm PluginQianYou::ReqSDKHttpLogin() {
  return LoginForm({{"checkID", CheckID()},
                    {"userType", UserTypeText()},
                    {"userid", userId},
                    {"platformId", platformId},
                    {"timestamp", timestamp},
                    {"statusCode", std::to_string(statusCode)},
                    {"platfortUserId", platformUserId},
                    {"desc", desc},
                    {"sign", sign}});
}

void PluginQianYou::OpenUserLogin() { OpenAfterLogout("LoginQianyou", 0.3f); }

void PluginQianYou::OnLoginSuccess(const std::string& message) {
  // For example "0*u1*p1*c1*ok*99*ab" gives status 0, userId u1, platformUserId p1, platformId c1,
  // desc ok, timestamp 99 and sign ab.
  auto parts = Parts(message, "*");
  std::int32_t status = 0;
  // Both checks come before any field is written, so a rejected message leaves the stored login as
  // it was. Parts beyond the seventh do not cause a rejection.
  if (parts.size() < 7 || !wf::TryParseInt(parts[0], status)) {
    EDebug::LogError("the channel's login message is short or its status is not a number: ignored");
    return;
  }
  statusCode = status;
  // The null skips the status, which is already stored as a number.
  TakeFields(message, {nullptr, &userId, &platformUserId, &platformId, &desc, &timestamp, &sign});
  SendLogin();
}

// statusCode is reset by hand because it is a number and the list below holds only texts. A new
// login field has to be added here too, as both logout paths rely on this method.
void PluginQianYou::ForgetLogin() {
  statusCode = 0;
  Clear({&userId, &platformUserId, &platformId, &desc, &timestamp, &sign});
}

void PluginQianYou::OnLogoutSuccess(const std::string&) {
  isOut = true;
  // The old account is forgotten before the channel is asked to switch, so that a login message
  // that follows fills clean fields.
  ForgetLogin();
  CallJava("QianyouSwitchCouNumber");
}

void PluginQianYou::OnLogout(const std::string&) {
  ForgetLogin();
  // The list is empty because ForgetLogin has already cleared the fields.
  FullLogout({});
}

void PluginQianYou::Pay(const PayInfo& p) {
  // A factor of 1 leaves the amount's size alone; the step turns the text into a number, which the
  // Java call takes as such. Without a number there is no purchase.
  auto amount = ScaledAmount(p.amount, 1);
  if (!amount) return;
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  CallJava("PayQianyou",
           std::vector<wf::Value>{wf::Value(p.orderId), wf::Value(p.roleId), wf::Value(p.roleName), wf::Value(extra),
                                  wf::Value(*amount), wf::Value(PayCallbackUrl()), wf::Value(p.productName),
                                  wf::Value(std::int32_t{10}), wf::Value(p.productType)});
}

// The type number goes first and the ten role texts follow in the order of the list, which is the
// order the Java method receives them in. Creating a role sends 0, entering the game 1 and a
// level-up 2.
void PluginQianYou::Report(const char* java, std::int32_t type, const ZEvent& ev) {
  auto r = RoleOf(ev);
  if (!r) return;
  std::vector<wf::Value> args{wf::Value(type)};
  for (const std::string* text : {&r->serverName, &r->serverId, &r->roleName, &r->roleId, &r->roleLv, &r->Balance,
                                  &r->VipLevel, &r->CreatRoleTime, &r->LvUpTime, &r->unionName})
    args.emplace_back(*text);
  CallJava(java, args);
}

void PluginQianYou::CreateRole(ZEvent& ev) { Report("CreatroleQianyou", 0, ev); }
void PluginQianYou::EnterGame(ZEvent& ev) { Report("EntergameQianyou", 1, ev); }
void PluginQianYou::RoleUpgrade(ZEvent& ev) { Report("UpgradeQianyou", 2, ev); }

}  // namespace game
