#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/full_callback_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginJingang>("PluginJingang").Base(ChannelWrapper::Type()).info();
};

}  // namespace

const wf::TypeInfo& PluginJingang::Type() { return *wf::Lazy<Description>().info; }

void PluginJingang::Init() { Listen<&PluginJingang::UserPay>("USERPAY", this); }

SdkForm PluginJingang::ReqSDKHttpLogin() {
  return LoginForm({{"token", sessiond}, {"checkID", CheckID()}, {"userType", UserTypeText()}, {"userid", userId}});
}

void PluginJingang::OnLoginFail(const std::string&) { Clear({&userId, &sessiond}); }

// At the login scene the channel logs out at once and its login reopens a moment later.
void PluginJingang::OnLogoutSuccess(const std::string&) {
  ForgetLogin();
  isOut = true;
  BackToLogin([this] {
    OpenUserLogin();
    CallJava("LogoutJingang");
  });
}

void PluginJingang::Pay(const PayInfo& p) {
  std::string extra = Extra("{0}:{1}:{2}", {p.serverId, p.roleId, p.productType});
  CallJavaTexts("PayJingang",
                {p.orderId, p.amount, p.roleId, p.roleName, p.serverId, p.productType, p.productName, extra, "10"});
}

}  // namespace game
