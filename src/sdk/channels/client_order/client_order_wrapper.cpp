/*
 * Turns a pay event into one call of the channel's Java pay method, and gives the channels built
 * on this class their shared steps for login, logout and text building. UserPay reads the purchase
 * from the event and hands it to the virtual Pay. The state kept here is isOut: FullLogout sets
 * it, and OpenAfterLogout consumes it to decide whether the Java login waits.
 */
#include "sdk/channels/client_order/client_order_wrapper.h"

#include "core/edebug.h"
#include "core/estring.h"
#include "core/krn.h"
#include "platform/base/text.h"
#include "sdk/google_pay_mgr.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {

void ClientOrderWrapper::UserPay(ZEvent& ev) {
  auto pay = PayOf(ev);
  // An event that yields no purchase ends here, so an override of Pay can rely on a complete
  // PayInfo.
  if (pay) Pay(*pay);
}

SdkForm ClientOrderWrapper::LoginForm(std::initializer_list<std::pair<const char*, std::string>> keys) {
  if (!IsSdkLogin()) return {};
  SdkForm form{{"cmdID", "6007"}};
  for (const auto& [key, value] : keys) form.emplace_back(key, value);
  return form;
}

void ClientOrderWrapper::AddConfigId(SdkForm& form, const std::string& configId) {
  // An empty form means that no channel login takes place; appending to it would make it look like
  // a real one.
  if (!form.empty() && !configId.empty()) form.emplace_back("configId", configId);
}

bool ClientOrderWrapper::HasFields(const std::vector<std::string>& parts, std::size_t count, const char* what) {
  if (parts.size() >= count) return true;
  EDebug::LogError(std::string("the channel's ") + what + " message has " + std::to_string(parts.size()) + " fields, " +
                   std::to_string(count) + " expected: ignored");
  return false;
}

bool ClientOrderWrapper::TakeFields(const std::string& message, const std::vector<std::string*>& fields,
                                    const char* what) {
  auto parts = Parts(message, "*");
  // The count is checked before anything is stored, so a short message cannot leave old and new
  // login texts mixed.
  if (!HasFields(parts, fields.size(), what)) return false;
  std::size_t i = 0;
  for (std::string* field : fields) {
    if (field) *field = parts[i];
    ++i;
  }
  return true;
}

void ClientOrderWrapper::SendLogin() { PluginsSdkMgr::Instance().ReqSDKHttpLogin(); }

void ClientOrderWrapper::OpenAfterLogout(const char* java, float delay) {
  // The flag is copied before it is cleared, so one logout delays one opening and the next goes
  // out at once.
  bool delayed = isOut;
  isOut = false;
  EDebug::Log(std::string("open the channel login") + (delayed ? " after a logout " : " ") +
              std::to_string(RealTime()));
  if (delayed) {
    // The delayed call runs after this method has returned, so it holds its own copy of the name
    // and needs neither the pointer nor the wrapper.
    std::string method = java;
    DelayCall(delay, [method] { CallJava(method); });
  } else {
    CallJava(java);
  }
}

void ClientOrderWrapper::BackToLogin(std::function<void()> then) { KRN::Logout(std::move(then)); }

void ClientOrderWrapper::FullLogout(const std::vector<std::string*>& fields) {
  // Flag and fields must be settled before BackToLogin, since its callback can run inside that
  // call and would otherwise send the old login.
  isOut = true;
  Clear(fields);
  BackToLogin(SendLogin);
}

void ClientOrderWrapper::Clear(const std::vector<std::string*>& fields) {
  for (std::string* field : fields)
    if (field) field->clear();
}

std::string ClientOrderWrapper::Extra(std::string_view format, std::initializer_list<std::string> values) {
  std::vector<wf::Value> args;
  for (const auto& value : values) args.emplace_back(value);
  // With "{0}:{1}:{2}", the values "5", "" and "x" give "5::x", so later parts keep their
  // position.
  return EString::EFormat(format, args);
}

std::string ClientOrderWrapper::PayCallbackUrl() {
  const auto& current = VersionMgr::Instance().currentVS;
  return current ? TextOf(current->paycburl) : std::string();
}

std::string ClientOrderWrapper::NotifyValue() { return wf::ReplaceAll(PayCallbackUrl(), ":", "-"); }

std::string ClientOrderWrapper::FirstSdkInfoField() {
  std::string info = SdkInfo();
  // Without a "|", find returns npos, which substr takes as "up to the end".
  return info.substr(0, info.find('|'));
}

std::string ClientOrderWrapper::ProductId(const std::string& productName) {
  ProductsCfgMgr* products = KRN::ProductsCfgMgr();
  // A product table that is not there gives the same empty text as an unknown name, so callers
  // cannot tell the two apart.
  return products ? products->GetProductID(productName) : std::string();
}

}  // namespace game
