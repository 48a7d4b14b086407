// The client-built order channels that report each step of their life through a callback of their own: init,
// login, login failure, pay success and failure, exit and logout. The login opens after a short delay, and the
// first one after a channel logout after a second delay; a channel logout returns the game to its login scene a
// moment later. How a login message is taken differs by channel: only once the game stands at its login scene
// (deferred), stored at once and sent from the login scene, or stored and sent at once.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "sdk/channels/client_order/client_order_wrapper.h"

namespace game {

class FullCallbackWrapper : public ClientOrderWrapper {
 public:
  void OpenUserLogin() override;
  void OnInitSuccess(const std::string& message) override;
  void OnInitFail(const std::string& message) override;
  void OnLoginSuccess(const std::string& message) override;
  // Both forget the login texts.
  void OnLoginFail(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;
  // Every pay result reaches the game, whatever the channel's message.
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  // The channel's notice of an account switch: logged only.
  void LogoutSuccess();
  // The player logged out in the channel: set the flag, forget the login and, a moment later, back to the login
  // scene with the HTTP login as its callback.
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogoutFail(const std::string& message) override;

 protected:
  enum class Taking { Deferred, StoredThenSent, AtOnce };
  struct Opening {
    const char* java;    // the Java login, no arguments
    float openDelay;     // before the login step; 0: the step runs inside OpenUserLogin
    float reloginDelay;  // from the login step to the Java login when the logout flag was set
  };
  virtual Opening LoginOpening() const = 0;
  virtual Taking LoginTaking() const { return Taking::Deferred; }
  // The login texts by message field (field 1 first); a null entry is a field that is not kept.
  virtual std::vector<std::string*> LoginTexts() = 0;
  virtual float LogoutDelay() const { return 0.3f; }

  void LoginStep();
  void ForgetLogin() { Clear(LoginTexts()); }
  // KRN::Logout after `delay` seconds with `then` as its callback.
  void BackToLoginAfter(float delay, std::function<void()> then);

  // Role events read raw: the argument slots by position.
  enum RoleSlot : std::size_t {
    kRoleId = 0,
    kRoleName = 1,
    kRoleLv = 2,
    kServerId = 3,
    kServerName = 4,
    kCreatRoleTime = 5,
    kBalance = 7,
    kVipLevel = 8,
    kUnionName = 9,
    kWelcomeAddress = 10,
    kCurGlodNum = 12,
    kUnionID = 14,
  };
  // The texts of a role event's slots up to the last one in `read`. None, logged, for a shorter event or a null in
  // a slot that is read; a null elsewhere comes as an empty text, since the report does not carry it.
  static std::optional<std::vector<std::string>> RoleArgs(const ZEvent& ev, std::initializer_list<std::size_t> read);
  // The server clock in whole seconds, halves to even, as a decimal integer.
  static std::string ServerTime();
};

}  // namespace game
