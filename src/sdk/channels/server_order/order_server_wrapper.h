// The wrappers whose purchase goes through the game's order server: the pay event becomes an order form posted to
// the edition's order endpoint, and the channel's Java pay method is called only when the server answers with code
// 0. Login, role data and logout are the channel frame's, with the login message cut at "*" and an optional
// delayed re-login after a logout. Each member file gives its form keys, its pay call and its callbacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/channels/common/channel_wrapper.h"

namespace game {

class OrderServerWrapper : public ChannelWrapper {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  static constexpr const char* kPayFailedText = "充值失败，请稍后再试";
  static constexpr const char* kPayingText = "正在充值，请耐心等待";

  void UserPay(ZEvent& ev) override;
  // Opens the channel login, waiting the member's delay for the case at hand; clears `isOut`.
  void OpenUserLogin() override;
  // Cuts the message at "*", keeps the member's fields and sends the game's HTTP login. A message with fewer
  // fields than the member reads is logged (without its content) and changes nothing.
  void OnLoginSuccess(const std::string& message) override;
  // Most channels of this family report no pay result; the members that do say so in their own file.
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;

  // A reply's "code" as an unsigned 32-bit number (a number or decimal text); none for anything else, which
  // counts as a failure, never as 0.
  static std::optional<std::uint32_t> CodeOf(const nlohmann::ordered_json& reply);

  // The purchase of the latest order request that is still out; none when idle.
  std::optional<PayInfo> payInfo;
  // Set by a member's logout callback: the next opening of the login waits (or, reversed, does not).
  bool isOut = false;
  // The channel parameters of the edition's sdkinfo, for the members that read them.
  std::string configId, appid, codeversion, os;
  // Seconds an order request may take; one that takes longer is a transport failure, so the one-order guard
  // cannot stay set by a server that never answers.
  float orderTimeout = 30;

 protected:
  // The opening delays in seconds, 0 for at once: with `isOut` set, and without.
  float openDelayWhenOut = 0.3f;
  float openDelayOtherwise = 0;
  // While an order request is out, a new purchase is refused with a floating text.
  bool oneOrderAtATime = false;
  // An order reply that is not JSON also writes an error line.
  bool errorLineForBadReply = true;

  // The Java call that opens the channel login.
  virtual void OpenChannelLogin() = 0;
  // How many "*"-separated fields the login message must have, and taking them.
  virtual std::size_t LoginFieldCount() const = 0;
  virtual void TakeLogin(const std::vector<std::string>& fields) = 0;

  // A member may change the purchase before its form is built (fen in place of yuan); false refuses it.
  virtual bool PrepareOrder(PayInfo& info);
  virtual SdkForm BuildOrderParam2WWWForm(const PayInfo& info) = 0;
  // The answer with code 0, for the purchase that asked for it.
  virtual void PayOnCode0(const PayInfo& info, const nlohmann::ordered_json& reply) = 0;

  // sdkinfo cut at every "|": configId, appid, codeversion, os. Missing parts are empty, logged once.
  void ReadChannelParams();
  // Only the first part of sdkinfo, as configId.
  void ReadConfigId();

  // The member's login form, its keys in wire order; empty when the edition does not log in through a channel.
  static SdkForm LoginForm(std::initializer_list<std::pair<std::string, std::string>> pairs);
  // The trailing "configId", only on a form that is sent and only when it is set.
  static void AddConfigId(SdkForm& form, const std::string& configId);

  // The game's HTTP login with this wrapper's form, as the manager sends it.
  static void HttpLogin();
  // Back to the login scene; `then` runs only when the game is there already.
  static void BackToLogin(std::function<void()> then);

  // Values joined by ":", as the pass-back texts are.
  static std::string Joined(std::initializer_list<std::string> values);
  static std::string OrderUrl();
  static std::string PayCbUrl();
  // The notification endpoint with every ":" made "-", so that it can sit inside a ":"-joined text.
  static std::string DashedPayCbUrl();
  static std::string ProductIdOf(const std::string& productName);
  // A member of the reply as text (a number in decimal); none, with a log line, when it is absent or null.
  static std::optional<std::string> ReplyText(const nlohmann::ordered_json& reply, const char* key);
  static void ShowFloat(const std::string& text);

  // The type's name, for log lines.
  std::string Name() const;

 private:
  friend struct OrderTicket;
  void SignCallBack(std::uint64_t serial, const PayInfo& info, bool success, const std::string& text);
  // The request of that serial has ended, answered or not.
  void Release(std::uint64_t serial);

  std::uint64_t orderSerial_ = 0;
};

}  // namespace game
