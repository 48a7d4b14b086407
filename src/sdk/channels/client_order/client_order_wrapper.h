// What the client-built order channels share: the purchase is built on the client from the pay event and goes to
// the channel's Java pay method at once, with no order server and nothing held back. Most of these channels open
// their login later after a logout (the logout flag `isOut`), take their login message as "*"-separated fields and
// answer only the callbacks their channel sends; a callback name the channel does not send does nothing here.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class ClientOrderWrapper : public ChannelWrapper {
 public:
  // Set by the logout callbacks; the next opening of the login reads and clears it.
  bool isOut = false;

  // The frame's callbacks answer nothing: each wrapper answers the names its channel sends.
  void OnInitSuccess(const std::string&) override {}
  void OnInitFail(const std::string&) override {}
  void OnPaySuccess(const std::string&) override {}
  void OnPayFail(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}
  void OnLogoutFail(const std::string&) override {}

  void UserPay(ZEvent& ev) override;

  // A Java call whose arguments are all texts.
  static void CallJavaTexts(std::string_view method, const std::vector<std::string>& texts) { CallJava(method, texts); }

 protected:
  // The channel's Java pay call for one purchase.
  virtual void Pay(const PayInfo&) {}

  // The login form: "cmdID" "6007", then `keys` in order; empty when the edition logs in without a channel.
  static SdkForm LoginForm(std::initializer_list<std::pair<const char*, std::string>> keys);
  // Appends "configId" to a non-empty form when the value is set.
  static void AddConfigId(SdkForm& form, const std::string& configId);

  // Stores the message's "*"-separated fields into `fields` by position (a null entry skips a field; further
  // fields are ignored). A message with fewer fields changes nothing: logged without its content, false.
  static bool TakeFields(const std::string& message, const std::vector<std::string*>& fields,
                         const char* what = "login");
  static bool HasFields(const std::vector<std::string>& parts, std::size_t count, const char* what = "login");
  // The game's HTTP login with this wrapper's form, through the manager.
  static void SendLogin();

  // Opens the login through `java` at once, or `delay` seconds later when the logout flag is set; the flag is
  // cleared at once either way.
  void OpenAfterLogout(const char* java, float delay);
  // Back to the login scene: `then` runs at once only when the game stands there; from anywhere else it is
  // dropped and the game returns to the login scene.
  static void BackToLogin(std::function<void()> then);
  // A channel logout: set the flag, empty `fields`, then back to the login scene with the HTTP login as callback.
  void FullLogout(const std::vector<std::string*>& fields);
  static void Clear(const std::vector<std::string*>& fields);

  // Texts joined by a positional format ("{0}:{1}:{2}"), an empty value leaving its place empty.
  static std::string Extra(std::string_view format, std::initializer_list<std::string> values);
  // The edition's pay notification endpoint, as it stands and with every ":" turned into "-" so that it can sit
  // inside a ":"-separated extra text.
  static std::string PayCallbackUrl();
  static std::string NotifyValue();
  // The sdkinfo text before its first "|" (the whole text without one).
  static std::string FirstSdkInfoField();
  // The store product id of a product name; empty for a name the product table does not hold.
  static std::string ProductId(const std::string& productName);
};

}  // namespace game
