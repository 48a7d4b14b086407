/*
 * Logs players in by user id and turns purchases into a call to the channel's Java side, with the
 * price in fen and a product code from the settings. Role events are subscribed but end in an
 * empty handler. No configId takes part here, neither in the login form nor in the extra text.
 */
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginMiquwan>("PluginMiquwan")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginMiquwan::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginMiquwan::Type() { return *wf::Lazy<Description>().info; }

void PluginMiquwan::Init() {
  Listen<&PluginMiquwan::UserPay>("USERPAY", this);
  // The three role events share one handler, so a role report added there would serve them all;
  // the event's name would have to tell them apart.
  Listen<&PluginMiquwan::RolelvUpinfo>("CREATEROLE", this);
  Listen<&PluginMiquwan::RolelvUpinfo>("ROLEUPGRADE", this);
  Listen<&PluginMiquwan::RolelvUpinfo>("ROLEENTERGAME", this);
}

// The login server knows this channel's players by user id; "token" and "gid" go empty.
SdkForm PluginMiquwan::ReqSDKHttpLogin() {
  return LoginForm({{"token", ""},
                    {"gid", ""},
                    {"checkID", CheckID()},
                    {"userType", UserTypeText()},
                    {"userid", userId},
                    {"accountname", accountName},
                    {"phonenumber", phoneNumber}});
}

// The other texts are replaced by the next login.
void PluginMiquwan::OnLoginFail(const std::string&) { userId.clear(); }

// The channel takes no role data.
void PluginMiquwan::RolelvUpinfo(ZEvent&) {}

void PluginMiquwan::Pay(const PayInfo& p) {
  // The price is multiplied by 100, so an amount of 6 is sent as 600. Without a usable amount the
  // purchase stops here, before the channel hears of it.
  auto fen = ScaledAmount(p.amount, 100);
  if (!fen) return;
  std::string productCode = wf::Settings::Instance().TextOr("channels.miquwan.productCode", "");
  // A missing product code is logged but does not stop the purchase.
  if (productCode.empty()) EDebug::LogError("the setting channels.miquwan.productCode is not set");
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, NotifyValue()});
  CallJavaTexts("PayMiquwan", {p.orderId, p.productName, p.roleId, productCode, std::to_string(*fen), extra});
}

}  // namespace game
