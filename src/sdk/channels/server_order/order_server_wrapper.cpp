#include "sdk/channels/server_order/order_server_wrapper.h"

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/edebug.h"
#include "core/estring.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/base/object.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/google_pay_mgr.h"
#include "sdk/plugins_sdk_mgr.h"
#include "sdk/sdkwww.h"
#include "startup/version_mgr.h"
#include "ui/float_text_mgr.h"

namespace game {

// One order request in flight. It owns its purchase, so a later purchase cannot change what this answer pays, and
// it tells the wrapper when the request ends without an answer (a logout from inside the game stops every
// routine, and the callback that would have released the guard is dropped with it).
struct OrderTicket {
  wf::Ref<OrderServerWrapper> wrapper;
  std::uint64_t serial = 0;
  PayInfo info;
  bool answered = false;

  ~OrderTicket() {
    if (answered) return;
    // Runs while routines are torn down: it only releases, it logs nothing.
    if (auto* self = wrapper.Alive()) self->Release(serial);
  }
  void Answer(bool success, const std::string& text) {
    answered = true;
    if (auto* self = wrapper.Alive()) self->SignCallBack(serial, info, success, text);
  }
};

namespace {

struct OrderFrameDescription {
  const wf::TypeInfo* info =
      &wf::TypeBuilder<OrderServerWrapper>("OrderServerWrapper").Base(ChannelWrapper::Type()).info();
};

constexpr const char* kFailureLine = "支付回调失败 arg： {0}";

const VersionInfo* Edition() { return VersionMgr::Instance().currentVS.get(); }

}  // namespace

const wf::TypeInfo& OrderServerWrapper::Type() { return *wf::Lazy<OrderFrameDescription>().info; }

std::string OrderServerWrapper::Name() const { return GetTypeInfo()->name(); }

void OrderServerWrapper::OpenUserLogin() {
  float delay = isOut ? openDelayWhenOut : openDelayOtherwise;
  if (delay > 0)
    DelayCall(delay, [this] { OpenChannelLogin(); });
  else
    OpenChannelLogin();
  isOut = false;
}

void OrderServerWrapper::OnLoginSuccess(const std::string& message) {
  auto fields = Parts(message, "*");
  if (fields.size() < LoginFieldCount()) {
    EDebug::LogError(Name() + ": the login message has " + std::to_string(fields.size()) + " fields, " +
                     std::to_string(LoginFieldCount()) + " needed; ignored");
    return;
  }
  TakeLogin(fields);
  EDebug::Log(Name() + ": login taken " + std::to_string(RealTime()));
  HttpLogin();
}

void OrderServerWrapper::OnPaySuccess(const std::string&) { EDebug::Log(Name() + ": pay success, not reported"); }
void OrderServerWrapper::OnPayFail(const std::string&) { EDebug::Log(Name() + ": pay fail, not reported"); }

bool OrderServerWrapper::PrepareOrder(PayInfo&) { return true; }

void OrderServerWrapper::UserPay(ZEvent& ev) {
  if (oneOrderAtATime && payInfo) {
    ShowFloat(kPayingText);
    return;
  }
  auto info = PayOf(ev);
  if (!info) return;
  // Before the record is held: a purchase refused here must not keep the guard set.
  if (!PrepareOrder(*info)) return;
  SdkForm form = BuildOrderParam2WWWForm(*info);
  payInfo = *info;
  auto ticket = std::make_shared<OrderTicket>();
  ticket->wrapper = wf::Ref<OrderServerWrapper>(this);
  ticket->serial = ++orderSerial_;
  ticket->info = *info;
  EDebug::Log(Name() + ": order " + info->orderId + " posted");
  Sdkwww::Request(
      OrderUrl(), wf::HttpFields(form.begin(), form.end()),
      [ticket](bool success, const std::string& text) { ticket->Answer(success, text); }, orderTimeout);
}

void OrderServerWrapper::Release(std::uint64_t serial) {
  // A purchase that replaced this one is still out and keeps the record.
  if (serial == orderSerial_) payInfo.reset();
}

void OrderServerWrapper::SignCallBack(std::uint64_t serial, const PayInfo& info, bool success,
                                      const std::string& text) {
  // First: a pay call that throws must not keep every later purchase refused.
  Release(serial);
  if (!success) {
    EDebug::Log(EString::EFormat(kFailureLine, text));
    ShowFloat(kPayFailedText);
    return;
  }
  if (text.empty()) return;
  nlohmann::ordered_json reply;
  try {
    reply = wf::ParseJson(text);
  } catch (const std::exception& e) {
    EDebug::Log(EString::EFormat(kFailureLine, text));
    if (errorLineForBadReply) EDebug::LogError(Name() + ": the order reply is not JSON: " + e.what());
    return;
  }
  if (!reply.is_object() || !wf::Find(reply, "code")) return;
  auto code = CodeOf(reply);
  if (!code || *code != 0) {
    EDebug::Log(EString::EFormat(kFailureLine, text));
    return;
  }
  PayOnCode0(info, reply);
}

std::optional<std::uint32_t> OrderServerWrapper::CodeOf(const nlohmann::ordered_json& reply) {
  const auto* code = wf::Find(reply, "code");
  if (!code) return std::nullopt;
  if (code->is_number_unsigned()) {
    auto v = code->get<std::uint64_t>();
    if (v <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(v);
    return std::nullopt;
  }
  if (code->is_number_integer()) {
    auto v = code->get<std::int64_t>();
    if (v >= 0 && v <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(v);
    return std::nullopt;
  }
  if (code->is_string()) {
    std::int64_t v = 0;
    const auto& text = code->get_ref<const std::string&>();
    if (wf::TryParseInt64(text, v) && v >= 0 && v <= std::numeric_limits<std::uint32_t>::max())
      return static_cast<std::uint32_t>(v);
  }
  return std::nullopt;
}

std::optional<std::string> OrderServerWrapper::ReplyText(const nlohmann::ordered_json& reply, const char* key) {
  const auto* member = wf::Find(reply, key);
  if (!member || member->is_null()) {
    EDebug::LogError(std::string("the order reply lacks \"") + key + "\": no pay call");
    return std::nullopt;
  }
  if (member->is_string()) return member->get<std::string>();
  if (member->is_number_unsigned()) return std::to_string(member->get<std::uint64_t>());
  if (member->is_number_integer()) return std::to_string(member->get<std::int64_t>());
  return wf::JsonText(*member);
}

void OrderServerWrapper::ReadChannelParams() {
  auto parts = Parts(SdkInfo(), "|");
  if (parts.size() < 4)
    EDebug::LogError(Name() + ": sdkinfo has " + std::to_string(parts.size()) + " parts, 4 expected; the rest empty");
  parts.resize(std::max<std::size_t>(parts.size(), 4));
  configId = parts[0];
  appid = parts[1];
  codeversion = parts[2];
  os = parts[3];
}

void OrderServerWrapper::ReadConfigId() { configId = Parts(SdkInfo(), "|")[0]; }

SdkForm OrderServerWrapper::LoginForm(std::initializer_list<std::pair<std::string, std::string>> pairs) {
  if (!IsSdkLogin()) return {};
  return SdkForm(pairs.begin(), pairs.end());
}

void OrderServerWrapper::AddConfigId(SdkForm& form, const std::string& id) {
  if (!form.empty() && !id.empty()) form.emplace_back("configId", id);
}

void OrderServerWrapper::HttpLogin() { PluginsSdkMgr::Instance().ReqSDKHttpLogin(); }

void OrderServerWrapper::BackToLogin(std::function<void()> then) { KRN::Logout(std::move(then)); }

std::string OrderServerWrapper::Joined(std::initializer_list<std::string> values) {
  std::string out;
  for (const auto& value : values) {
    if (&value != values.begin()) out += ':';
    out += value;
  }
  return out;
}

std::string OrderServerWrapper::OrderUrl() { return Edition() ? TextOf(Edition()->orderurl) : std::string(); }
std::string OrderServerWrapper::PayCbUrl() { return Edition() ? TextOf(Edition()->paycburl) : std::string(); }
std::string OrderServerWrapper::DashedPayCbUrl() { return wf::ReplaceAll(PayCbUrl(), ":", "-"); }

std::string OrderServerWrapper::ProductIdOf(const std::string& productName) {
  auto* products = KRN::ProductsCfgMgr();
  return products ? products->GetProductID(productName) : std::string();
}

void OrderServerWrapper::ShowFloat(const std::string& text) {
  EDebug::Log("Float_normal: " + text);
  if (KRN::isNull()) return;
  if (auto* floats = KRN::FloatTextMgr()) floats->FloatText(FLOAT_TEXT_ID::Float_normal, 0, {wf::Value(text)});
}

}  // namespace game
