/*
 * Holds the mechanics that channel wrappers build on. Bus events are checked and turned into texts
 * or records here, then leave through CallJava, where the text and list overloads end in one call
 * on the host activity. Host callbacks for payments are logged and raised again as bus events.
 * Listeners and delayed calls are remembered per wrapper so that OnDestroy can undo them. Edition
 * data comes from VersionMgr, whose current edition may be unset.
 */
#include "sdk/channels/common/channel_wrapper.h"

#include <algorithm>
#include <limits>

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

struct FrameDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<ChannelWrapper>("ChannelWrapper").Base(IPluginGameSDK::Type()).info();
};

}  // namespace

bool LoginRepeatGuard::IsRepeat(const std::string& token, const std::string& held) const {
  // A token accepted at 10.0 s and brought again at 10.6 s is a repeat; at 11.2 s it counts as a
  // new login. A different token passes at once.
  return token == held && wf::Clock::Instance().realtimeSinceStartup() - lastSdkLoginOkTime < 1.0f;
}

void LoginRepeatGuard::Accept() { lastSdkLoginOkTime = wf::Clock::Instance().realtimeSinceStartup(); }

const wf::TypeInfo& ChannelWrapper::Type() { return *wf::Lazy<FrameDescription>().info; }

void ChannelWrapper::OnDestory() {
  for (const auto& held : listeners_) ZEventCenter::RemoveEventListener(held.event, held.listener);
  // Cleared only after the loop, which needs the stored pairs to unsubscribe; a second call then
  // finds nothing to remove.
  listeners_.clear();
}

// OnDestory is virtual, so a wrapper's own version runs here too. Pending calls must be stopped
// because their closures may hold this wrapper, and one firing later would use a destroyed object.
void ChannelWrapper::OnDestroy() {
  OnDestory();
  for (std::uint32_t id : delayed_) BehaviourUtil::StopRoutine(id);
  delayed_.clear();
}

const std::string& ChannelWrapper::LoginField() const {
  // Static because a reference is returned. A wrapper that keeps this default counts as logged out
  // whenever SDK login is on.
  static const std::string kNone;
  return kNone;
}

bool ChannelWrapper::IsLoginSuccess(bool isOpenUseLogin) {
  // LoginField and OpenUserLogin are both virtual, so overriding these two is enough to adapt the
  // test to a channel.
  return LoginTest(LoginField(), isOpenUseLogin, [this] { OpenUserLogin(); });
}

void ChannelWrapper::OnInitSuccess(const std::string& message) {
  EDebug::Log("SDK 初始化成功 " + message + " " + std::to_string(RealTime()));
}
void ChannelWrapper::OnInitFail(const std::string& message) { EDebug::Log("SDK 初始化失败！" + message); }
void ChannelWrapper::OnPaySuccess(const std::string&) {
  EDebug::Log("SDK 支付成功 " + std::to_string(RealTime()));
  RaisePaySuccess();
}
void ChannelWrapper::OnPayFail(const std::string&) {
  EDebug::Log("SDK 支付失败 " + std::to_string(RealTime()));
  RaisePayFail();
}
void ChannelWrapper::OnExitGameFail(const std::string& message) { EDebug::Log("SDK 退出游戏失败！" + message); }
void ChannelWrapper::OnLogoutFail(const std::string& message) { EDebug::Log("SDK 用户退出失败！" + message); }

void ChannelWrapper::RaisePaySuccess() { ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::PAY_SUCCESS)); }
void ChannelWrapper::RaisePayFail() { ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::PAY_FAIL)); }

void ChannelWrapper::CallJava(std::string_view method, std::initializer_list<wf::Value> args) {
  CallJava(method, std::vector<wf::Value>(args));
}

void ChannelWrapper::CallJava(std::string_view method, const std::vector<wf::Value>& args) {
  wf::JavaRef activity = PluginsSdkMgr::Instance().java();
  if (!activity) throw wf::JavaError("java.lang.IllegalStateException", "no host activity for " + std::string(method));
  wf::Java().Call(*activity, method, std::span<const wf::Value>(args), wf::JavaType::Void);
}

void ChannelWrapper::CallJava(std::string_view method, const std::vector<std::string>& texts) {
  std::vector<wf::Value> args;
  args.reserve(texts.size());
  for (const auto& text : texts) args.emplace_back(text);
  CallJava(method, args);
}

void ChannelWrapper::DelayCall(float seconds, std::function<void()> call) {
  // Ids that are no longer pending are dropped at each new call; otherwise the list would grow as
  // long as the wrapper lives.
  std::erase_if(delayed_, [](std::uint32_t id) { return !BehaviourUtil::IsPending(id); });
  delayed_.push_back(BehaviourUtil::DelayCall(seconds, std::move(call)));
}

bool ChannelWrapper::IsSdkLogin() { return VersionMgr::Instance().isSdkLogin; }

bool ChannelWrapper::LoginTest(const std::string& held, bool isOpenUseLogin, const std::function<void()>& open) {
  if (!IsSdkLogin()) return true;
  if (!held.empty()) return true;
  if (isOpenUseLogin && open) open();
  return false;
}

SdkForm ChannelWrapper::CommonLoginForm(const std::string& token) {
  if (!IsSdkLogin()) return {};
  return {{"cmdID", "6007"}, {"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}};
}

std::optional<std::vector<std::string>> ChannelWrapper::Slots(const ZEvent& ev, std::size_t count) {
  // The null test comes first because size() needs an argument list. Surplus arguments are
  // accepted: 7 of them with a count of 5 yield the first 5 texts.
  if (!ev.args || ev.args->size() < count) {
    EDebug::LogError(ev.name + ": the event carries fewer than " + std::to_string(count) + " arguments, ignored");
    return std::nullopt;
  }
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const wf::Value& slot = (*ev.args)[i];
    if (slot.IsNone()) {
      EDebug::LogError(ev.name + ": argument " + std::to_string(i) + " is null, ignored");
      return std::nullopt;
    }
    texts.push_back(slot.ToText());
  }
  return texts;
}

std::optional<std::vector<std::string>> ChannelWrapper::Slots(const ZEvent& ev, std::size_t count,
                                                              std::initializer_list<std::size_t> read) {
  // A short event goes to the strict overload, which logs it and returns none.
  if (!ev.args || ev.args->size() < count) return Slots(ev, count);
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const wf::Value& slot = (*ev.args)[i];
    // With count 3 and read {0, 2}, a null in slot 1 becomes an empty text, so slot 2 keeps its
    // index; a null in slot 2 refuses the event.
    bool needed = std::find(read.begin(), read.end(), i) != read.end();
    if (slot.IsNone() && needed) {
      EDebug::LogError(ev.name + ": argument " + std::to_string(i) + " is null, ignored");
      return std::nullopt;
    }
    texts.push_back(slot.IsNone() ? std::string() : slot.ToText());
  }
  return texts;
}

std::optional<PayInfo> ChannelWrapper::PayOf(const ZEvent& ev) {
  // The texts are discarded: this call only proves that 15 slots exist without a null before Parse
  // reads the raw arguments.
  if (!Slots(ev, 15)) return std::nullopt;
  return PayInfo::Parse(*ev.args);
}

std::optional<RoleRecord> ChannelWrapper::RoleOf(const ZEvent& ev) {
  // The same gate as in PayOf, here for the 17 slots of a role record.
  if (!Slots(ev, 17)) return std::nullopt;
  return CreatRoleInfo::Parse(*ev.args);
}

std::vector<std::string> ChannelWrapper::Parts(const std::string& message, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // An empty separator would match at `start` each time without moving it, and the loop would
  // never end.
  if (separator.empty()) return {message};
  for (;;) {
    std::size_t at = message.find(separator, start);
    // "a;;b" cut at ";" gives "a", "" and "b". An empty message gives one empty part, so the
    // result always has at least one element.
    parts.push_back(message.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + separator.size();
  }
}

std::optional<std::int32_t> ChannelWrapper::ScaledAmount(const std::string& amount, std::int32_t factor) {
  std::int64_t whole = 0;
  if (!wf::TryParseInt64(amount, whole)) {
    EDebug::LogError("the pay amount is not a whole number: no order");
    return std::nullopt;
  }
  // Both fit 32 bits, so the product fits 64 without wrapping.
  if (whole > std::numeric_limits<std::int32_t>::max() || whole < std::numeric_limits<std::int32_t>::min()) {
    EDebug::LogError("the pay amount is out of range: no order");
    return std::nullopt;
  }
  std::int64_t scaled = whole * factor;
  // With factor 100, "648" becomes 64800 and 21474836 still fits as 2147483600, but 21474837 would
  // give 2147483700, above the int32 limit, and is refused.
  if (scaled > std::numeric_limits<std::int32_t>::max() || scaled < std::numeric_limits<std::int32_t>::min()) {
    EDebug::LogError("the pay amount is out of range: no order");
    return std::nullopt;
  }
  return static_cast<std::int32_t>(scaled);
}

float ChannelWrapper::RealTime() { return wf::Clock::Instance().realtimeSinceStartup(); }

std::string ChannelWrapper::SdkInfo() {
  const auto& current = VersionMgr::Instance().currentVS;
  return current ? TextOf(current->sdkinfo) : std::string();
}

}  // namespace game
