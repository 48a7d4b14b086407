/*
 * Sends login, role data and purchases to a channel that wants more detail than a token and user
 * id: its form adds the platform, app id and user name. Init subscribes the handlers and reads
 * configId, which the login form and the purchase's extra text share, so it has to run first. The
 * three role events meet in one handler, which works out the report type from the event's name.
 */
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginWanqu>("PluginWanqu")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginWanqu::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginWanqu::Type() { return *wf::Lazy<Description>().info; }

void PluginWanqu::Init() {
  Listen<&PluginWanqu::UserPay>("USERPAY", this);
  configId = FirstSdkInfoField();
  Listen<&PluginWanqu::RolelvUpinfo>("CREATEROLE", this);
  Listen<&PluginWanqu::RolelvUpinfo>("ROLEUPGRADE", this);
  Listen<&PluginWanqu::RolelvUpinfo>("ROLEENTERGAME", this);
}

SdkForm PluginWanqu::ReqSDKHttpLogin() {
  SdkForm form = LoginForm({{"token", token},
                            {"checkID", CheckID()},
                            {"userType", UserTypeText()},
                            {"userid", uid},
                            {"platform", platform},
                            {"appid", appid},
                            {"username", username}});
  AddConfigId(form, configId);
  return form;
}

void PluginWanqu::RolelvUpinfo(ZEvent& ev) {
  // A name that is neither of the two tested counts as entering the game. With the events Init
  // subscribes, that is only ROLEENTERGAME; a fourth event on this handler would need its own
  // case.
  UserExtraData type = ev.name == "CREATEROLE"    ? UserExtraData::TYPE_CREATE_ROLE
                       : ev.name == "ROLEUPGRADE" ? UserExtraData::TYPE_LEVEL_UP
                                                  : UserExtraData::TYPE_ENTER_GAME;
  auto s = RoleArgs(ev, {kRoleId, kRoleName, kRoleLv, kServerId, kServerName, kCurGlodNum, kVipLevel, kUnionName});
  if (!s) return;
  const auto& r = *s;
  // The enum goes out as the text of its number, so changing the enum's values changes what the
  // channel receives. The other arguments keep the order asked for above.
  CallJavaTexts("UserExtraWanqu",
                {std::to_string(static_cast<std::int32_t>(type)), r[kRoleId], r[kRoleName], r[kRoleLv], r[kServerId],
                 r[kServerName], r[kCurGlodNum], r[kVipLevel], r[kUnionName]});
}

// The endpoint goes to the channel as it stands, and again inside the extra text with its ":" turned into "-".
void PluginWanqu::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}:{3}:{4}", {p.serverId, p.roleId, p.productType, configId, NotifyValue()});
  // The Java method reads by position, and both the product name and the amount fill two places.
  // Dropping a repeated value would shift those after it.
  CallJavaTexts("PayWanqu",
                {p.amount, p.productName, p.productName, p.amount, "1", p.curGlod, p.orderId, PayCallbackUrl(),
                 p.roleId, p.roleName, p.roleLv, p.serverId, p.serverName, p.vipLv, extra});
}

}  // namespace game
