/*
 * Carries a channel through login, pay results and logout, with timing and login handling chosen
 * by virtual methods of the subclass. OpenUserLogin leads, at once or delayed, to LoginStep, which
 * calls the Java login; the answer arrives in OnLoginSuccess, which fills the strings listed by
 * LoginTexts and sends the HTTP login. OnLogoutSuccess sets isOut and empties those strings, and
 * the next LoginStep reads the flag and waits longer.
 */
#include "sdk/channels/client_order/full_callback_wrapper.h"

#include <algorithm>
#include <cmath>

#include "core/edebug.h"
#include "core/krn.h"
#include "fight/time_mgr.h"

namespace game {

void FullCallbackWrapper::OpenUserLogin() {
  Opening opening = LoginOpening();
  EDebug::Log("open the channel login " + std::to_string(RealTime()));
  // The two delays add up after a logout: an openDelay of 0.5 and a reloginDelay of 1 put the Java
  // login 1.5 seconds after this call.
  if (opening.openDelay > 0)
    DelayCall(opening.openDelay, [this] { LoginStep(); });
  else
    LoginStep();
}

void FullCallbackWrapper::LoginStep() {
  Opening opening = LoginOpening();
  // The flag is read here and not in OpenUserLogin, so a logout that arrives during the opening
  // delay still counts.
  bool afterLogout = isOut;
  isOut = false;
  EDebug::Log(std::string("the channel login step") + (afterLogout ? ", after a logout " : " ") +
              std::to_string(RealTime()));
  if (afterLogout) {
    // The delayed call owns its copy of the name and does not need the wrapper.
    std::string java = opening.java;
    DelayCall(opening.reloginDelay, [java] { CallJava(java); });
  } else {
    CallJava(opening.java);
  }
}

void FullCallbackWrapper::OnInitSuccess(const std::string&) { EDebug::Log("SDK init success"); }
void FullCallbackWrapper::OnInitFail(const std::string& message) { EDebug::Log("SDK 初始化失败！" + message); }

void FullCallbackWrapper::OnLoginSuccess(const std::string& message) {
  auto texts = LoginTexts();
  auto parts = Parts(message, "*");
  // Null entries count too: a list of text, null, text needs three fields and keeps the first and
  // third.
  if (!HasFields(parts, texts.size())) return;
  EDebug::Log("channel login " + std::to_string(RealTime()));
  // Storing is wrapped up so that each case can choose when it happens; the captured pointers lead
  // to the strings that LoginTexts listed.
  auto store = [texts, parts] {
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i]) *texts[i] = parts[i];
  };
  switch (LoginTaking()) {
    case Taking::Deferred:
      // Only a login taken at the login scene counts; from anywhere else the game goes back there first and
      // the channel is asked again. KRN::Logout runs the action at once or drops it, so it may hold `this`.
      BackToLogin([store] {
        store();
        SendLogin();
      });
      break;
    case Taking::StoredThenSent:
      store();
      // Away from the login scene the send is dropped but the texts stay stored, whereas the
      // deferred case would drop both.
      BackToLogin(SendLogin);
      break;
    case Taking::AtOnce:
      store();
      SendLogin();
      break;
  }
}

void FullCallbackWrapper::OnLoginFail(const std::string&) {
  EDebug::Log("SDK login fail");
  ForgetLogin();
}

void FullCallbackWrapper::OnExitGameSuccess(const std::string&) {
  EDebug::Log("SDK exit");
  ForgetLogin();
}

void FullCallbackWrapper::OnPaySuccess(const std::string& message) {
  EDebug::Log("SDK pay success: " + message);
  RaisePaySuccess();
}

void FullCallbackWrapper::OnPayFail(const std::string& message) {
  EDebug::Log("SDK pay fail: " + message);
  RaisePayFail();
}

void FullCallbackWrapper::LogoutSuccess() { EDebug::Log("SDK account switch notice"); }

void FullCallbackWrapper::OnLogoutSuccess(const std::string&) {
  EDebug::Log("SDK logout " + std::to_string(RealTime()));
  // Flag and texts change now, not after the delay, so a login opened in between already sees the
  // logout.
  isOut = true;
  ForgetLogin();
  BackToLoginAfter(LogoutDelay(), SendLogin);
}

void FullCallbackWrapper::OnLogoutFail(const std::string& message) { EDebug::Log("SDK 用户退出失败！" + message); }

void FullCallbackWrapper::BackToLoginAfter(float delay, std::function<void()> then) {
  // The callback is moved into the delayed call, which must own it because this method returns
  // first.
  DelayCall(delay, [then = std::move(then)] { BackToLogin(then); });
}

std::optional<std::vector<std::string>> FullCallbackWrapper::RoleArgs(const ZEvent& ev,
                                                                      std::initializer_list<std::size_t> read) {
  // The highest slot read sets the length: reading 0, 3 and 12 asks for 13 slots. An empty list is
  // handled apart, since max_element would return an end iterator that must not be dereferenced.
  std::size_t count = read.size() == 0 ? 0 : *std::max_element(read.begin(), read.end()) + 1;
  return Slots(ev, count, read);
}

std::string FullCallbackWrapper::ServerTime() {
  double seconds = TimeMgr::Instance().serverTime();
  // nearbyint rounds in the default mode, to nearest with halves to even.
  return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

}  // namespace game
