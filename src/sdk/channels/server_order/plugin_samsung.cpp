// Fetches its channel login parameters from the game's login server first: until they come, the channel login
// cannot open. Pays with the transaction id of the order server's reply. One order at a time.
#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/base/type_info.h"
#include "platform/http/http_request.h"
#include "platform/scene/routine.h"
#include "sdk/channels/server_order/login_reply.h"
#include "sdk/channels/server_order/order_server_wrapper.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"
#include "sdk/sdk_escape.h"
#include "startup/path_util.h"

namespace game {
namespace {

class PluginSamsung : public OrderServerWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  PluginSamsung() { oneOrderAtATime = true; }

  void Init() override {
    Listen<&PluginSamsung::UserPay>(PluginsSdkMgr::USERPAY, this);
    StartRoutine(PreLogin(ReqSDKHttpLoginPre()));
  }

  SdkForm ReqSDKHttpLogin() override {
    return LoginForm({{"cmdID", "6007"}, {"token", signValue}, {"checkID", CheckID()}, {"userType", UserTypeText()}});
  }

  SdkForm ReqSDKHttpLoginPre() const {
    return LoginForm({{"cmdID", "6013"},
                      {"packageName", "com.pelko.fsan.samsung"},
                      {"checkID", CheckID()},
                      {"userType", UserTypeText()}});
  }

  void OpenUserLogin() override {
    if (loginParams.empty()) {
      EDebug::Log("PluginSamsung: no login parameters yet, the channel login cannot open");
      return;
    }
    CallJava("LoginSamsung", std::vector<std::string>{loginParams});
  }

  std::string appid, signValue, loginParams, transid;
  // This channel's name for the held purchase.
  std::optional<PayInfo>& info = payInfo;

 protected:
  const std::string& LoginField() const override { return signValue; }
  void OpenChannelLogin() override {}
  std::size_t LoginFieldCount() const override { return 2; }
  void TakeLogin(const std::vector<std::string>& fields) override {
    appid = fields[0];
    signValue = fields[1];
  }

  SdkForm BuildOrderParam2WWWForm(const PayInfo& p) override {
    return {{"notifyurl", PayCbUrl()},
            {"productName", p.productName},
            {"waresid", ProductIdOf(p.productName)},
            {"appuserid", p.serverId + "#" + p.roleId},
            {"amount", p.amount},
            {"extra", Joined({p.serverId, p.roleId, p.productType})},
            {"appid", appid}};
  }

  void PayOnCode0(const PayInfo&, const nlohmann::ordered_json& reply) override {
    // A reply without its own transaction id pays nothing: the last one belongs to another purchase.
    const auto* data = wf::Find(reply, "data");
    std::optional<std::string> id;
    if (data && data->is_object()) id = DataText(*data, "transid");
    if (!id) {
      EDebug::LogError("PluginSamsung: the order reply carries no transid: no pay call");
      return;
    }
    transid = *id;
    CallJava("PaySamsung", std::vector<std::string>{transid});
  }

 private:
  wf::Routine PreLogin(SdkForm parameters) {
    if (parameters.empty()) co_return;
    std::string query;
    for (const auto& [key, value] : parameters) query += key + "=" + SdkUrlEscape(value) + "&";
    query.pop_back();
    wf::HttpRequest request = wf::HttpRequest::PostForm(PathUtil::slots().LOGIN_URL + query, wf::HttpFields{{"", ""}});
    auto done = [request] { return request.isDone(); };
    co_await wf::Until(done);
    if (!request.error().empty()) {
      EDebug::Log("PluginSamsung: the pre-login failed: " + request.error());
      co_return;
    }
    TakeLoginParams(request.body());
  }

  void TakeLoginParams(const std::string& text) {
    nlohmann::ordered_json reply;
    try {
      reply = wf::ParseJson(text);
    } catch (const std::exception&) {
      EDebug::LogError("PluginSamsung: the pre-login reply is not JSON");
      return;
    }
    if (!reply.is_object() || !wf::Find(reply, "code")) return;
    const auto* data = wf::Find(reply, "data");
    if (CodeOf(reply) != 0u || !data || !data->is_object()) {
      EDebug::Log("PluginSamsung: the pre-login was refused");
      return;
    }
    if (auto params = DataText(*data, "loginParams"))
      loginParams = *params;
    else
      EDebug::LogError("PluginSamsung: the pre-login reply carries no loginParams");
  }
};

struct SamsungDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginSamsung>("PluginSamsung").Base(OrderServerWrapper::Type()).info();
};

const wf::TypeInfo& PluginSamsung::Type() { return *wf::Lazy<SamsungDescription>().info; }

}  // namespace

void AddPluginSamsung(PluginMakers& makers) { makers.Add<PluginSamsung>("PluginSamsung"); }

}  // namespace game
