/*
 * Runs the overseas channel's login, store payment, role reports and logout. Host messages arrive
 * as "*"-separated text and are checked for length before any field is taken. A login fills the
 * account and device ids and then starts the HTTP login; a store purchase raises the pay event and
 * goes on to the receipt manager. isLoginShow follows the player from the login screen (0) into
 * the game (1) and decides which disconnect mark is sent.
 */
#include "sdk/channels/direct/plugin_english.h"

#include "core/edebug.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "sdk/google_pay_mgr.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

constexpr const char* kNetworkLost = "NetWork_DISCONNECTED";
// The listener added under this name in Init is removed in LoginShowEvent under that method's own
// copy of the text, so the two must stay equal.
constexpr const char* kFlowLogin = "FLOW_LOGIN";
// Has to match the length of the fields array in OnLoginSuccess, which is walked up to this count.
constexpr std::size_t kLoginFields = 7;
constexpr std::size_t kPurchaseFields = 8;

// The manager reads the attribution ids through this description; the currency is none until the host told it.
wf::FieldInfo CurrencyField() {
  wf::FieldInfo f;
  f.name = "changeCurrency";
  f.kind = wf::ValueKind::Text;
  // An unset currency reads as none and a none value unsets it again, so "not told yet" stays
  // distinct from an empty text.
  f.get = [](const void* self) {
    const auto& currency = static_cast<const PluginEnglish*>(self)->changeCurrency;
    return currency ? wf::Value(*currency) : wf::Value();
  };
  f.set = [](void* self, const wf::Value& v) {
    auto& currency = static_cast<PluginEnglish*>(self)->changeCurrency;
    if (v.IsNone())
      currency.reset();
    else
      currency = v.ToText();
  };
  return f;
}

struct Description {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginEnglish>("PluginEnglish")
                                  .Base(ChannelWrapper::Type())
                                  .Field("uid", &PluginEnglish::uid)
                                  .Field("Token", &PluginEnglish::Token)
                                  .Field("deviceIdStr", &PluginEnglish::deviceIdStr)
                                  .Field("android_id", &PluginEnglish::android_id)
                                  .Field("appsflyer_UID", &PluginEnglish::appsflyer_UID)
                                  .Field("adjust_Adid", &PluginEnglish::adjust_Adid)
                                  .Field("Gps_adid", &PluginEnglish::Gps_adid)
                                  .CustomField(CurrencyField())
                                  .Field("requestTime", &PluginEnglish::requestTime)
                                  .Field("requestCount", &PluginEnglish::requestCount)
                                  .Field("IsCheckPay", &PluginEnglish::IsCheckPay)
                                  .Field("isLoginShow", &PluginEnglish::isLoginShow)
                                  .Method<&PluginEnglish::LogOut>("LogOut")
                                  .Method<&PluginEnglish::OnGetSystemLanguage>("OnGetSystemLanguage")
                                  .Method<&PluginEnglish::OnPayCancel>("OnPayCancel")
                                  .Method<&PluginEnglish::OnPayConsumeSuccess>("OnPayConsumeSuccess")
                                  .Method<&PluginEnglish::OnPayQuery>("OnPayQuery")
                                  .Method<&PluginEnglish::OnRequestInit>("OnRequestInit")
                                  .info();
};

}  // namespace

const wf::TypeInfo& PluginEnglish::Type() { return *wf::Lazy<Description>().info; }

// Role creation and role upgrade share one handler, which tells them apart by the event's name.
// The closing call sends the host those update and download marks that are found in the
// preferences.
void PluginEnglish::Init() {
  Listen<&PluginEnglish::UserPay>(PluginsSdkMgr::USERPAY, this);
  Listen<&PluginEnglish::RoleEnterGame>(PluginsSdkMgr::ROLEENTERGAME, this);
  Listen<&PluginEnglish::DisconnectEvent>(kNetworkLost, this);
  Listen<&PluginEnglish::RoleCollectData>(PluginsSdkMgr::CREATEROLE, this);
  Listen<&PluginEnglish::RoleCollectData>(PluginsSdkMgr::ROLEUPGRADE, this);
  Listen<&PluginEnglish::LoginShowEvent>(kFlowLogin, this);
  EventPushCheck();
}

SdkForm PluginEnglish::ReqSDKHttpLogin() {
  SdkForm form = CommonLoginForm(Token);
  // The user id is added just to a filled form; adding it to an empty one would make "nothing to
  // send" look like a request.
  if (!form.empty()) form.emplace_back("userid", uid);
  return form;
}

void PluginEnglish::OpenUserLogin() {
  const auto& version = VersionMgr::Instance();
  CallJava("LoginEnglish", std::vector<std::string>{TextOf(version.kochavaKey), TextOf(version.kochavaGUID)});
}

void PluginEnglish::UserPay(ZEvent& ev) {
  auto pay = PayOf(ev);
  if (!pay) return;
  // Joined as server, role, product type and amount: server 12, role 3001, type 2 and amount 4.99
  // give "12:3001:2:4.99".
  std::string extra = pay->serverId + ":" + pay->roleId + ":" + pay->productType + ":" + pay->amount;
  std::string productId = KRN::ProductsCfgMgr()->GetProductID(pay->productName);
  EDebug::Log("PayEnglish: productId=" + productId + " amount=" + pay->amount + " gold=" + pay->gold +
              " extra=" + extra);
  CallJava("PayEnglish", std::vector<std::string>{productId, pay->amount, pay->gold, extra});
}

// The host receives a plain list, so position carries the meaning. The type code comes first (2
// for a created role, 3 for a level-up), then slots 2, 1 and 0 in that turned order, then 3, 4, 5,
// 7, 8 and 9. Slot 6 is not passed on.
void PluginEnglish::RoleCollectData(ZEvent& ev) {
  auto s = Slots(ev, 10);
  if (!s) return;
  const auto& v = *s;
  auto type = ev.name == PluginsSdkMgr::CREATEROLE ? UserExtraData::TYPE_CREATE_ROLE : UserExtraData::TYPE_LEVEL_UP;
  CallJava("collectDataGA", std::vector<std::string>{std::to_string(static_cast<std::int32_t>(type)), v[2], v[1], v[0],
                                                     v[3], v[4], v[5], v[7], v[8], v[9]});
}

void PluginEnglish::RoleEnterGame(ZEvent& ev) {
  auto s = Slots(ev, 2);
  if (!s) return;
  // Set after the slot check, so an enter-game event without its two slots leaves the state as it
  // was.
  isLoginShow = 1;
  CallJava("EnterEnglish", std::vector<std::string>{(*s)[0] + "_" + (*s)[1]});
}

// Before the login screen or the game has been reached isLoginShow is still -1, and a disconnect
// then sends no mark.
void PluginEnglish::DisconnectEvent(ZEvent&) {
  if (isLoginShow == 1)
    CallJava("EventConnect");
  else if (isLoginShow == 0)
    CallJava("LoginEventConncect");
}

// The array lists the members in message order, so reordering it would put ids into the wrong
// members. A message with fewer than seven parts changes nothing, and parts after the seventh are
// ignored.
void PluginEnglish::OnLoginSuccess(const std::string& message) {
  auto parts = Parts(message, "*");
  if (parts.size() < kLoginFields) {
    EDebug::LogError("overseas login message has too few parts, ignored");
    return;
  }
  std::string* fields[] = {&uid, &Token, &deviceIdStr, &android_id, &appsflyer_UID, &adjust_Adid, &Gps_adid};
  for (std::size_t i = 0; i < kLoginFields; ++i) *fields[i] = parts[i];
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginEnglish::OnLoginFail(const std::string&) { LogOut(); }

// Empties the account and device ids but leaves the three advertising ids, which ClearLogin
// removes as well. A failed login takes this shorter path, a finished logout the longer one.
void PluginEnglish::LogOut() {
  uid.clear();
  Token.clear();
  deviceIdStr.clear();
  android_id.clear();
}

void PluginEnglish::ClearLogin() {
  LogOut();
  appsflyer_UID.clear();
  adjust_Adid.clear();
  Gps_adid.clear();
}

// The currency and the poll outlive a logout: they belong to the device and the store, not the account.
void PluginEnglish::OnLogoutSuccess(const std::string&) {
  ClearLogin();
  isLoginShow = 0;
  CallJava("LogoutEnglish");
  // The host is told to log out first; the game's own logout follows 0.3 s later and opens the
  // login when it calls back.
  DelayCall(0.3f, [this] { KRN::Logout([this] { OpenUserLogin(); }); });
}

void PluginEnglish::OnGetSystemLanguage(const std::string& message) { changeCurrency = message; }

// A cut-off purchase is neither announced nor queued. A whole one goes to the receipt manager even when a
// listener of the success event throws: the store has taken the money.
void PluginEnglish::OnPaySuccess(const std::string& message) {
  auto fields = Parts(message, "*");
  if (fields.size() < kPurchaseFields) {
    EDebug::LogError("store purchase message has too few parts, ignored");
    return;
  }
  // Drops parts beyond the eighth, so the receipt manager is handed exactly eight fields: a
  // message of ten parts loses its last two.
  fields.resize(kPurchaseFields);
  try {
    RaisePaySuccess();
  } catch (...) {
    // Either this call or the one after the try block runs, so the purchase is handed over once
    // whether or not a listener throws. The exception then travels on to the caller.
    PluginsSdkMgr::Instance().OnGooglePaySuccess(fields);
    throw;
  }
  PluginsSdkMgr::Instance().OnGooglePaySuccess(fields);
}

void PluginEnglish::OnPayFail(const std::string&) { RaisePayFail(); }
// A cancelled purchase raises the same event as a failed one, so listeners can't tell the two
// apart.
void PluginEnglish::OnPayCancel(const std::string&) { RaisePayFail(); }

void PluginEnglish::OnPayConsumeSuccess(const std::string& message) {
  PluginsSdkMgr::Instance().OnGoogleConsumeSuccess(message);
}

}  // namespace game
