#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/desktop_host.h"
#include "app/sdk_stand_ins.h"
#include "platform/base/device.h"
#include "platform/base/files.h"

namespace app {
namespace {

using Call = DesktopHost::HostCall;

// The voice service as the desktop keeps it: the clips sent so far by sequence id, the recording under way and
// the clip loaded into the player.
struct VoiceService {
  std::map<std::string, std::string> clips;
  int nextSeq = 1, nextGroup = 1;
  std::string recording, playing;
};

std::string Text(const Call& call, std::size_t i) { return call.args.at(i).ToText(); }

// Where the service puts what it downloads, apart from the game's own folders.
std::string DownloadFolder() { return wf::Device::Instance().persistentDataPath() + "/voice_service"; }

void Answer(DesktopHost& host, const char* method, std::string text = {}) {
  host.Send("sdks", method, std::move(text));
}

}  // namespace

void InstallVoiceStandIn(DesktopHost& host) {
  auto voice = std::make_shared<VoiceService>();
  host.On("LoginIMClientMgr", [](DesktopHost& h, const Call& call) {
    Answer(h, "OnLoginSuccessIMClient", Text(call, 0));
    return wf::Value();
  });
  host.On("CheckHasPermissionIMClientMgr", [](DesktopHost& h, const Call&) {
    Answer(h, "OnCheckHasPermissionIMClient", "1");
    return wf::Value();
  });
  host.On("CreateGroupInfo", [voice](DesktopHost& h, const Call& call) {
    Answer(h, "OnCreateGroupSuccessIMClient", "group-" + std::to_string(voice->nextGroup++) + ";" + Text(call, 0));
    return wf::Value();
  });
  host.On("AddUserByGroup", [](DesktopHost& h, const Call& call) {
    Answer(h, "OnAddUserByGroupSuccessIMClient", Text(call, 0) + ";" + Text(call, 1));
    return wf::Value();
  });
  host.On("StartRecordingIMClientMgr", [voice](DesktopHost& h, const Call& call) {
    voice->recording = (std::filesystem::path(Text(call, 0)) / Text(call, 1)).string();
    Answer(h, "OnRecordStartedIMClient");
    return wf::Value();
  });
  // The microphone's part: the clip is a real file where the game asked for it.
  host.On("StopRecordingIMClientMgr", [voice](DesktopHost& h, const Call&) {
    if (voice->recording.empty()) return wf::Value();
    std::string file = std::exchange(voice->recording, {});
    wf::CreateDirectories(std::filesystem::path(file).parent_path().string());
    wf::WriteFileAtomic(file, "desktop voice clip " + std::filesystem::path(file).filename().string());
    Answer(h, "OnRecordFinishedIMClient", file);
    return wf::Value();
  });
  host.On("SendUpAudioMsg", [voice](DesktopHost& h, const Call& call) {
    auto clip = wf::ReadFile(Text(call, 1));
    if (!clip) {
      Answer(h, "OnBuildAudioMsgErrorIMClient", "no recording at " + Text(call, 1));
      return wf::Value();
    }
    std::string seq = std::to_string(voice->nextSeq++);
    voice->clips[seq] = std::move(*clip);
    Answer(h, "OnSendMessageSuccessIMClient", "voice_" + seq + "_" + Text(call, 0));
    return wf::Value();
  });
  // A clip sent from this game comes back as it was sent; any other stands for a clip another player sent.
  host.On("DownloadMsg", [voice](DesktopHost& h, const Call& call) {
    std::string seq = Text(call, 1);
    auto sent = voice->clips.find(seq);
    std::string bytes = sent != voice->clips.end() ? sent->second : "desktop voice message " + seq;
    std::string folder = DownloadFolder();
    wf::CreateDirectories(folder);
    std::string file = folder + "/download_" + seq + ".tmp";
    wf::WriteFileAtomic(file, bytes);
    Answer(h, "OnDownloadMsgIMClient", file + ";" + Text(call, 0));
    return wf::Value();
  });
  host.On("InitPlayerIMClientMgr", [voice](DesktopHost&, const Call& call) {
    voice->playing = Text(call, 0);
    return wf::Value();
  });
  host.On("StartPlayIMClientMgr", [voice](DesktopHost& h, const Call&) {
    Answer(h, "OnRecordingPlayStartIMClient", voice->playing);
    return wf::Value();
  });
  host.On("StopPlayIMClientMgr", [voice](DesktopHost& h, const Call&) {
    Answer(h, "OnRecordingPlayStopIMClient", voice->playing);
    return wf::Value();
  });
  host.On("PausePlayIMClientMgr", [voice](DesktopHost& h, const Call&) {
    Answer(h, "OnRecordingPlayPauseIMClient", voice->playing);
    return wf::Value();
  });
}

}  // namespace app
