#include "sdk/channels/direct/plugin_yyb.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

constexpr const char* kApi = "com.tencent.ysdk.api.YSDKApi";
constexpr const char* kLoginRet = "com.tencent.ysdk.module.user.UserLoginRet";

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginYyb>("PluginYyb")
                                  .Base(ChannelWrapper::Type())
                                  .Field("openId", &PluginYyb::openId)
                                  .Field("openKey", &PluginYyb::openKey)
                                  .Method<&PluginYyb::GetPayargs>("GetPayargs")
                                  .info();
};

struct ClassWide {
  std::string pf;
};

// Fills `out` from the login record; any Java failure leaves it as far as it got.
void ReadLoginRecord(std::vector<std::string>& out, std::vector<wf::JavaRef>& held) {
  wf::JavaBridge& java = wf::Java();
  held.push_back(java.FindClass(kApi));
  wf::JavaRef record = java.New(kLoginRet, {});
  held.push_back(record);
  wf::Value arg(record);
  java.CallStatic(kApi, "getLoginRecord", std::span<const wf::Value>(&arg, 1), wf::JavaType::Int);
  out.push_back(java.GetField(*record, "open_id", wf::JavaType::Text).ToText());
  const char* token = PluginYyb::pf() == "qq" ? "getPayToken" : "getAccessToken";
  out.push_back(java.Call(*record, token, {}, wf::JavaType::Text).ToText());
  out.push_back(java.GetField(*record, "pf", wf::JavaType::Text).ToText());
  out.push_back(java.GetField(*record, "pf_key", wf::JavaType::Text).ToText());
}

}  // namespace

const wf::TypeInfo& PluginYyb::Type() { return *wf::Lazy<Description>().info; }

std::string& PluginYyb::pf() { return wf::Lazy<ClassWide>().pf; }

void PluginYyb::Init() { Listen<&PluginYyb::UserPay>(PluginsSdkMgr::USERPAY, this); }

SdkForm PluginYyb::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(openKey);
  if (form.empty()) return form;
  form.emplace_back("userid", openId);
  form.emplace_back("extInfo", pf());
  return form;
}

void PluginYyb::OpenUserLogin() { CallJava("LoginYyb"); }

void PluginYyb::UserPay(ZEvent& ev) {
  auto s = Slots(ev, 8);
  if (!s) return;
  const auto& v = *s;
  auto coins = Scaled(v[0], 10);
  if (!coins) return;
  PlainCall("PayYyb", {{"", "1"},
                       {"roleId", v[4]},
                       {"serverId", v[7]},
                       {"productType", v[3]},
                       {"amount", v[0]},
                       {"coins", *coins},
                       {"orderId", v[1]},
                       {"notifyUrl", PayNotifyUrl()},
                       {"", "yyb"},
                       {"", ""}});
}

void PluginYyb::OnLoginSuccess(const std::string& message) {
  auto parts = Parts(message, "*");
  if (parts.size() < 3) {
    EDebug::LogError("YSDK login message has too few parts, ignored");
    return;
  }
  pf() = parts[0];
  openKey = parts[1];
  openId = parts[2];
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginYyb::OnLoginFail(const std::string&) { EDebug::Log("YSDK login failed"); }
void PluginYyb::OnPaySuccess(const std::string&) { PaidWithText(); }
void PluginYyb::OnPayFail(const std::string& message) { FailedWithText("支付失败" + message); }

void PluginYyb::OnLogoutSuccess(const std::string&) {
  openId.clear();
  openKey.clear();
  KRN::Logout([this] { OpenUserLogin(); });
}

std::vector<std::string> PluginYyb::GetPayargs() {
  std::vector<std::string> out;
  std::vector<wf::JavaRef> held;
  try {
    ReadLoginRecord(out, held);
  } catch (const std::exception& e) {
    EDebug::LogError(std::string("YSDK login record: ") + e.what());
  }
  for (auto& ref : held)
    if (ref) ref->Release();
  return out;
}

}  // namespace game
