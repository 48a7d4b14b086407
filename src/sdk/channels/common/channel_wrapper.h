// What every channel wrapper shares. A wrapper is a component of "sdks" that bridges the game and one channel SDK
// of the host app: it hears the game's pay and role events on the bus, calls the host activity's Java methods by
// name, answers the host's callbacks by name, hands the manager its login form and raises the pay result events.
// The frame holds the mechanics; each wrapper file holds only how its channel differs: its method names, argument
// lists, message layouts and form keys, which are a wire contract with the host app and the servers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/value.h"
#include "sdk/sdk_records.h"

namespace game {

// The repeat guard of a login callback: a login that brings the held token again within a second of the last
// accepted one is the channel calling twice, not a new login.
struct LoginRepeatGuard {
  float lastSdkLoginOkTime = 0;
  // True when `token` equals `held` and less than 1.0 s of real time has passed since the last accepted login.
  bool IsRepeat(const std::string& token, const std::string& held) const;
  // Marks a login as accepted now.
  void Accept();
  void Clear() { lastSdkLoginOkTime = 0; }
};

class ChannelWrapper : public IPluginGameSDK {
 public:
  // The component's description: its callbacks come from the plug-in contract; a wrapper adds its own names.
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  // Removes every listener this wrapper added and forgets its pending delayed calls; a later Init adds them anew.
  virtual void OnDestory();
  // A destroyed wrapper hears nothing more: its listeners go and its pending delayed calls are cancelled.
  void OnDestroy() override;

  // The frame's defaults; wrappers override what their channel does otherwise.
  void Init() override {}
  SdkForm ReqSDKHttpLogin() override { return {}; }
  bool IsLoginSuccess(bool isOpenUseLogin) override;
  void OpenUserLogin() override {}
  void RoleEnterGame(ZEvent&) override {}
  void UserPay(ZEvent&) override {}
  void OnInitSuccess(const std::string& message) override;
  void OnInitFail(const std::string& message) override;
  void OnLoginSuccess(const std::string&) override {}
  void OnLoginFail(const std::string&) override {}
  void OnUserSwitchSuccess(const std::string&) override {}
  void OnUserSwitchFail(const std::string&) override {}
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void OnExitGameSuccess(const std::string&) override {}
  void OnExitGameFail(const std::string& message) override;
  void OnLogoutSuccess(const std::string&) override {}
  void OnLogoutFail(const std::string& message) override;

  // "EV_OnPaySuccess" and "EV_OnPayFail", without arguments.
  static void RaisePaySuccess();
  static void RaisePayFail();

 protected:
  // The held value whose emptiness means "logged out"; the login test checks it.
  virtual const std::string& LoginField() const;

  // Subscribes `Handler` of `self` to `event` and remembers it for OnDestory. The bus keeps one listener per
  // (object, method), so a second Init adds nothing.
  template <auto Handler, class Self>
  void Listen(const char* event, Self* self) {
    auto listener = EventFunc<ZEvent>::template Bind<Handler>(self);
    ZEventCenter::AddEventListener(event, listener);
    for (const auto& held : listeners_)
      if (held.event == event && held.listener == listener) return;
    listeners_.push_back({event, listener});
  }

  // A synchronous call of the host activity's instance method. Texts and int32s only; the Java signature follows
  // from them. No host, no method or a Java exception throws and ends the caller.
  static void CallJava(std::string_view method, std::initializer_list<wf::Value> args = {});
  static void CallJava(std::string_view method, const std::vector<wf::Value>& args);
  static void CallJava(std::string_view method, const std::vector<std::string>& texts);

  // A delayed call owned by this wrapper: cancelled when the wrapper is destroyed (and, like every delayed call,
  // by a scene load or a logout from inside the game).
  void DelayCall(float seconds, std::function<void()> call);

  // The login test of the frame: true without SDK login or with `held` filled; otherwise false, having called
  // `open` first when isOpenUseLogin is true.
  static bool LoginTest(const std::string& held, bool isOpenUseLogin, const std::function<void()>& open);
  // The login form's common keys in their order ("cmdID" "6007", "token", "checkID", "userType"); empty when the
  // edition does not log in through a channel. Wrappers append their own keys to a non-empty form.
  static SdkForm CommonLoginForm(const std::string& token);
  static bool IsSdkLogin();

  // The texts of an event's argument slots 0 .. count-1. None when the event carries fewer, or a null among them;
  // that is logged (the event's name, never its content) and the handler does nothing.
  static std::optional<std::vector<std::string>> Slots(const ZEvent& ev, std::size_t count);
  // As above for a handler that reads only the slots in `read`: a null elsewhere is no reason to refuse the event
  // and comes as an empty text.
  static std::optional<std::vector<std::string>> Slots(const ZEvent& ev, std::size_t count,
                                                       std::initializer_list<std::size_t> read);
  // The parsed records, or none (logged as above) for a short or null-holding event.
  static std::optional<PayInfo> PayOf(const ZEvent& ev);
  static std::optional<RoleRecord> RoleOf(const ZEvent& ev);
  // A host message cut at `separator`, every part kept (empty ones too).
  static std::vector<std::string> Parts(const std::string& message, std::string_view separator);

  // A whole number of the amount text times `factor` (yuan to fen is 100). None, with an error line, when the text
  // is not a whole number or the product does not fit an int32: such a purchase makes no order and no pay call.
  static std::optional<std::int32_t> ScaledAmount(const std::string& amount, std::int32_t factor);

  // Real time since start-up, the clock of the repeat guards and debug lines.
  static float RealTime();
  // The edition's sdkinfo text (empty when unset or without a chosen edition).
  static std::string SdkInfo();

 private:
  struct HeldListener {
    std::string event;
    EventFunc<ZEvent> listener;
  };
  std::vector<HeldListener> listeners_;
  std::vector<std::uint32_t> delayed_;
};

}  // namespace game
