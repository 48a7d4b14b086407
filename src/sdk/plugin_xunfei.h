// The voice chat plug-in: logs the player's role into the host app's voice-message service when the role enters
// the game, creates, joins and leaves voice groups when the script layer asks, and hands recording, upload,
// download and playback to the host app. The host app's answers come back as messages to "sdks" and leave as bus
// events for the script layer. The plug-in keeps no voice data: only the sequence ids of the messages that may be
// downloaded now.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/type_info.h"
#include "sdk/sdk_records.h"

namespace game {

class PluginXunFei : public IPluginSDK {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // The description, so that the script bindings can add the operations that take a bus event.
  static wf::TypeBuilder<PluginXunFei>& Description();

  // The voice service's application token, sent with every login (the setting "sdk.xunfei.token").
  static std::string Token_XunFei_Android();

  // Listens to the role and group events; the login is forgotten.
  void Init() override;
  void OnDestory();

  // Bus events: "ROLEENTERGAME" (the role layout), and the script layer's group requests, which carry their
  // values as the event's first and second arguments and are ignored until the voice login has succeeded.
  void RoleEnterGame(ZEvent& ev);
  void CreateGroup(ZEvent& ev);
  void JoinChat(ZEvent& ev);
  void QuitChat(ZEvent& ev);

  // Plays the clip at `path`, or downloads the message when there is no such file.
  void PlayMsg(const std::string& path, const std::string& name, const std::string& msg, bool isGroup,
               const std::string& extend);
  // `msg` is "<anything>_<sequence id>[_...]". True without a sequence id, or when the download was asked for;
  // false, with a toast, when that message is not downloadable (already downloaded, or never announced).
  bool DownloadMsg(const std::string& name, const std::string& msg, bool isGroup, const std::string& extend,
                   const std::string& state);
  bool IsExistSound(const std::string& path, const std::string& seqId) const;

  // The host app's voice operations, one Java call each.
  void LoginIMClientMgr(const std::string& uid, const std::string& name, const std::string& props,
                        const std::string& icon, const std::string& token);
  void CheckHasPermissionIMClientMgr();
  void CreateGroupInfo(std::int32_t type, const std::string& groupName, const std::string& mGroupType,
                       const std::string& msgContent);
  void AddUserByGroup(const std::string& groupId, std::int32_t type);
  void RemoveUserByGroup(const std::string& groupName);
  void StartRecordingIMClientMgr(const std::string& dir, const std::string& mCurrentFileName);
  void StopRecordingIMClientMgr();
  void SendUpAudioMsg(const std::string& name, const std::string& path, bool isGroup, const std::string& state,
                      const std::string& extend);
  void InitPlayerIMClientMgr(const std::string& filePath);
  void StartPlayIMClientMgr();
  void StopPlayIMClientMgr();
  void PausePlayIMClientMgr();
  void CheckGroups(const std::string& groupinfos);

  // Callbacks from the host app, each with one text.
  void OnLoginSuccessIMClient(const std::string& message);
  void OnCheckHasPermissionIMClient(const std::string& message);
  // "<group id>;<group type>".
  void OnCreateGroupSuccessIMClient(const std::string& message);
  void OnAddUserByGroupSuccessIMClient(const std::string& message);
  // "<anything>_<sequence id>[_...]".
  void OnSendMessageSuccessIMClient(const std::string& message);
  void OnBuildAudioMsgErrorIMClient(const std::string& message);
  // A sequence id.
  void OnReceiveMessageIMClient(const std::string& message);
  // "<downloaded file>;<clip name>": the file moves into the voice folder as the clip and plays. A name that would
  // leave the voice folder is refused.
  void OnDownloadMsgIMClient(const std::string& message);
  void OnRecordFinishedIMClient(const std::string& message);
  void OnRecordStartedIMClient(const std::string&) {}
  void OnRecordingPlayStartIMClient(const std::string&) {}
  void OnRecordingPlayStopIMClient(const std::string&) {}
  void OnRecordingPlayPauseIMClient(const std::string&) {}

  std::uint32_t userId = 0;
  std::string userName;
  std::uint32_t server_id = 0;
  std::string serverName;
  bool isHasPermission = false;
  bool IsLoginSuccess = false;
  std::vector<std::string> msgSeqIdList;

 private:
  bool PlayLocalMsg(const std::string& path);
};

}  // namespace game
