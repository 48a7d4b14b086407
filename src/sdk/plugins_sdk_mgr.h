// The channel SDK manager: a component of the persistent scene object "sdks". At start-up it decides from the
// built-in resource "sdk_switch" and the edition's `sdk` value which plug-ins are on, adds them to "sdks" and
// initialises them; afterwards it forwards the login operations to the one channel that wins the priority order,
// logs in over HTTP, forwards push and analytics requests, and is the game's end of the host-app bridge. The host
// app's callbacks are messages to "sdks" by method name, so the manager and every plug-in there share one name
// space.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/java_bridge.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "sdk/sdk_records.h"

namespace game {

class PluginPush;
class PluginReYun;
enum class PushType : std::int32_t;

class PluginsSdkMgr : public wf::Component {
 public:
  using Action = std::function<void()>;
  // A member of the switch enumeration: the value of `VersionInfo::sdk` ("vizi" 1 ... "faldorunembix" 95).
  using SDK = std::int32_t;
  static constexpr std::size_t kPluginCount = 72;

  static constexpr const char* LOGIN_SERVER_CONNECTION = "LOGIN_SERVER_CONNECTION";
  static constexpr const char* ROLEENTERGAME = "ROLEENTERGAME";
  static constexpr const char* CREATEROLE = "CREATEROLE";
  static constexpr const char* ROLEUPGRADE = "ROLEUPGRADE";
  static constexpr const char* USERPAY = "USERPAY";
  static constexpr const char* SDKLOGINSUCCESS = "SDKLOGINSUCCESS";
  static constexpr const char* SDKLOGINERROR = "SDKLOGINERROR";
  static constexpr const char* EV_PLAY_RMB = "EV_PLAY_RMB";
  static constexpr const char* USER_GOLD = "USER_GOLD";
  static constexpr const char* BuildAudioMsg = "BuildAudioMsg";
  static constexpr const char* XunFei_QuitChat = "XunFei_QuitShiLi";
  static constexpr const char* XunFei_CreateGroup = "XunFei_CreateGroup";
  static constexpr const char* XunFei_CreateWorldGroupInfo = "XunFei_GetWorldGroupInfo";
  static constexpr const char* XunFei_JoinGroupInfo = "XunFei_JoinGroupInfo";
  static constexpr const char* XunFei_JoinChat = "XunFei_JoinWorld";
  static constexpr const char* XunFei_CheckGroup = "XunFei_CheckGroup";
  static constexpr const char* XunFei_OnReceiveMessage = "XunFei_OnReceiveMessage";
  static constexpr const char* PAY_FAIL = "EV_OnPayFail";
  static constexpr const char* PAY_SUCCESS = "EV_OnPaySuccess";
  static constexpr const char* OPEN_USER_LOGIN = "requestOpenUserLogin";
  static constexpr const char* OnHideedLogoEvent = "OnHideedLogo";

  // Found on "sdks", or made there on first read (an "sdks" without a manager gets one); it survives scene loads.
  static PluginsSdkMgr& Instance();
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }

  // Decides the switches, then adds every enabled plug-in that is missing and calls Init on each enabled one.
  void Init();
  // "1.0.0" unless "sdk_switch" gives this member a value with a '.' in it.
  std::string GetSdkVSNum(SDK sdk) const;
  std::string GetSdkVSNum(std::string_view key) const;
  std::string DeviceID() const;
  std::string channelId() const;
  // Removes every plug-in; the switches keep their values.
  void OnDestory();

  // Switches and plug-ins by table row, key or member value.
  bool IsOpen(std::string_view key) const;
  bool IsOpenRow(std::size_t row) const { return switches_.at(row); }
  void SetOpenRow(std::size_t row, bool on) { switches_.at(row) = on; }
  IPluginSDK* PluginAt(std::size_t row) const;
  void SetPluginAt(std::size_t row, IPluginSDK* plugin);
  template <class T>
  T* Plugin(std::string_view key) const;
  bool IsOpenVizi() const { return IsOpen("vizi"); }
  bool IsOpenPelko() const { return IsOpen("pelko"); }
  bool IsOpenEnglish() const { return IsOpen("faldorunembix"); }

  // Push and analytics forwards; each gives its switched-off answer when the plug-in is off or missing.
  bool GetPushState(const std::string& account, PushType pushType);
  bool SettingPushState(const std::string& account, PushType pushType, bool isLoopTimer);
  void SendNotification(const std::string& account, PushType pushType, std::int32_t id, float delay,
                        const std::string& title, const std::string& message, bool isLoopTimer,
                        const std::string& integralTimes);
  void Game_Login(const std::string& account, std::int32_t genders, const std::string& age, const std::string& serverId,
                  std::int32_t level, const std::string& rolename);
  void Game_SetEvent(const std::string& eventName, const std::map<std::string, std::string>& dict);
  std::string Game_getDeviceId();
  // The overseas edition's values.
  std::string changeCurrency() const;
  std::string Kochava_getAndroidId() const;
  std::string Kochava_getDeviceId() const;
  std::string AppsFlyer_getKey() const;
  std::string Adjust_getKey() const;
  std::string AppsFlyer_getUID() const;
  std::string Adjust_getAdid() const;
  std::string Getgps_adid() const;

  // Account login: the chosen channel's token check, its login state and screen, and the own account.
  void ReqSDKHttpLogin();
  bool IsLoginSuccess(bool isOpenUseLogin);
  void OpenUserLogin();
  bool isAutoRelogin() const;
  void ReqHttpLogin(const std::string& username, const std::string& password);
  void ReqHttpRegister(const std::string& username, const std::string& password);
  // The row of the chosen channel: the first switched-on channel of the priority order.
  std::optional<std::size_t> ChosenChannel() const;

  // The host-app bridge.
  void LoadLogo();
  void HideLogo();
  void ShowDialog(const std::string& title, const std::string& content, bool cancelable, const std::string& okText,
                  const std::string& cancelText, Action OnOK, Action OnCancel);
  void StartActivityHelp(const std::string& username, const std::string& serverId, const std::string& userId,
                         std::uint32_t pay);
  void OnGooglePaySuccess(const std::vector<std::string>& msg);
  void OnGooglePayCallBack(const std::string& productId);
  void OnGoogleConsumeSuccess(const std::string& orderID);
  void OnGoogleBuglyPush(const std::string& eventName, const std::string& message);
  // Callbacks from the host app.
  void OnHideedLogo(const std::string& message);
  void OnKeyCodeBack(const std::string& message);
  void OnSDKQuit(const std::string& message);
  void OnPelkoPaySuccess(const std::string& message);
  void OnDialogOK();
  void OnDialogCancel();
  // The host activity, taken on first need when LoadLogo has not run (tests, tools); null without a host.
  wf::JavaRef java();

  std::string HELP_APPKEY;
  bool IsOpenTool = false;
  bool isHideOldSever = false;
  bool IsLoginClick = false;
  std::string username;
  wf::JavaRef androidJavaObject;
  // "sdk_switch" as key and value text, in its order; unset when the resource is missing.
  std::optional<std::vector<std::pair<std::string, std::string>>> sdkObj;

  void Awake() override;

 private:
  bool GetSdkStatus(const char* key) const;
  bool GetMainSdkStatus(SDK value, const char* key) const;
  void CreatePlugins();
  // The chosen channel's plug-in; null (with an error line) when its switch is on but it is missing.
  IPluginGameSDK* ChosenPlugin(const char* operation) const;
  wf::Routine SendHttpLogin(SdkForm parameters);
  SdkForm OwnAccountForm(const std::string& password, const char* cmdID) const;

  std::array<bool, kPluginCount> switches_{};
  std::array<wf::Ref<IPluginSDK>, kPluginCount> plugins_{};
  Action onOK_, onCancel_;
};

std::optional<std::size_t> RowOfKey(std::string_view key);

template <class T>
T* PluginsSdkMgr::Plugin(std::string_view key) const {
  auto row = RowOfKey(key);
  return row ? dynamic_cast<T*>(PluginAt(*row)) : nullptr;
}

}  // namespace game
