/*
 * Registers handlers on the desktop host that answer the game's SDK calls in the phone's place.
 * Both pay handlers dig the order details out of their first argument, build a receipt with
 * ReceiptFor and report through Paid, all before the call returns. Device id, receipt address and
 * app key come from the settings, with fallbacks for a run without them.
 */
#include "app/sdk_stand_ins.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/desktop_host.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "sdk/plugin_bugly.h"
#include "sdk/plugin_reyun.h"

namespace app {
namespace {

using Call = DesktopHost::HostCall;

// Decodes URL-encoded text: "7%3A1001+a" becomes "7:1001 a". A "%" with fewer than two characters
// after it is copied as it stands.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The receipt a phone's store would hand back for this order: the order id and what the game passed along.
std::string ReceiptFor(const std::string& orderId, const std::string& amount, const std::string& passBack) {
  // The passed-along text is read as server, role and type: "7:1001:gold" gives serverId 7, roleid
  // 1001 and type gold. Parts that are absent become empty, and the whole text goes in again as
  // "eargs".
  auto parts = wf::SplitKeepEmpty(passBack, ":");
  auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  auto& settings = wf::Settings::Instance();
  return "sdkType*1*receiptData*desktop-receipt-" + orderId + "*environment*Sandbox*transactionId*desktop-" + orderId +
         "*roleid*" + part(1) + "*serverId*" + part(0) + "*type*" + part(2) + "*amount*" + amount + "*orderId*" +
         orderId + "*pcbUrl*" + settings.TextOr("host.receiptUrl", "http://127.0.0.1/receipt") + "*appKey*" +
         settings.TextOr("host.receiptAppKey", "desktop-app-key") + "*eargs*" + passBack;
}

void Paid(DesktopHost& host, const std::string& receipt) {
  // Two messages go out for one payment, the plain success first and then the one carrying the
  // receipt.
  host.Send("sdks", "OnPaySuccess", "desktop");
  host.Send("sdks", "OnPelkoPaySuccess", receipt);
}

}  // namespace

void InstallSdkStandIns(DesktopHost& host) {
  for (const char* c :
       {game::PluginReYun::kGameClass, game::PluginReYun::kTrackClass, game::PluginReYun::kTrackingIOClass})
    host.AddClass(c);
  host.AddClass(game::CrashReportAgent::JavaClass());
  host.On("getApplicationContext", [](DesktopHost&, const Call&) {
    return wf::Value(std::static_pointer_cast<wf::Object>(std::make_shared<DesktopObject>("android.content.Context")));
  });
  host.On("getDeviceId", [](DesktopHost&, const Call&) {
    return wf::Value(wf::Settings::Instance().TextOr("host.analyticsDeviceId", "desktop-analytics"));
  });
  // The Alipay order string: key=value pairs, "biz_content" holding the order as JSON.
  host.On("AlipayPelko", [](DesktopHost& h, const Call& call) {
    nlohmann::json biz;
    // Splitting comes before unescaping, so an encoded "&" inside the JSON does not cut it apart.
    // Only the first "=" separates key from value.
    for (const std::string& pair : wf::SplitKeepEmpty(call.args.at(0).AsText(), "&")) {
      auto eq = pair.find('=');
      if (eq != std::string::npos && pair.substr(0, eq) == "biz_content")
        biz = nlohmann::json::parse(Unescape(pair.substr(eq + 1)));
    }
    Paid(h, ReceiptFor(biz.value("out_trade_no", ""), biz.value("total_amount", ""), biz.value("passback_params", "")));
    return wf::Value();
  });
  host.On("WeixinPayPelko", [](DesktopHost& h, const Call& call) {
    std::string page = call.args.at(0).AsText();
    auto at = page.find("order=");
    // Skips the 6 characters of "order=" and takes the rest of the text. "order=7%3A1001%3Agold"
    // gives "7:1001:gold", and the order id below becomes "wx-7:1001:gold".
    std::string passBack = at == std::string::npos ? std::string() : Unescape(page.substr(at + 6));
    Paid(h, ReceiptFor("wx-" + passBack, "0", passBack));
    return wf::Value();
  });
  InstallVoiceStandIn(host);
}

}  // namespace app
