// The own-brand channel: the player's own account typed into the script layer's account page, and pay without a
// channel SDK through one of three families that the edition's `sdkinfo` picks (own-brand Alipay and WeChat H5,
// XiMa, new XiMa). Every pay first posts an order form to the edition's order server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/sdk_records.h"
#include "sdk/sdkwww.h"

namespace game {

// The order string's parameters, in their order.
using PayParams = std::vector<std::pair<std::string, std::string>>;
std::string& ParamOf(PayParams& params, const std::string& key);

// An order answer reaches its maker only while the maker (and the plug-in that owns it) is still there.
template <class T>
SdkwwwCallBack WhileAlive(const std::shared_ptr<char>& life, T* maker) {
  std::weak_ptr<char> alive = life;
  return [alive, maker](bool success, const std::string& arg) {
    if (!alive.expired()) maker->SignCallBack(success, arg);
  };
}

class APelkoPay {
 public:
  explicit APelkoPay(const std::string& referer);
  // Switches to the second parameter set.
  void InitPayParams();
  void Pay(const PayInfo& payInfo);
  void SignCallBack(bool success, const std::string& arg);
  std::string BuildOrderParam() const;
  wf::HttpFields BuildOrderParamForm() const;

  PayParams payParams;
  std::string callBackName = "zhifubao";
  std::shared_ptr<char> life = std::make_shared<char>();
};

class WPelkoPay {
 public:
  explicit WPelkoPay(const std::string& referer);
  void Pay(const PayInfo& payInfo);
  void SignCallBack(bool success, const std::string& arg);
  std::string referer;
  std::shared_ptr<char> life = std::make_shared<char>();
};

class XiMaPay {
 public:
  XiMaPay(const std::string& partner_id, const std::string& app_id, const std::string& return_url);
  void Pay(const PayInfo& payInfo, const std::string& payType);
  wf::HttpFields BuildOrderParamForm(const PayInfo& payInfo) const;
  std::string BuildOrderParam() const;
  void SignCallBack(bool success, const std::string& arg);
  PayParams payParams;
  std::shared_ptr<char> life = std::make_shared<char>();
};

class XiMaNewPay {
 public:
  XiMaNewPay(const std::string& merchant_no, const std::string& return_url);
  void Pay(const PayInfo& payInfo);
  wf::HttpFields BuildOrderParamForm(const PayInfo& payInfo);
  void SignCallBack(bool success, const std::string& arg);
  PayParams payParams;
  std::shared_ptr<char> life = std::make_shared<char>();
};

class PluginPelko : public IPluginGameSDK {
 public:
  enum class BigPayType : std::int32_t { unknown = 0, pelko = 1, xima = 2, xima_new = 3 };
  enum PayType : std::int32_t { none = 0, apay = 1, wpay = 2 };
  static constexpr const char* PELKO_SELECT_PAY = "PELKO_SELECT_PAY";
  static constexpr const char* ZEZO_DERORU_DAZ = "ZEZO_DERORU_DAZ";
  static constexpr const char* kUnavailable = "Payment temporarily unavailable, please contact customer service.";

  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // How the one-line toast panel is shown; the UI layer puts its floating panel here.
  static std::function<void(const std::string& text)>& FloatNormal();

  void Init() override;
  SdkForm ReqSDKHttpLogin() override;
  bool IsLoginSuccess(bool isOpenUseLogin) override;
  void OpenUserLogin() override;
  void RoleEnterGame(ZEvent& ev) override;
  void UserPay(ZEvent& ev) override;
  void OnInitSuccess(const std::string&) override {}
  void OnInitFail(const std::string&) override {}
  void OnLoginSuccess(const std::string& message) override;
  void OnLoginFail(const std::string& message) override;
  void OnUserSwitchSuccess(const std::string&) override {}
  void OnUserSwitchFail(const std::string&) override {}
  void OnPaySuccess(const std::string& message) override;
  void OnPayFail(const std::string& message) override;
  void OnExitGameSuccess(const std::string& message) override;
  void OnExitGameFail(const std::string&) override {}
  void OnLogoutSuccess(const std::string& message) override;
  void OnLogoutFail(const std::string& message) override;

  void GoSelectPay(const wf::ValueArray& datas);
  void OnSelectPay(ZEvent& ev);
  void OnSelectXimaPay(ZEvent& ev);
  bool HasPayType(std::int32_t payType) const { return (allPayType & payType) == payType; }

  std::string password, username;
  BigPayType bigPayType = BigPayType::pelko;
  std::int32_t allPayType = none;
  std::unique_ptr<APelkoPay> aliPay;
  std::unique_ptr<WPelkoPay> wxhPay;
  std::unique_ptr<XiMaPay> ximaPay;
  std::unique_ptr<XiMaNewPay> ximaNewPay;
  std::optional<PayInfo> payInfo;

 private:
  void ReadSdkInfo();
  void Unavailable(const std::string& why);
  void ClearAccount();
};

}  // namespace game
