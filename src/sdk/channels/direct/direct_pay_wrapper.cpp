/*
 * Gives direct-pay wrappers their Java calls, pay answers and edition values. Arguments travel as
 * label and text pairs: the labels serve the log, and the texts alone reach Java in list order.
 * Pay answers show their text and then raise the result event.
 */
#include "sdk/channels/direct/direct_pay_wrapper.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/settings.h"
#include "startup/version_mgr.h"
#include "ui/float_text_mgr.h"

namespace game {

void DirectPayWrapper::LoggedCall(std::string_view method, const Labelled& args) {
  std::string line(method);
  line += ":";
  // Method "Pay" with amount 6 and name x logs "Pay: amount=6 name=x". The line is written before
  // the call, so it remains even if the call throws.
  for (const auto& [label, value] : args) line += std::string(" ") + label + "=" + value;
  EDebug::Log(line);
  PlainCall(method, args);
}

void DirectPayWrapper::PlainCall(std::string_view method, const Labelled& args) {
  std::vector<std::string> texts;
  texts.reserve(args.size());
  // The label is dropped here, so reordering the pairs changes what Java receives.
  for (const auto& arg : args) texts.push_back(arg.second);
  CallJava(method, texts);
}

void DirectPayWrapper::ShowText(const std::string& text) {
  EDebug::Log("Float_normal: " + text);
  if (auto* floats = KRN::FloatTextMgr()) floats->FloatText(FLOAT_TEXT_ID::Float_normal, 0, {wf::Value(text)});
}

void DirectPayWrapper::PaidWithText() {
  ShowText("支付成功");
  RaisePaySuccess();
}

void DirectPayWrapper::FailedWithText(const std::string& text) {
  ShowText(text);
  RaisePayFail();
}

std::string DirectPayWrapper::PayExtra(const std::string& serverId, const std::string& roleId,
                                       const std::string& productType) {
  return serverId + ":" + roleId + ":" + productType;
}

std::string DirectPayWrapper::PayNotifyUrl() {
  const auto& current = VersionMgr::Instance().currentVS;
  return current ? TextOf(current->paycburl) : std::string();
}

std::optional<std::string> DirectPayWrapper::Scaled(const std::string& amount, std::int32_t factor) {
  // "6" with factor 100 gives "600"; "6.5" gives none.
  auto scaled = ScaledAmount(amount, factor);
  if (!scaled) return std::nullopt;
  return std::to_string(*scaled);
}

std::string ChannelSetting(std::string_view channel, std::string_view name) {
  // Channel "uc" and name "key" read "channels.uc.key".
  std::string path = "channels." + std::string(channel) + "." + std::string(name);
  return wf::Settings::Instance().TextOr(path, "");
}

}  // namespace game
