// The whole login message is the token, "*" and all. One order at a time; it reports the pay result.
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginZxhy : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginZxhy() { oneOrderAtATime = true; }

  void Init() override { Listen<&PluginZxhy::UserPay>(PluginsSdkMgr::USERPAY, this); }

  SdkForm ReqSDKHttpLogin() override {
    return LoginForm({{"cmdID", "6007"}, {"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}});
  }

  void OnLoginSuccess(const std::string& message) override {
    if (message.empty()) {
      EDebug::LogError("PluginZxhy: an empty login message, ignored");
      return;
    }
    token = message;
    HttpLogin();
  }
  void OnLoginFail(const std::string&) override { token.clear(); }
  // This channel raises the pay result events that the order-server frame leaves unreported, so it goes past
  // that frame to the channel wrapper's own answers.
  // NOLINTBEGIN(bugprone-parent-virtual-call)
  void OnPaySuccess(const std::string& message) override { ChannelWrapper::OnPaySuccess(message); }
  void OnPayFail(const std::string& message) override { ChannelWrapper::OnPayFail(message); }
  // NOLINTEND(bugprone-parent-virtual-call)
  void OnUserLogoutSuccess(const std::string&) {
    isOut = true;
    token.clear();
    BackToLogin([this] { OpenUserLogin(); });
  }
  void OnLogoutSuccess(const std::string& message) override { OnUserLogoutSuccess(message); }

  std::string token;
  // This channel's name for the held purchase.
  std::optional<PayInfo>& info = payInfo;

 protected:
  const std::string& LoginField() const override { return token; }
  void OpenChannelLogin() override { CallJava("LoginZxhy"); }
  std::size_t LoginFieldCount() const override { return 1; }
  void TakeLogin(const std::vector<std::string>&) override {}
  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"orderid", p.orderId},
            {"userid", token},
            {"amount", p.amount},
            {"extra", Joined({p.serverId, p.roleId, p.productType})}};
  }
  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json&) override {
    CallJava("PayZxhy", std::vector<std::string>{p.amount, p.productName, p.tempId,
                                                 Joined({p.serverId, p.roleId, p.productType}), p.orderId, PayCbUrl()});
  }
};

struct ZxhyDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginZxhy>("PluginZxhy")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginZxhy::OnUserLogoutSuccess>("OnUserLogoutSuccess")
                                  .info();
};

const wf::TypeInfo& PluginZxhy::Type() { return *wf::Lazy<ZxhyDescription>().info; }

}  // namespace

void AddPluginZxhy(PluginMakers& makers) { makers.Add<PluginZxhy>("PluginZxhy"); }

}  // namespace game
