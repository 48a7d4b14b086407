// The own-brand pay families' orders: each posts its form to the edition's order server and hands the signed
// or registered answer on. Signatures and pay tokens are never written to the log.
#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/date.h"
#include "platform/base/device.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugin_pelko.h"
#include "sdk/plugins_sdk_mgr.h"
#include "sdk/sdk_escape.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

const VersionInfo& Current() {
  const auto& current = VersionMgr::Instance().currentVS;
  if (!current) throw wf::Error("paying needs the chosen version entry");
  return *current;
}

std::string OrderUrl(const char* pay) {
  std::string url = TextOf(Current().orderurl);
  return pay ? wf::ReplaceAll(url, "@pay", pay) : url;
}

std::string PassBack(const PayInfo& p) {
  return EString::EFormat("{0}:{1}:{2}", wf::Value(p.serverId), wf::Value(p.roleId), wf::Value(p.productType));
}

std::string UserType() { return std::to_string(VersionMgr::Instance().userType); }

// The amount in fen; a text that is no whole number of yuan cannot be paid.
std::optional<std::int64_t> Fen(const PayInfo& p) {
  std::int64_t yuan = 0;
  if (!wf::TryParseInt64(p.amount, yuan) || yuan < 0 || yuan > INT64_MAX / 100) {
    EDebug::LogError("the amount of order " + p.orderId + " is not a whole number of yuan");
    PluginPelko::FloatNormal()(PluginPelko::kUnavailable);
    return std::nullopt;
  }
  return yuan * 100;
}

// The JSON object of an order answer, or none (logged) when the text is not one.
std::optional<nlohmann::ordered_json> AnswerObject(const std::string& arg) {
  auto json = nlohmann::ordered_json::parse(arg, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    EDebug::LogError("the order server's answer is not a JSON object");
    return std::nullopt;
  }
  return json;
}

// The answer as the log shows it: its signatures and pay addresses left out.
std::string Shown(const std::string& arg) {
  auto json = nlohmann::ordered_json::parse(arg, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "(" + std::to_string(arg.size()) + " bytes)";
  for (const char* key : {"sign", "orderSign", "mweb_url"})
    if (json.contains(key)) json[key] = "(hidden)";
  if (json.contains("data") && json["data"].is_object())
    for (const char* key : {"sign", "pay_url"})
      if (json["data"].contains(key)) json["data"][key] = "(hidden)";
  return json.dump();
}

void CallHost(const char* method, std::initializer_list<wf::Value> args) {
  auto host = PluginsSdkMgr::Instance().java();
  if (!host) throw wf::Error(std::string("no host app for ") + method);
  wf::Java().CallVoid(*host, method, args);
}

std::string KeyValues(const PayParams& params) {
  std::string out;
  for (const auto& [key, value] : params) {
    if (!out.empty()) out += '&';
    out += key + "=" + SdkUrlEscape(value);
  }
  return out;
}

void ParamsForSet(PayParams& params, bool second) {
  auto& settings = wf::Settings::Instance();
  params = {{"app_id", second ? settings.TextOr("sdk.pelko.alipayAppId2", "2021000000000002")
                              : settings.TextOr("sdk.pelko.alipayAppId1", "2021000000000001")},
            {"biz_content", ""},
            {"method", "alipay.trade.app.pay"},
            {"charset", "utf-8"},
            {"sign_type", "RSA2"},
            {"timestamp", ""},
            {"version", "1.0"},
            {"notify_url", ""}};
}

}  // namespace

std::string& ParamOf(PayParams& params, const std::string& key) {
  for (auto& [k, v] : params)
    if (k == key) return v;
  return params.emplace_back(key, "").second;
}

APelkoPay::APelkoPay(const std::string&) { ParamsForSet(payParams, false); }

void APelkoPay::InitPayParams() {
  ParamsForSet(payParams, true);
  callBackName = "alipay";
}

void APelkoPay::Pay(const PayInfo& p) {
  nlohmann::ordered_json biz;
  biz["body"] = p.productName;
  biz["subject"] = p.productName;
  biz["out_trade_no"] = p.orderId;
  biz["timeout_express"] = "30m";
  biz["total_amount"] = p.amount;
  biz["product_code"] = "QUICK_MSECURITY_PAY";
  biz["passback_params"] = PassBack(p);
  ParamOf(payParams, "notify_url") = wf::ReplaceAll(TextOf(Current().paycburl), "@pay", callBackName);
  ParamOf(payParams, "timestamp") = wf::FormatDate(wf::NowLocal(), "yyyy-MM-dd HH:mm:ss");
  ParamOf(payParams, "biz_content") = biz.dump();
  Sdkwww::Request(OrderUrl("zhifubao"), BuildOrderParamForm(), WhileAlive(life, this));
}

wf::HttpFields APelkoPay::BuildOrderParamForm() const {
  wf::HttpFields form(payParams.begin(), payParams.end());
  form.emplace_back("userType", UserType());
  return form;
}

std::string APelkoPay::BuildOrderParam() const { return KeyValues(payParams); }

void APelkoPay::SignCallBack(bool success, const std::string& arg) {
  if (!success) {
    EDebug::Log("签名异常，支付失败 arg:" + arg);
    return;
  }
  if (auto json = AnswerObject(arg); json && json->contains("sign") && (*json)["sign"].is_string()) {
    std::string order = BuildOrderParam();
    std::string sign = (*json)["sign"].get<std::string>();
    EDebug::Log(EString::EFormat("签名成功 完整订单信息： {0}&sign={1}", wf::Value(order), wf::Value("(hidden)")));
    CallHost("AlipayPelko", {wf::Value(order + "&sign=" + SdkUrlEscape(sign))});
  }
  EDebug::Log(EString::EFormat("签名成功 arg： {0}", wf::Value(Shown(arg))));
}

// The referer the host hands to the WeChat page: the pay domain under a host prefix of the edition, or of the
// app's package name and the edition tag's user type.
WPelkoPay::WPelkoPay(const std::string& prefix) {
  std::string head = prefix;
  if (head.empty() || head == "0") {
    auto parts = wf::SplitKeepEmpty(wf::Device::Instance().applicationIdentifier(), ".");
    head = parts.back() + std::to_string(VersionMgr::Instance().vsTag.userType) + ".";
  }
  std::string domain = wf::Settings::Instance().TextOr("sdk.pelko.payDomain", "pay.wavefall.test");
  referer = head.rfind("http://", 0) == 0 ? head + domain : "http://" + head + domain;
}

void WPelkoPay::Pay(const PayInfo& p) {
  auto fen = Fen(p);
  if (!fen) return;
  wf::HttpFields form{{"body", p.productName},
                      {"notify_url", wf::ReplaceAll(TextOf(Current().paycburl), "@pay", "weixin")},
                      {"total_fee", std::to_string(*fen)},
                      {"extra", PassBack(p)},
                      {"userType", UserType()}};
  Sdkwww::Request(OrderUrl("weixin"), std::move(form), WhileAlive(life, this));
}

void WPelkoPay::SignCallBack(bool success, const std::string& arg) {
  if (!success) return;
  if (auto json = AnswerObject(arg)) {
    const auto code = json->find("code");
    bool accepted = code != json->end() && code->is_number_integer() && code->get<std::int64_t>() == 0;
    if (!accepted)
      EDebug::LogError("weixin pay error arg:" + Shown(arg));
    else
      CallHost("WeixinPayPelko", {wf::Value(json->value("mweb_url", "")), wf::Value(referer)});
  }
  EDebug::Log(EString::EFormat("下单成功 arg： {0}", wf::Value(Shown(arg))));
}

XiMaPay::XiMaPay(const std::string& partner_id, const std::string& app_id, const std::string& return_url) {
  payParams = {{"partner_id", partner_id},
               {"app_id", app_id},
               {"wap_type", ""},
               {"money", ""},
               {"out_trade_no", ""},
               {"subject", ""},
               {"imei", PluginsSdkMgr::Instance().Game_getDeviceId()},
               {"qn", app_id},
               {"return_url", return_url}};
}

void XiMaPay::Pay(const PayInfo& p, const std::string& payType) {
  auto fen = Fen(p);
  if (!fen) return;
  ParamOf(payParams, "wap_type") = payType;
  ParamOf(payParams, "money") = std::to_string(*fen);
  ParamOf(payParams, "out_trade_no") = p.orderId;
  ParamOf(payParams, "subject") = p.productName;
  Sdkwww::Request(OrderUrl(nullptr), BuildOrderParamForm(p), WhileAlive(life, this));
}

wf::HttpFields XiMaPay::BuildOrderParamForm(const PayInfo& p) const {
  wf::HttpFields form(payParams.begin(), payParams.end());
  form.emplace_back("extra", PassBack(p));
  return form;
}

std::string XiMaPay::BuildOrderParam() const { return KeyValues(payParams); }

void XiMaPay::SignCallBack(bool success, const std::string& arg) {
  if (!success) {
    EDebug::Log("签名异常，支付失败 arg:" + arg);
    return;
  }
  AnswerObject(arg);
  EDebug::Log(EString::EFormat("签名成功 arg： {0}", wf::Value(Shown(arg))));
}

XiMaNewPay::XiMaNewPay(const std::string& merchant_no, const std::string& return_url) {
  payParams = {{"merchant_no", merchant_no},
               {"merchant_order_no", ""},
               {"notify_url", TextOf(Current().paycburl)},
               {"return_url", return_url},
               {"start_time", ""},
               {"trade_amount", ""},
               {"goods_name", ""},
               {"goods_desc", ""},
               {"sign_type", ""},
               {"sign", ""}};
}

void XiMaNewPay::Pay(const PayInfo& p) {
  ParamOf(payParams, "trade_amount") = p.amount;
  ParamOf(payParams, "goods_name") = p.productName;
  ParamOf(payParams, "goods_desc") = p.productName;
  Sdkwww::Request(OrderUrl(nullptr), BuildOrderParamForm(p), WhileAlive(life, this));
}

wf::HttpFields XiMaNewPay::BuildOrderParamForm(const PayInfo& p) {
  wf::HttpFields form;
  for (const char* key : {"notify_url", "return_url", "trade_amount", "goods_name", "goods_desc"})
    form.emplace_back(key, ParamOf(payParams, key));
  form.emplace_back("extra", PassBack(p));
  return form;
}

void XiMaNewPay::SignCallBack(bool success, const std::string& arg) {
  if (!success) {
    EDebug::Log("签名异常，支付失败 arg:" + arg);
    return;
  }
  AnswerObject(arg);
  EDebug::Log(EString::EFormat("签名成功 arg： {0}", wf::Value(Shown(arg))));
}

}  // namespace game
