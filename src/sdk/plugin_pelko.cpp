#include "sdk/plugin_pelko.h"

#include "core/edebug.h"
#include "core/estring.h"
#include "core/krn.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/call_js_api.h"
#include "startup/version_mgr.h"

namespace game {
namespace {

struct PelkoDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PluginPelko>("PluginPelko")
                                  .Base(IPluginGameSDK::Type())
                                  .Field("username", &PluginPelko::username)
                                  .info();
};

struct ToastSlot {
  std::function<void(const std::string&)> show = [](const std::string& text) {
    EDebug::LogWarning("Float_normal: " + text);
  };
};

EventFunc<ZEvent> SelectListener(PluginPelko* self) { return EventFunc<ZEvent>::Bind<&PluginPelko::OnSelectPay>(self); }
EventFunc<ZEvent> XimaListener(PluginPelko* self) {
  return EventFunc<ZEvent>::Bind<&PluginPelko::OnSelectXimaPay>(self);
}

std::int32_t ChoiceOf(const ZEvent& ev) {
  if (!ev.arg.IsNone()) return ev.arg.ToInt();
  if (ev.args && !ev.args->empty()) return (*ev.args)[0].ToInt();
  throw wf::Error(ev.name + " carries no choice");
}

}  // namespace

const wf::TypeInfo& PluginPelko::Type() { return *wf::Lazy<PelkoDescription>().info; }

std::function<void(const std::string&)>& PluginPelko::FloatNormal() { return wf::Lazy<ToastSlot>().show; }

void PluginPelko::Init() {
  IPluginGameSDK::Init();
  ReadSdkInfo();
}

void PluginPelko::ReadSdkInfo() {
  const auto& current = VersionMgr::Instance().currentVS;
  if (!current) throw wf::Error("the own-brand channel needs the chosen version entry");
  auto items = wf::SplitKeepEmpty(TextOf(current->sdkinfo), "|");
  auto item = [&](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
  aliPay.reset();
  wxhPay.reset();
  ximaPay.reset();
  ximaNewPay.reset();
  std::int32_t family = 0;
  if (!wf::TryParseInt(item(0), family) || family < 1 || family > 3) {
    EDebug::LogError("the own-brand pay family of sdkinfo is not 1, 2 or 3: it cannot pay");
    bigPayType = BigPayType::unknown;
    return;
  }
  bigPayType = static_cast<BigPayType>(family);
  if (bigPayType == BigPayType::pelko) {
    if (!wf::TryParseInt(item(1), allPayType)) allPayType = none;
    std::string v = PluginsSdkMgr::Instance().GetSdkVSNum("pelko");
    if (v.empty()) v = "1.0.0";
    if (EString::ECompareOrdinal(v, "1.0.1", ".") < 0) allPayType = apay;
    if (HasPayType(apay)) {
      aliPay = std::make_unique<APelkoPay>(item(2));
      if (!item(3).empty() && EString::ECompareOrdinal(v, item(3), ".") >= 0) aliPay->InitPayParams();
    }
    if (HasPayType(wpay)) wxhPay = std::make_unique<WPelkoPay>(item(2));
  } else if (items.size() < (bigPayType == BigPayType::xima ? 4u : 3u)) {
    EDebug::LogError("sdkinfo has too few items for its pay family: it cannot pay");
  } else if (bigPayType == BigPayType::xima) {
    ximaPay = std::make_unique<XiMaPay>(items[1], items[2], items[3]);
  } else {
    ximaNewPay = std::make_unique<XiMaNewPay>(items[1], items[2]);
  }
}

SdkForm PluginPelko::ReqSDKHttpLogin() {
  if (!VersionMgr::Instance().isSdkLogin) return {};
  return {{"username", username},
          {"password", password},
          {"cmdID", "6003"},
          {"checkID", CheckID()},
          {"userType", UserTypeText()}};
}

bool PluginPelko::IsLoginSuccess(bool isOpenUseLogin) {
  if (!VersionMgr::Instance().isSdkLogin) return true;
  if (username.empty() && isOpenUseLogin) {
    OpenUserLogin();
    return false;
  }
  return !username.empty();
}

void PluginPelko::OpenUserLogin() { ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::OPEN_USER_LOGIN)); }

void PluginPelko::RoleEnterGame(ZEvent&) { EDebug::Log("进入游戏 : "); }

void PluginPelko::UserPay(ZEvent& ev) { GoSelectPay(EventArgs(ev)); }

// The account page sends the password, '分' and the name; a message without the separator is not a login.
void PluginPelko::OnLoginSuccess(const std::string& message) {
  static const std::string kSeparator = "分";
  auto at = message.find(kSeparator);
  if (at == std::string::npos) {
    EDebug::LogError("an account login message without its separator was ignored");
    return;
  }
  password = message.substr(0, at);
  username = message.substr(at + kSeparator.size());
  PluginsSdkMgr::Instance().ReqSDKHttpLogin();
}

void PluginPelko::ClearAccount() {
  password.clear();
  username.clear();
}

void PluginPelko::OnLoginFail(const std::string&) { ClearAccount(); }

void PluginPelko::OnExitGameSuccess(const std::string& message) {
  ClearAccount();
  EDebug::Log("SDK 退出游戏！" + message);
}

void PluginPelko::OnLogoutSuccess(const std::string& message) {
  ClearAccount();
  wf::Ref<PluginPelko> self = this;
  KRN::Logout([self] {
    if (auto* plugin = self.Alive()) plugin->OpenUserLogin();
  });
  EDebug::Log("SDK用户退出，回到游戏登录界面后，再次调用登录接口userLogin！！" + message);
}

void PluginPelko::OnLogoutFail(const std::string& message) { EDebug::Log("SDK 用户退出失败！" + message); }

void PluginPelko::OnPaySuccess(const std::string& message) {
  EDebug::Log("OnPaySuccess " + message);
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::PAY_SUCCESS));
}

void PluginPelko::OnPayFail(const std::string& message) {
  EDebug::Log("OnPayFail " + message);
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::PAY_FAIL));
}

void PluginPelko::Unavailable(const std::string& why) {
  if (!why.empty()) EDebug::LogError(why);
  payInfo.reset();
  FloatNormal()(kUnavailable);
}

void PluginPelko::GoSelectPay(const wf::ValueArray& datas) {
  if (payInfo) {
    EDebug::Log("当前有订单正在处理中，请稍候重试");
    return;
  }
  payInfo = PayInfo::Parse(datas);
  switch (bigPayType) {
    case BigPayType::xima_new: {
      PayInfo pay = *payInfo;
      payInfo.reset();  // first: a pay that fails must not leave every later one refused
      if (!ximaNewPay) return Unavailable("");
      ximaNewPay->Pay(pay);
      return;
    }
    case BigPayType::xima:
      if (!ximaPay) return Unavailable("");
      ZEventCenter::AddEventListener(ZEZO_DERORU_DAZ, XimaListener(this));
      CallJSApi::CallJsFun("OpenPaySelect", {wf::Value(ZEZO_DERORU_DAZ), wf::Value(payInfo->productName)});
      return;
    case BigPayType::pelko:
      if (allPayType == none) return Unavailable("");
      if (allPayType == apay || allPayType == wpay) {
        ZEvent choice(PELKO_SELECT_PAY, wf::Value(allPayType));
        return OnSelectPay(choice);
      }
      ZEventCenter::AddEventListener(PELKO_SELECT_PAY, SelectListener(this));
      CallJSApi::CallJsFun("OpenPaySelect", {wf::Value(PELKO_SELECT_PAY), wf::Value(payInfo->productName)});
      return;
    case BigPayType::unknown: return Unavailable("this edition's pay family cannot pay");
  }
}

void PluginPelko::OnSelectPay(ZEvent& ev) {
  ZEventCenter::RemoveEventListener(PELKO_SELECT_PAY, SelectListener(this));
  std::optional<PayInfo> pay = std::move(payInfo);
  payInfo.reset();
  if (!pay) return;
  switch (ChoiceOf(ev)) {
    case 0: EDebug::Log("支付取消"); break;
    case 1:
      if (aliPay) aliPay->Pay(*pay);
      break;
    case 2:
      if (wxhPay) wxhPay->Pay(*pay);
      break;
    default: break;
  }
}

void PluginPelko::OnSelectXimaPay(ZEvent& ev) {
  ZEventCenter::RemoveEventListener(ZEZO_DERORU_DAZ, XimaListener(this));
  std::optional<PayInfo> pay = std::move(payInfo);
  payInfo.reset();
  if (!pay || !ximaPay) return;
  switch (ChoiceOf(ev)) {
    case 0: EDebug::Log("支付取消"); break;
    case 1: ximaPay->Pay(*pay, "2"); break;
    case 2: ximaPay->Pay(*pay, "1"); break;
    default: break;
  }
}

}  // namespace game
