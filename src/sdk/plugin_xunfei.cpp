/*
 * Connects the game's voice chat with the host app. Requests go out by method name through
 * CallHost, and answers come back later as calls of the On...IMClient methods, whose text is split
 * and passed on as events. A role entry starts the login, and the login answer sets
 * IsLoginSuccess, without which the group handlers ignore their events. msgSeqIdList holds the ids
 * of clips that may be fetched: sent and received messages add to it, and a download request takes
 * its id off. Playback prefers a local file, and a downloaded clip is moved into the voice folder
 * before it is played.
 */
#include "sdk/plugin_xunfei.h"

#include <algorithm>
#include <filesystem>

#include "core/edebug.h"
#include "core/krn.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/path_util.h"
#include "ui/float_text_mgr.h"

namespace game {
namespace {

using P = PluginXunFei;

// Throws when there is no host app, so a step placed after a call of this helper runs only if the
// request could be made. No result is returned here, since the answers arrive through the
// callbacks.
void CallHost(std::string_view method, std::initializer_list<wf::Value> args = {}) {
  auto host = PluginsSdkMgr::Instance().java();
  if (!host) throw wf::Error("no host app for " + std::string(method));
  wf::Java().CallVoid(*host, method, args);
}

void EngineLog(const std::string& line) { wf::AppLog::Instance().Info(line); }

// The group flag crosses to the host app as text, not as a Java boolean.
const char* GroupFlag(bool isGroup) { return isGroup ? "1" : "0"; }

// The event's first or second argument as text; a request without it is the sender's mistake.
std::string ArgText(const ZEvent& ev, const wf::Value& arg, const char* which) {
  // Only a missing argument throws. An empty text passes, and a number is accepted because it is
  // turned into text.
  if (arg.IsNone()) throw wf::Error(ev.name + " carries no " + which + " argument");
  return arg.ToText();
}

// The host app's "<left><separator><right>..." answers; fewer parts fail the callback.
std::vector<std::string> PartsOf(const std::string& text, const char* separator, const char* what) {
  // Empty parts count, so "g1;" gives two parts and passes, while "g1" gives one and throws. Parts
  // after the second are kept, though the callers here read just the first two.
  auto parts = wf::SplitKeepEmpty(text, separator);
  if (parts.size() < 2) throw wf::Error(std::string(what) + " without '" + separator + "': " + text);
  return parts;
}

bool Listed(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Takes off one entry. OnSendMessageSuccessIMClient adds without looking for duplicates, so an id
// that was listed twice can be fetched once more.
void RemoveFirst(std::vector<std::string>& ids, const std::string& id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it != ids.end()) ids.erase(it);
}

// A message "g7;2" becomes an event with the text "g7" and the number 2. The number is parsed
// before the event is raised, so listeners get a ready integer.
void RaiseGroupInfo(const char* eventName, const std::string& message) {
  auto parts = PartsOf(message, ";", "a group answer");
  std::int32_t type = wf::ParseInt(parts[1]);
  ZEventCenter::DispatchEvent(ZEvent(eventName, wf::Value(parts[0]), wf::Value(type)));
}

// Init and OnDestory both take their bindings from these four helpers, which keeps the method that
// is removed the same as the one that was added.
EventFunc<ZEvent> RoleListener(P* self) { return EventFunc<ZEvent>::Bind<&P::RoleEnterGame>(self); }
EventFunc<ZEvent> QuitListener(P* self) { return EventFunc<ZEvent>::Bind<&P::QuitChat>(self); }
EventFunc<ZEvent> CreateListener(P* self) { return EventFunc<ZEvent>::Bind<&P::CreateGroup>(self); }
EventFunc<ZEvent> JoinListener(P* self) { return EventFunc<ZEvent>::Bind<&P::JoinChat>(self); }

// The operations whose arguments are plain values; the event handlers are added by the script bindings.
struct XunFeiDescription {
  // The builder itself is kept, not just the finished type info, because Description() hands it
  // out for further methods to be added.
  wf::TypeBuilder<P> builder = wf::TypeBuilder<P>("PluginXunFei")
                                   .Method<&P::Init>("Init")
                                   .Method<&P::OnDestory>("OnDestory")
                                   .Method<&P::PlayMsg>("PlayMsg")
                                   .Method<&P::DownloadMsg>("DownloadMsg")
                                   .Method<&P::IsExistSound>("IsExistSound")
                                   .Method<&P::LoginIMClientMgr>("LoginIMClientMgr")
                                   .Method<&P::StartRecordingIMClientMgr>("StartRecordingIMClientMgr")
                                   .Method<&P::CheckHasPermissionIMClientMgr>("CheckHasPermissionIMClientMgr")
                                   .Method<&P::StopRecordingIMClientMgr>("StopRecordingIMClientMgr")
                                   .Method<&P::InitPlayerIMClientMgr>("InitPlayerIMClientMgr")
                                   .Method<&P::StartPlayIMClientMgr>("StartPlayIMClientMgr")
                                   .Method<&P::StopPlayIMClientMgr>("StopPlayIMClientMgr")
                                   .Method<&P::PausePlayIMClientMgr>("PausePlayIMClientMgr")
                                   .Method<&P::SendUpAudioMsg>("SendUpAudioMsg")
                                   .Method<&P::CreateGroupInfo>("CreateGroupInfo")
                                   .Method<&P::AddUserByGroup>("AddUserByGroup")
                                   .Method<&P::RemoveUserByGroup>("RemoveUserByGroup")
                                   .Method<&P::CheckGroups>("CheckGroups")
                                   .Method<&P::OnLoginSuccessIMClient>("OnLoginSuccessIMClient")
                                   .Method<&P::OnCheckHasPermissionIMClient>("OnCheckHasPermissionIMClient")
                                   .Method<&P::OnCreateGroupSuccessIMClient>("OnCreateGroupSuccessIMClient")
                                   .Method<&P::OnAddUserByGroupSuccessIMClient>("OnAddUserByGroupSuccessIMClient")
                                   .Method<&P::OnSendMessageSuccessIMClient>("OnSendMessageSuccessIMClient")
                                   .Method<&P::OnBuildAudioMsgErrorIMClient>("OnBuildAudioMsgErrorIMClient")
                                   .Method<&P::OnReceiveMessageIMClient>("OnReceiveMessageIMClient")
                                   .Method<&P::OnDownloadMsgIMClient>("OnDownloadMsgIMClient")
                                   .Method<&P::OnRecordFinishedIMClient>("OnRecordFinishedIMClient")
                                   .Method<&P::OnRecordStartedIMClient>("OnRecordStartedIMClient")
                                   .Method<&P::OnRecordingPlayStartIMClient>("OnRecordingPlayStartIMClient")
                                   .Method<&P::OnRecordingPlayStopIMClient>("OnRecordingPlayStopIMClient")
                                   .Method<&P::OnRecordingPlayPauseIMClient>("OnRecordingPlayPauseIMClient")
                                   .Field("isHasPermission", &P::isHasPermission)
                                   .Field("IsLoginSuccess", &P::IsLoginSuccess);
};

}  // namespace

const wf::TypeInfo& PluginXunFei::Type() { return wf::Lazy<XunFeiDescription>().builder.info(); }

// Gives the same builder that Type() reads, so additions go to the one description of the class
// and not to a copy.
wf::TypeBuilder<PluginXunFei>& PluginXunFei::Description() { return wf::Lazy<XunFeiDescription>().builder; }

std::string PluginXunFei::Token_XunFei_Android() {
  return wf::Settings::Instance().TextOr("sdk.xunfei.token", "3f9a1c62-e0b7-4d58-a2f1-6c0e8b5d94a7");
}

void PluginXunFei::Init() {
  ZEventCenter::AddEventListener(PluginsSdkMgr::ROLEENTERGAME, RoleListener(this));
  ZEventCenter::AddEventListener(PluginsSdkMgr::XunFei_QuitChat, QuitListener(this));
  ZEventCenter::AddEventListener(PluginsSdkMgr::XunFei_CreateGroup, CreateListener(this));
  ZEventCenter::AddEventListener(PluginsSdkMgr::XunFei_JoinChat, JoinListener(this));
  // The group handlers stay idle from here until the login answer arrives.
  IsLoginSuccess = false;
}

// Mirrors Init event by event, so a listener added there needs its removal here. The bindings hold
// this object's address and must not outlive it.
void PluginXunFei::OnDestory() {
  ZEventCenter::RemoveEventListener(PluginsSdkMgr::ROLEENTERGAME, RoleListener(this));
  ZEventCenter::RemoveEventListener(PluginsSdkMgr::XunFei_QuitChat, QuitListener(this));
  ZEventCenter::RemoveEventListener(PluginsSdkMgr::XunFei_CreateGroup, CreateListener(this));
  ZEventCenter::RemoveEventListener(PluginsSdkMgr::XunFei_JoinChat, JoinListener(this));
  IsLoginSuccess = false;
}

void PluginXunFei::RoleEnterGame(ZEvent& ev) {
  EngineLog("===========RoleEnterGame");
  // Index 4 is the highest one read, hence the minimum of five. A shorter event is dropped without
  // an error, while the group handlers throw when an argument is missing. Index 2 is not used.
  if (!ev.args || ev.args->size() < 5) return;
  const wf::ValueArray& role = *ev.args;
  // The login gets this text as it came, and the parsed number goes into userId.
  std::string roleId = role[0].ToText();
  // Both numbers parse before anything is kept, so a bad role leaves the last one whole.
  std::uint32_t id = wf::ParseUInt(roleId);
  std::uint32_t server = wf::ParseUInt(role[3].ToText());
  userId = id;
  userName = role[1].ToText();
  server_id = server;
  serverName = role[4].ToText();
  // Every full role entry logs in, whether or not the last login succeeded.
  LoginIMClientMgr(roleId, userName, "", "", Token_XunFei_Android());
}

// The login test comes before the arguments are read, so an incomplete event is ignored while
// logged out and throws once logged in.
void PluginXunFei::CreateGroup(ZEvent& ev) {
  if (!IsLoginSuccess) return;
  std::string typeText = ArgText(ev, ev.arg, "first");
  std::string groupName = ArgText(ev, ev.arg1, "second");
  EngineLog("=========CreateGroupInfo:" + typeText + "     " + groupName);
  std::int32_t type = wf::ParseInt(typeText);
  // The server name stored by the last role entry fills the placeholder of the UI text that goes
  // along as the message content.
  wf::Value server[] = {wf::Value(serverName)};
  CreateGroupInfo(type, groupName, "0", Util::FormatUIString(58015, server));
}

// The arguments come in the opposite order to CreateGroup: here the group id is first and the type
// second, there the type is first and the name second.
void PluginXunFei::JoinChat(ZEvent& ev) {
  if (!IsLoginSuccess) return;
  std::string groupId = ArgText(ev, ev.arg, "first");
  std::string typeText = ArgText(ev, ev.arg1, "second");
  EngineLog("=========JoinChat");
  AddUserByGroup(groupId, wf::ParseInt(typeText));
}

void PluginXunFei::QuitChat(ZEvent& ev) {
  if (!IsLoginSuccess) return;
  RemoveUserByGroup(ArgText(ev, ev.arg, "first"));
}

// Asks the host app for the clip only when no file exists at the path. The result of DownloadMsg
// is not used, so a clip that cannot be fetched shows up just as the floating text.
void PluginXunFei::PlayMsg(const std::string& path, const std::string& name, const std::string& msg, bool isGroup,
                           const std::string& extend) {
  if (!PlayLocalMsg(path)) DownloadMsg(name, msg, isGroup, extend, "0");
}

// Returns false in one case, when the sequence id is not listed. True means either that a request
// went out or that msg has no "_" and nothing was asked for. With msg "u1_42" the id is "42", the
// second part.
bool PluginXunFei::DownloadMsg(const std::string& name, const std::string& msg, bool isGroup, const std::string& extend,
                               const std::string& state) {
  EngineLog("========msg=========" + msg);
  auto parts = wf::SplitKeepEmpty(msg, "_");
  if (parts.size() < 2) return true;
  const std::string& seqId = parts[1];
  // An id leaves the list with its first request, so asking again for the same clip ends here with
  // a floating text, provided the text manager exists.
  if (!Listed(msgSeqIdList, seqId)) {
    if (auto* floats = KRN::FloatTextMgr())
      floats->FloatText(FLOAT_TEXT_ID::Float_normal, 0, {wf::Value(Util::FormatUIString(58014))});
    return false;
  }
  CallHost("DownloadMsg",
           {wf::Value(name), wf::Value(seqId), wf::Value(GroupFlag(isGroup)), wf::Value(state), wf::Value(extend)});
  // Comes after the call on purpose of order: if CallHost throws, the id is still listed and the
  // clip can be requested again.
  RemoveFirst(msgSeqIdList, seqId);
  return true;
}

// True when the clip is on disk or can still be requested. Between the download request and the
// arrival of the file neither holds, so the answer is false for that time.
bool PluginXunFei::IsExistSound(const std::string& path, const std::string& seqId) const {
  return wf::FileExists(path) || Listed(msgSeqIdList, seqId);
}

bool PluginXunFei::PlayLocalMsg(const std::string& path) {
  if (!wf::FileExists(path)) return false;
  // The player has to be given its file before it is started, so these two calls must keep their
  // order.
  InitPlayerIMClientMgr(path);
  StartPlayIMClientMgr();
  return true;
}

void PluginXunFei::LoginIMClientMgr(const std::string& uid, const std::string& name, const std::string& props,
                                    const std::string& icon, const std::string& token) {
  EngineLog(uid + "    登录");
  CallHost("LoginIMClientMgr", {wf::Value(uid), wf::Value(name), wf::Value(props), wf::Value(icon), wf::Value(token)});
}

void PluginXunFei::CheckHasPermissionIMClientMgr() { CallHost("CheckHasPermissionIMClientMgr"); }

void PluginXunFei::CreateGroupInfo(std::int32_t type, const std::string& groupName, const std::string& mGroupType,
                                   const std::string& msgContent) {
  CallHost("CreateGroupInfo", {wf::Value(type), wf::Value(groupName), wf::Value(mGroupType), wf::Value(msgContent)});
}

// The type crosses as a number, unlike the group flag of the audio calls, which crosses as "1" or
// "0".
void PluginXunFei::AddUserByGroup(const std::string& groupId, std::int32_t type) {
  CallHost("AddUserByGroup", {wf::Value(groupId), wf::Value(type)});
}

void PluginXunFei::RemoveUserByGroup(const std::string& groupName) {
  CallHost("RemoveUserByGroup", {wf::Value(groupName)});
}

void PluginXunFei::StartRecordingIMClientMgr(const std::string& dir, const std::string& mCurrentFileName) {
  CallHost("StartRecordingIMClientMgr", {wf::Value(dir), wf::Value(mCurrentFileName)});
}

void PluginXunFei::StopRecordingIMClientMgr() { CallHost("StopRecordingIMClientMgr"); }

// The file path stands where DownloadMsg passes the sequence id. The other arguments have the same
// places in both calls.
void PluginXunFei::SendUpAudioMsg(const std::string& name, const std::string& path, bool isGroup,
                                  const std::string& state, const std::string& extend) {
  CallHost("SendUpAudioMsg",
           {wf::Value(name), wf::Value(path), wf::Value(GroupFlag(isGroup)), wf::Value(state), wf::Value(extend)});
}

void PluginXunFei::InitPlayerIMClientMgr(const std::string& filePath) {
  CallHost("InitPlayerIMClientMgr", {wf::Value(filePath)});
}

void PluginXunFei::StartPlayIMClientMgr() { CallHost("StartPlayIMClientMgr"); }
void PluginXunFei::StopPlayIMClientMgr() { CallHost("StopPlayIMClientMgr"); }
void PluginXunFei::PausePlayIMClientMgr() { CallHost("PausePlayIMClientMgr"); }

void PluginXunFei::CheckGroups(const std::string& groupinfos) { CallHost("CheckGroups", {wf::Value(groupinfos)}); }

void PluginXunFei::OnLoginSuccessIMClient(const std::string&) {
  // Set before the event below is raised, so that a listener answering at once with a create or
  // join request passes the login test. The message itself is not used.
  IsLoginSuccess = true;
  CheckHasPermissionIMClientMgr();
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_CheckGroup, wf::Value(std::string())));
}

// Only the exact text "1" grants the permission; an empty or different answer clears it.
void PluginXunFei::OnCheckHasPermissionIMClient(const std::string& message) { isHasPermission = message == "1"; }

void PluginXunFei::OnCreateGroupSuccessIMClient(const std::string& message) {
  EDebug::Log("创建成功 : " + message);
  RaiseGroupInfo(PluginsSdkMgr::XunFei_CreateWorldGroupInfo, message);
}

void PluginXunFei::OnAddUserByGroupSuccessIMClient(const std::string& message) {
  EDebug::Log("添加成功 : " + message);
  RaiseGroupInfo(PluginsSdkMgr::XunFei_JoinGroupInfo, message);
}

// For "p3_42" the id "42" is listed and the listeners get the whole text. A message without "_"
// throws before the list or the listeners are touched.
void PluginXunFei::OnSendMessageSuccessIMClient(const std::string& message) {
  auto parts = PartsOf(message, "_", "a sent message");
  msgSeqIdList.push_back(parts[1]);
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::BuildAudioMsg, wf::Value(true), wf::Value(message)));
}

// Success and failure share one event, told apart by its first argument. Nothing is listed here,
// so a failed message leaves no id to download.
void PluginXunFei::OnBuildAudioMsgErrorIMClient(const std::string& message) {
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::BuildAudioMsg, wf::Value(false), wf::Value(message)));
}

void PluginXunFei::OnReceiveMessageIMClient(const std::string& message) {
  // Here the whole message is the id, whereas a sent message carries it as its second part. The
  // check keeps a message that is delivered twice from being listed twice.
  if (!Listed(msgSeqIdList, message)) msgSeqIdList.push_back(message);
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_OnReceiveMessage, wf::Value(message)));
}

// The message is the path of the downloaded file, then ";" and the clip's name. With the name "17"
// the clip ends up as "17.rec" in the voice folder.
void PluginXunFei::OnDownloadMsgIMClient(const std::string& message) {
  auto parts = PartsOf(message, ";", "a downloaded message");
  const std::string& downloaded = parts[0];
  const std::string& name = parts[1];
  EngineLog("=============path :  " + downloaded);
  // The name comes from the host app's message: it may name a clip, never a place outside the voice folder.
  auto target = wf::JoinInside(PathUtil::slots().SaySoundDataPath, name + ".rec");
  if (!target) throw wf::Error("a downloaded voice clip may not leave the voice folder: " + name);
  // The folder is taken from the target and not from the voice folder setting, because a name may
  // contain a subfolder that has to exist before the move.
  std::string folder = std::filesystem::path(*target).parent_path().string();
  if (!wf::DirectoryExists(folder) && !wf::CreateDirectories(folder))
    throw wf::Error("cannot make the voice folder " + folder);
  // A failed move throws, so playback is not started for a clip that did not reach its place.
  if (!wf::MoveFile(downloaded, *target)) throw wf::Error("cannot move the downloaded clip " + downloaded);
  // Goes to PlayLocalMsg directly and not through PlayMsg, so a file that is missing after all
  // cannot set off another download.
  PlayLocalMsg(*target);
}

// The end of a recording is only logged. Sending the clip is a separate step through
// SendUpAudioMsg.
void PluginXunFei::OnRecordFinishedIMClient(const std::string& message) {
  EDebug::Log("===============录制结束:" + message);
}

}  // namespace game
