// Prices in fen everywhere, the held purchase included; its role reports read the event's slots directly and add
// the local time and the first part of sdkinfo. Its login always opens 0.8 s late. One order at a time.
#include "core/edebug.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/date.h"
#include "platform/base/type_info.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

class PluginYouMa : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginYouMa() {
    openDelayWhenOut = 0.8f;
    openDelayOtherwise = 0.8f;
    oneOrderAtATime = true;
  }

  void Init() override {
    Listen<&PluginYouMa::RoleEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
    Listen<&PluginYouMa::CreatRole>(PluginsSdkMgr::CREATEROLE, this);
    Listen<&PluginYouMa::RoleUpgrade>(PluginsSdkMgr::ROLEUPGRADE, this);
    Listen<&PluginYouMa::UserPay>(PluginsSdkMgr::USERPAY, this);
    sdkInfo = Util::SplitStr(SdkInfo(), std::string_view("|")).value_or(std::vector<std::string>{});
    if (sdkInfo.empty()) EDebug::LogError("PluginYouMa: sdkinfo has no part; role reports are not sent");
  }

  SdkForm ReqSDKHttpLogin() override {
    return LoginForm({{"cmdID", "6007"},
                      {"token", session},
                      {"checkID", CheckID()},
                      {"userType", UserTypeText()},
                      {"time", loginTime},
                      {"userid", uid},
                      {"configId", "77"}});
  }

  void CreatRole(ZEvent& ev) { Report("CreateRoleYouMaMgr", ev, false); }
  void RoleEnterGame(ZEvent& ev) override { Report("LoginRoleYouMaMgr", ev, false); }
  void RoleUpgrade(ZEvent& ev) { Report("LevelRoleYouMaMgr", ev, true); }

  void OnLoginFail(const std::string&) override {
    uid.clear();
    session.clear();
  }
  void LogoutSuccess(const std::string&) {
    BackToLogin([] { CallJava("LoginYouMaMgr"); });
  }
  void OnLogoutSuccess(const std::string&) override {
    uid.clear();
    session.clear();
    loginTime.clear();
    CallJava("LogoutYouMaMgr");
  }
  // This channel raises the pay result events that the order-server frame leaves unreported, so it goes past
  // that frame to the channel wrapper's own answers.
  // NOLINTBEGIN(bugprone-parent-virtual-call)
  void OnPaySuccess(const std::string& message) override { ChannelWrapper::OnPaySuccess(message); }
  void OnPayFail(const std::string& message) override { ChannelWrapper::OnPayFail(message); }
  // NOLINTEND(bugprone-parent-virtual-call)

  std::string uid, session, loginTime;
  std::vector<std::string> sdkInfo;
  // This channel's name for the held purchase.
  std::optional<PayInfo>& info = payInfo;

 protected:
  const std::string& LoginField() const override { return session; }
  void OpenChannelLogin() override { CallJava("LoginYouMaMgr"); }
  std::size_t LoginFieldCount() const override { return 3; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    uid = fields[0];
    session = fields[1];
    loginTime = fields[2];
  }

  // The held purchase carries fen from here on: the order form and the pay call both send it.
  bool PrepareOrder(PayInfo& p) override {
    auto fen = ScaledAmount(p.amount, 100);
    if (!fen) return false;
    p.amount = std::to_string(*fen);
    return true;
  }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"money", p.amount},       {"roleid", p.roleId},          {"serverid", p.serverId},
            {"cpExpansion", Extra(p)}, {"orderTitle", p.productName}, {"orderDesc", p.productName},
            {"productId", p.tempId},   {"cpOrderId", p.orderId},      {"username", uid}};
  }

  void PayOnCode0(const PayInfo& p, const nlohmann::ordered_json& reply) override {
    auto orderNumber = ReplyText(reply, "orderNumber");
    if (!orderNumber) return;
    CallJava("PayYouMaMgr",
             std::vector<std::string>{p.productName, p.amount, p.roleId, p.serverId, *orderNumber, Extra(p)});
  }

 private:
  static std::string Extra(const PayInfo& p) { return Joined({p.serverId, p.roleId, p.productType}) + "::140"; }

  void Report(const char* method, ZEvent& ev, bool withLevel) {
    if (sdkInfo.empty()) {
      EDebug::LogError(std::string("PluginYouMa: no sdkinfo part for ") + method);
      return;
    }
    auto s = Slots(ev, 5);
    if (!s) return;
    std::string now = wf::FormatDate(wf::NowLocal(), "yyyy-MM-dd HH:mm:ss");
    std::vector<std::string> texts{(*s)[0], (*s)[1]};
    if (withLevel) texts.push_back((*s)[2]);
    for (const auto& t : {std::string("0"), std::string("0"), (*s)[4], (*s)[3], std::string("0"), now, sdkInfo[0]})
      texts.push_back(t);
    CallJava(method, texts);
  }
};

struct YouMaDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYouMa>("PluginYouMa")
                                  .Base(OrderServerWrapper::Type())
                                  .Method<&PluginYouMa::LogoutSuccess>("LogoutSuccess")
                                  .info();
};

const wf::TypeInfo& PluginYouMa::Type() { return *wf::Lazy<YouMaDescription>().info; }

}  // namespace

void AddPluginYouMa(PluginMakers& makers) { makers.Add<PluginYouMa>("PluginYouMa"); }

}  // namespace game
