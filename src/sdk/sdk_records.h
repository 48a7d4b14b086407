// What the script layer tells the channel plug-ins about purchases and roles, and the contract every channel
// plug-in follows. The events "USERPAY", "CREATEROLE", "ROLEENTERGAME" and "ROLEUPGRADE" carry their data as a
// positional argument array; the records below give the positions names. They are plain texts: plug-ins copy
// them into their Java calls and order forms.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/value.h"
#include "platform/scene/scene_object.h"

namespace game {

// An order form or login form: text pairs in the order they are sent.
using SdkForm = std::vector<std::pair<std::string, std::string>>;

// The arguments of "USERPAY": 15 texts.
struct PayInfo {
  std::string amount, orderId, productName, productType, roleId, roleName, roleLv, serverId, serverName, tempId,
      unionName, vipLv, curGlod, openId, gold;
  // Field i is the text of argument i; a shorter array or a none argument throws wf::Error and builds nothing.
  static PayInfo Parse(const wf::ValueArray& payOjs);
};

// The one layout of the three role events: 17 texts.
struct RoleRecord {
  std::string roleId, roleName, roleLv, serverId, serverName, CreatRoleTime, LvUpTime, Balance, VipLevel, unionName,
      welcomeAddress, GoldID, curGlodNum, Power, UnionID, BuddyListToJson_360, SDKtoken;
};
struct CreatRoleInfo : RoleRecord {
  static CreatRoleInfo Parse(const wf::ValueArray& crtRoleOjs);
};
struct EnterGameInfo : RoleRecord {
  static EnterGameInfo Parse(const wf::ValueArray& crtRoleOjs);
};
struct LvUpInfo : RoleRecord {
  static LvUpInfo Parse(const wf::ValueArray& crtRoleOjs);
};

// The argument array of a bus event; throws wf::Error when the sender passed none.
const wf::ValueArray& EventArgs(const ZEvent& ev);

// The root of the plug-in contract: a component on "sdks" that the manager initialises.
class IPluginSDK : public wf::Component {
 public:
  virtual void Init() = 0;
};

// The channel plug-in contract, in slot order. Init subscribes RoleEnterGame to "ROLEENTERGAME" and UserPay to
// "USERPAY" for the plug-in's life. The On... operations are the host app's callbacks, delivered by method name
// with one text; a plug-in's description takes them from this type's (Base(IPluginGameSDK::Type())). A plug-in
// whose channel names its open-login operation otherwise (LoginVivoMgr ...) answers OpenUserLogin with it.
class IPluginGameSDK : public IPluginSDK {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  void Init() override;
  // The channel's token check: empty when the edition does not log in through a channel SDK; otherwise it
  // starts with "cmdID" "6007" and holds "checkID" (the device id) and "userType" (see UserTypeText).
  virtual SdkForm ReqSDKHttpLogin() = 0;
  // True without a channel login or with the login result held; otherwise false, having opened the channel
  // login first when isOpenUseLogin is true.
  virtual bool IsLoginSuccess(bool isOpenUseLogin) = 0;
  virtual void OpenUserLogin() = 0;
  virtual void RoleEnterGame(ZEvent& ev) = 0;
  virtual void UserPay(ZEvent& ev) = 0;
  virtual void OnInitSuccess(const std::string& message) = 0;
  virtual void OnInitFail(const std::string& message) = 0;
  virtual void OnLoginSuccess(const std::string& message) = 0;
  virtual void OnLoginFail(const std::string& message) = 0;
  virtual void OnUserSwitchSuccess(const std::string& message) = 0;
  virtual void OnUserSwitchFail(const std::string& message) = 0;
  virtual void OnPaySuccess(const std::string& message) = 0;
  virtual void OnPayFail(const std::string& message) = 0;
  virtual void OnExitGameSuccess(const std::string& message) = 0;
  virtual void OnExitGameFail(const std::string& message) = 0;
  virtual void OnLogoutSuccess(const std::string& message) = 0;
  virtual void OnLogoutFail(const std::string& message) = 0;

  // "userType" of a channel token check: the edition's user type as decimal text, "3" when it is 0.
  static std::string UserTypeText();
  // The first three pairs every channel token check shares after its own first keys.
  static std::string CheckID();
};

}  // namespace game
