// The channel's own order form, priced in fen, with the merchant and app id of the edition; pays with the sign and
// address the order server gives. Its login always opens a second late. One order at a time.
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

constexpr const char* kCoinName = "CNY";

class PluginKuaiShou : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginKuaiShou() {
    openDelayWhenOut = 1.0f;
    openDelayOtherwise = 1.0f;
    oneOrderAtATime = true;
    errorLineForBadReply = false;
  }

  void Init() override {
    sdkInfos = Parts(SdkInfo(), "|");
    configId = sdkInfos[0];
    merchantName = wf::Settings::Instance().TextOr("channels.kuaishou.merchantName", "");
    appId = wf::Settings::Instance().TextOr("channels.kuaishou.appId", "");
    if (merchantName.empty() || appId.empty())
      EDebug::LogError("PluginKuaiShou: channels.kuaishou.merchantName or appId is not set");
    Listen<&PluginKuaiShou::UserPay>(PluginsSdkMgr::USERPAY, this);
  }

  SdkForm ReqSDKHttpLogin() override {
    SdkForm form = LoginForm({{"cmdID", "6007"},
                              {"checkID", CheckID()},
                              {"userType", UserTypeText()},
                              {"token", sdkToken},
                              {"userid", sdkUserId},
                              {"sign", sdkTokenSign}});
    AddConfigId(form, configId);
    return form;
  }

  void OnLogoutSuccess(const std::string& message) override {
    OnLogout(message);
    CallJava("LogoutKuaishou");
  }
  void OnLogout(const std::string&) {
    sdkToken.clear();
    sdkUserId.clear();
    sdkTokenSign.clear();
    BackToLogin([] { HttpLogin(); });
  }
  // This channel raises the pay result events that the order-server frame leaves unreported, so it goes past
  // that frame to the channel wrapper's own answers.
  // NOLINTBEGIN(bugprone-parent-virtual-call)
  void OnPaySuccess(const std::string& message) override { ChannelWrapper::OnPaySuccess(message); }
  void OnPayFail(const std::string& message) override { ChannelWrapper::OnPayFail(message); }
  // NOLINTEND(bugprone-parent-virtual-call)

  std::string sdkUserId, sdkToken, sdkTokenSign, Channel;
  std::vector<std::string> sdkInfos;
  // Edition settings.
  std::string merchantName, appId;

 protected:
  const std::string& LoginField() const override { return sdkUserId; }
  void OpenChannelLogin() override { CallJava("LoginKuaishou"); }
  std::size_t LoginFieldCount() const override { return 4; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    sdkUserId = fields[0];
    sdkToken = fields[1];
    sdkTokenSign = fields[2];
    Channel = fields[3];
  }

  bool PrepareOrder(PayInfo& info) override { return ScaledAmount(info.amount, 100).has_value(); }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    // PrepareOrder turned away an amount that does not scale, so the price is there; value() throws if it were not.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    const auto fen = ScaledAmount(p.amount, 100).value();
    SdkForm form = {{"extensn", Extensn(p)},
                    {"price", std::to_string(fen)},
                    {"ProductId", p.tempId},
                    {"ProductName", p.productName},
                    {"ProductDesc", p.productName},
                    {"RoleId", p.roleId},
                    {"RoleLevel", p.roleLv},
                    {"RoleName", p.roleName},
                    {"ServerId", p.serverId},
                    {"ServerName", p.serverName},
                    {"MerchantName", merchantName},
                    {"PayNotifyUrl", PayCbUrl()},
                    {"AppID", appId},
                    {"CoinName", kCoinName},
                    {"userid", sdkUserId}};
    if (!Channel.empty()) form.emplace_back("Channel", Channel);
    return form;
  }

  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto cpSign = ReplyText(reply, "cpSign");
    auto userIp = ReplyText(reply, "user_ip");
    if (!cpSign || !userIp) return;
    CallJava("PayKuaishou", std::vector<std::string>{Extensn(p), p.amount, p.tempId, p.productName, p.productName,
                                                     p.roleId, p.roleLv, p.roleName, p.serverId, p.serverName,
                                                     merchantName, PayCbUrl(), appId, kCoinName, *userIp, *cpSign});
  }

 private:
  std::string Extensn(const PayInfo& p) const {
    return Joined({p.serverId, p.roleId, p.productType, configId, p.orderId, DashedPayCbUrl()});
  }
};

struct KuaiShouDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginKuaiShou>("PluginKuaiShou")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginKuaiShou::OnLogout>("OnLogout")
                                  .info();
};

const wf::TypeInfo& PluginKuaiShou::Type() { return *wf::Lazy<KuaiShouDescription>().info; }

}  // namespace

void AddPluginKuaiShou(PluginMakers& makers) { makers.Add<PluginKuaiShou>("PluginKuaiShou"); }

}  // namespace game
