// One purchase receipt: its text, the fields taken from it and the form it is delivered with.
#include <map>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/pelko_pay_mgr.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"

namespace game {
namespace {

using Pairs = std::map<std::string, std::string, std::less<>>;

std::string Join(const std::vector<std::string>& items, char separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    out += items[i];
  }
  return out;
}

Pairs SplitPairs(const std::string& info) {
  auto items = wf::SplitKeepEmpty(info, "*");
  if (items.size() % 2 != 0) throw wf::Error("a receipt text is not made of key and value pairs");
  Pairs pairs;
  for (std::size_t i = 0; i < items.size(); i += 2)
    if (!pairs.emplace(items[i], items[i + 1]).second) throw wf::Error("a receipt text repeats the key " + items[i]);
  return pairs;
}

const std::string& Required(const Pairs& pairs, const char* key) {
  auto it = pairs.find(key);
  if (it == pairs.end()) throw wf::Error(std::string("a receipt text lacks the key ") + key);
  return it->second;
}

bool IsHttpUrl(const std::string& url) {
  std::string lower = wf::ToLowerAscii(url.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The YSDK pay arguments of the moment (open id, pay token, platform, platform key), from the YSDK channel.
std::vector<std::string> YsdkPayArgs() {
  const auto row = RowOfKey("yyb");
  auto* yyb = row ? PluginsSdkMgr::Instance().PluginAt(*row) : nullptr;
  const wf::MethodInfo* get = yyb ? yyb->GetTypeInfo()->FindMethod("GetPayargs", 0) : nullptr;
  if (!get) throw wf::Error("a YSDK receipt needs the YSDK channel's pay arguments");
  std::vector<std::string> out;
  wf::Value args = get->invoke(yyb, {});
  for (const wf::Value& v : args.AsArray()) out.push_back(v.ToText());
  return out;
}

}  // namespace

PelkoPayMgr::PayInfo PelkoPayMgr::PayInfo::Parse(const std::string& info) {
  PayInfo p;
  p.mainInfo = info;
  Pairs pairs = SplitPairs(info);
  if (auto it = pairs.find("sdkType"); it != pairs.end()) {
    std::int32_t kind = 0;
    if (!wf::TryParseInt(it->second, kind)) throw wf::Error("a receipt's sdkType is not a whole number");
    p.sdkType = static_cast<SdkType>(kind);
  }
  if (!p.isYsdk()) {
    p.receiptData = Required(pairs, "receiptData");
    p.environment = Required(pairs, "environment");
    p.transactionId = Required(pairs, "transactionId");
  }
  p.roleid = Required(pairs, "roleid");
  p.serverId = Required(pairs, "serverId");
  p.type = Required(pairs, "type");
  p.amount = Required(pairs, "amount");
  p.orderId = Required(pairs, "orderId");
  p.pcbUrl = Required(pairs, "pcbUrl");
  p.appKey = Required(pairs, "appKey");
  p.eargs = Required(pairs, "eargs");
  if (!IsHttpUrl(p.pcbUrl)) throw wf::Error("a receipt's callback address is not http(s)");
  return p;
}

wf::HttpFields PelkoPayMgr::PayInfo::ToForm() {
  wf::HttpFields form;
  if (!isYsdk()) {
    form.emplace_back("receipt-data", receiptData.value_or(""));
    form.emplace_back("environment", environment.value_or(""));
    form.emplace_back("transactionId", transactionId.value_or(""));
  } else {
    // The pay arguments go stale, so each request takes the current ones; a short "eargs" is extended to hold them.
    auto items = wf::SplitKeepEmpty(eargs, ":");
    auto current = YsdkPayArgs();
    if (items.size() < current.size()) items.resize(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) items[i] = current[i];
    eargs = Join(items, ':');
  }
  form.emplace_back("roleid", roleid);
  form.emplace_back("serverid", serverId);
  form.emplace_back("creditType", type);
  form.emplace_back("amount", amount);
  form.emplace_back("orderid", orderId);
  form.emplace_back("appKey", appKey);
  form.emplace_back("eargs", eargs);
  return form;
}

bool PelkoPayMgr::PayInfo::CanRequest() const {
  return wf::Clock::Instance().realtimeSinceStartup() - requestTime > 15.0f * static_cast<float>(requestCount);
}

void PelkoPayMgr::PayInfo::OnRequest() {
  requestTime = wf::Clock::Instance().realtimeSinceStartup();
  ++requestCount;
}

std::string PelkoPayMgr::Redacted(const std::string& info) {
  auto items = wf::SplitKeepEmpty(info, "*");
  for (std::size_t i = 0; i + 1 < items.size(); i += 2)
    if (items[i] == "appKey" || items[i] == "receiptData" || items[i] == "eargs") items[i + 1] = "(hidden)";
  return Join(items, '*');
}

}  // namespace game
