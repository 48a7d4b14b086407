#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/channels/client_order/collect_data_wrappers.h"

namespace game {
namespace {

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginJuLiu>("PluginJuLiu")
                                  .Base(ChannelWrapper::Type())
                                  .Method<&PluginJuLiu::OnSDKLogout>("OnSDKLogout")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginJuLiu::Type() { return *wf::Lazy<Description>().info; }

// The second field is not used.
void PluginJuLiu::OnLoginSuccess(const std::string& message) {
  if (!TakeFields(message, {&openid, nullptr, &token})) return;
  Debug("channel login, openid " + openid);
  SendLogin();
}

// The channel's switcher takes over; the login stays held until it reports.
void PluginJuLiu::OnLogoutSuccess(const std::string&) { CallJava("SwitchAccJuLiu"); }

void PluginJuLiu::OnPayFail(const std::string& message) {
  Debug("SDK pay fail: " + message);
  RaisePayFail();
}

void PluginJuLiu::Report(const ZEvent& ev, const char* type) {
  if (auto r = RoleOf(ev))
    CallJavaTexts("collectDataJuLiu", {type, r->serverId, r->serverName, r->roleId, r->roleName, r->roleLv});
}

// The channel is told the product's name and the price in fen; the item count is not sent.
void PluginJuLiu::Pay(const PayInfo& p) {
  auto fen = ScaledAmount(p.amount, 100);
  auto items = Items(p, ProductKeywords::B);
  if (!fen || !items) return;
  Debug("pay " + items->name);
  std::string extra = Extra("{0}:{1}:{2}:{3}", {p.serverId, p.roleId, p.productType, p.orderId});
  CallJavaTexts("PayJuLiu", {std::to_string(*fen), items->name, p.orderId, extra});
}

}  // namespace game
