// The voice chat plug-in on "sdks", driven as the script layer and the host app drive it: the desktop host's voice
// service answers every call, records real clip files and downloads real files for the plug-in to move.
#include <filesystem>

#include "app/sdk_stand_ins.h"
#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "core/krn.h"
#include "core/read_file_tool.h"
#include "data/js_db_mgr.h"
#include "data/packed_tables.h"
#include "fight/fight_assets.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/files.h"
#include "platform/java/host_messages.h"
#include "platform/scene/scene_template.h"
#include "platform/widgets/ui_label.h"
#include "platform/widgets/ui_types.h"
#include "sdk/plugin_xunfei.h"
#include "sdk_fixture.h"
#include "ui/float_panels.h"
#include "ui/float_text_mgr.h"

namespace game::testing {
namespace {

// The token the plug-in logs in with when the settings give none; the two have to be changed
// together.
constexpr const char* kDefaultToken = "3f9a1c62-e0b7-4d58-a2f1-6c0e8b5d94a7";

// A copy of an event's name and arguments, since the listener gets the event only by reference
// while it is being dispatched.
struct Raised {
  std::string name;
  wf::Value arg, arg1;
};

// Puts the plug-in on the manager's game object and records the events it raises. Calls to the
// host show up at once in host->CallsOf, while the host's answers reach the plug-in only with the
// next frame; hence the many Frames(1) between a call and its result.
class VoiceChat : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The voice service has to answer before the plug-in exists, because Init and the calls after
    // it go to this host.
    app::InstallVoiceStandIn(*host);
    // The two texts the plug-in shows: 58014 is the toast for a message that can't be downloaded
    // any more, and 58015 names the world group, with {0} replaced by the server's name.
    ReadFileTool::SetData(
        {{"Data/allcfgs.bytes",
          PackTables(
              {{"TextString", {"id", "value"}, {{"58014", "this message is gone"}, {"58015", "world of {0}"}}}})}});
    // Waits until the tables are loaded, so that the text lookups in the tests find their rows.
    JsDBMgr::WaitForLoad();
    InstallToastTemplate();
    // Only events that the plug-in raises are recorded. The requests it listens for, such as
    // XunFei_CreateGroup, are left out, so raised.size() counts its answers alone.
    for (const char* name :
         {PluginsSdkMgr::XunFei_CheckGroup, PluginsSdkMgr::XunFei_CreateWorldGroupInfo,
          PluginsSdkMgr::XunFei_JoinGroupInfo, PluginsSdkMgr::BuildAudioMsg, PluginsSdkMgr::XunFei_OnReceiveMessage})
      ZEventCenter::AddEventListener(
          name, EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1}, [this](ZEvent& ev) {
            raised.push_back({ev.name, ev.arg, ev.arg1});
          }));
    // The game object owns the component; `voice` only points to it. The recorder is already
    // listening when Init runs.
    voice = PluginsSdkMgr::Instance().gameObject().AddComponent<PluginXunFei>();
    voice->Init();
  }

  // The toast panel, so that a toast shows its text. The service locator sets the fight's asset source when it is
  // made, so it is made first.
  void InstallToastTemplate() {
    KRN::FloatTextMgr();
    // The widget types are registered before the template that names UISprite and UILabel is
    // parsed.
    wf::RegisterWidgetTypes();
    toast.source = wf::SceneTemplate::Parse(
        R"({"name": "Float_normal", "components": [], "children": [{"name": "Sprite", "components":
            [{"type": "UISprite", "fields": {}}], "children": [{"name": "Label", "components": [{"type": "UILabel"}],
            "children": []}]}]})",
        "UI/Float/Float_normal.prefab");
    toast.name = toast.source->name();
    // Covers both ways of loading, by callback and by return value, and answers both at once with
    // the fixture's own member. Any other path gives null.
    FightAssets::Install({[this](const std::string& path, FightAssets::OnLoaded done) {
                            done(path == "UI/Float/Float_normal.prefab" ? &toast : nullptr);
                          },
                          [this](const std::string& path) -> wf::Object* {
                            return path == "UI/Float/Float_normal.prefab" ? &toast : nullptr;
                          }});
  }
  static std::string ToastText() {
    auto& pool = KRN::FloatTextMgr()->CacheFloatTextDic[1];
    // An empty pool gives a text that can't match, so a missing toast fails the comparison instead
    // of reading past the end.
    if (pool.empty()) return "(no toast)";
    return static_cast<SimpleFloatPanel&>(*pool.back()).label->text();
  }

  static ZEvent Role(std::vector<std::string> texts) {
    auto args = std::make_shared<wf::ValueArray>();
    for (auto& t : texts) args->emplace_back(t);
    return ZEvent(PluginsSdkMgr::ROLEENTERGAME, args);
  }
  // A full role has 17 entries, of which the id, name, server id and server name at 0, 1, 3 and 4
  // matter here. The "x" fillers aren't numbers, so a handler that parsed a wrong position would
  // throw.
  static std::vector<std::string> FullRole(const std::string& id, const std::string& server) {
    std::vector<std::string> role(17, "x");
    role[0] = id;
    role[1] = "Ann";
    role[3] = server;
    role[4] = "Dawn";
    return role;
  }
  // Gives the arguments of the i-th call as text, so a bool reads "1" or "0". If the call was
  // never made, at() throws and the test fails there.
  std::vector<std::string> ArgsOf(const char* method, std::size_t i = 0) const {
    std::vector<std::string> out;
    auto calls = host->CallsOf(method);
    for (const auto& arg : calls.at(i).args) out.push_back(arg.ToText());
    return out;
  }
  std::size_t CallCount(const char* method) const { return host->CallsOf(method).size(); }
  // Ends with a separator, so a clip's name is simply appended.
  std::string VoiceFolder() const { return PathUtil::slots().SaySoundDataPath; }

  PluginXunFei* voice = nullptr;
  std::vector<Raised> raised;
  wf::TemplateAsset toast;
};

TEST_F(VoiceChat, ARoleEntryLogsInAndGroupRequestsWaitForTheLogin) {
  // Catches the engine's log lines from here on; `log` holds the game's own log, and the two are
  // checked separately.
  wf::testing::LogLines engine;
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_CreateGroup, wf::Value("2"), wf::Value("world")));
  ZEventCenter::DispatchEvent(Role(FullRole("10001", "7")));
  EXPECT_EQ(ArgsOf("LoginIMClientMgr"), (std::vector<std::string>{"10001", "Ann", "", "", kDefaultToken}));
  EXPECT_EQ(voice->userId, 10001u);
  EXPECT_EQ(voice->userName, "Ann");
  EXPECT_EQ(voice->server_id, 7u);
  EXPECT_EQ(voice->serverName, "Dawn");
  EXPECT_TRUE(engine.Has("10001    登录"));
  // The login has been asked for but not answered, and that is still too early. These requests are
  // dropped, not saved up: the first AddUserByGroup call further down is for group-1, not for g.
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_JoinChat, wf::Value("g"), wf::Value("2")));
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_QuitChat, wf::Value("g")));
  EXPECT_EQ(CallCount("CreateGroupInfo") + CallCount("AddUserByGroup") + CallCount("RemoveUserByGroup"), 0u)
      << "no group request before the voice login has succeeded";

  Frames(1);  // the login answer
  EXPECT_TRUE(voice->IsLoginSuccess);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].name, "XunFei_CheckGroup");
  EXPECT_EQ(raised[0].arg.kind(), wf::ValueKind::Text);
  EXPECT_EQ(raised[0].arg.AsText(), "");
  EXPECT_EQ(CallCount("CheckHasPermissionIMClientMgr"), 1u);
  Frames(1);  // the permission answer
  EXPECT_TRUE(voice->isHasPermission);
  // An answer of "0" takes the permission away again, so the flag follows the latest answer.
  host->Send("sdks", "OnCheckHasPermissionIMClient", "0");
  Frames(1);
  EXPECT_FALSE(voice->isHasPermission);

  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_CreateGroup, wf::Value("2"), wf::Value("world")));
  EXPECT_TRUE(engine.Has("=========CreateGroupInfo:2     world"));
  auto create = host->CallsOf("CreateGroupInfo").at(0);
  EXPECT_EQ(create.signature, "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  EXPECT_EQ(ArgsOf("CreateGroupInfo"), (std::vector<std::string>{"2", "world", "0", "world of Dawn"}));
  Frames(1);
  ASSERT_EQ(raised.size(), 2u);
  // The constant is called XunFei_CreateWorldGroupInfo, but the event text it holds differs.
  // Listeners are matched by the text, so scripts have to use this one.
  EXPECT_EQ(raised[1].name, "XunFei_GetWorldGroupInfo");
  EXPECT_EQ(raised[1].arg.AsText(), "group-1");
  // The host's answer "group-1;2" is split at the semicolon: the id stays text and the type
  // becomes an int.
  EXPECT_EQ(raised[1].arg1.kind(), wf::ValueKind::Int);
  EXPECT_EQ(raised[1].arg1.AsInt(), 2);
  EXPECT_EQ(log->Count("创建成功 : group-1;2"), 1);

  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_JoinChat, wf::Value("group-1"), wf::Value("2")));
  EXPECT_EQ(host->CallsOf("AddUserByGroup").at(0).signature, "(Ljava/lang/String;I)V");
  EXPECT_EQ(ArgsOf("AddUserByGroup"), (std::vector<std::string>{"group-1", "2"}));
  Frames(1);
  ASSERT_EQ(raised.size(), 3u);
  EXPECT_EQ(raised[2].name, "XunFei_JoinGroupInfo");
  EXPECT_EQ(raised[2].arg.AsText(), "group-1");
  EXPECT_EQ(raised[2].arg1.AsInt(), 2);
  EXPECT_EQ(log->Count("添加成功 : group-1;2"), 1);
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_QuitChat, wf::Value("group-1")));
  EXPECT_EQ(ArgsOf("RemoveUserByGroup"), (std::vector<std::string>{"group-1"}));

  // Every full role entry logs in again; a short role layout does not.
  ZEventCenter::DispatchEvent(Role(FullRole("10002", "8")));
  ZEventCenter::DispatchEvent(Role({"10003", "Bo", "1", "9"}));
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::ROLEENTERGAME));
  // Two logins, for 10001 and 10002. The event with four entries and the one with none are passed
  // over, and the user id stays at 10002.
  EXPECT_EQ(CallCount("LoginIMClientMgr"), 2u);
  EXPECT_EQ(voice->userId, 10002u);
  int entries = 0;
  // The handler writes its line before it looks at the role's layout, so all four entries are
  // counted although only two led to a login.
  for (const auto& line : engine.lines) entries += line.message == "===========RoleEnterGame";
  EXPECT_EQ(entries, 4);

  // Taken down, the plug-in hears nothing and forgets the login; set up again, it listens anew.
  voice->OnDestory();
  EXPECT_FALSE(voice->IsLoginSuccess);
  ZEventCenter::DispatchEvent(Role(FullRole("10004", "8")));
  EXPECT_EQ(CallCount("LoginIMClientMgr"), 2u);
  // Set by hand so that the missing login can't be what stops the request. The count staying at 1
  // then shows that the listener itself is gone.
  voice->IsLoginSuccess = true;
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_QuitChat, wf::Value("group-1")));
  EXPECT_EQ(CallCount("RemoveUserByGroup"), 1u);
  voice->Init();
  // Init clears the flag that was set by hand, so every setup needs a new login before it passes
  // group requests on.
  EXPECT_FALSE(voice->IsLoginSuccess);
  ZEventCenter::DispatchEvent(Role(FullRole("10005", "8")));
  EXPECT_EQ(CallCount("LoginIMClientMgr"), 3u);
}

TEST_F(VoiceChat, TheServiceTokenIsASetting) {
  EXPECT_EQ(PluginXunFei::Token_XunFei_Android(), kDefaultToken);
  // The setting is loaded after Init and still counts, so the token is read at login time and not
  // kept from the start.
  wf::Settings::Instance().LoadText(R"({"sdk": {"xunfei": {"token": "0b1e2d3c-4a5b-6c7d-8e9f-a0b1c2d3e4f5"}}})",
                                    "test");
  ZEventCenter::DispatchEvent(Role(FullRole("10001", "7")));
  EXPECT_EQ(ArgsOf("LoginIMClientMgr").at(4), "0b1e2d3c-4a5b-6c7d-8e9f-a0b1c2d3e4f5");
}

TEST_F(VoiceChat, AClipIsRecordedSentDownloadedOnceAndPlayedFromTheVoiceFolder) {
  // Folder and file name go to the recorder separately; the host reports the joined path when the
  // recording ends.
  const std::string recorded = log->root + "/recordings/clip.amr";
  // The three calls go out in one frame, and the answers to them come with the next.
  voice->CheckHasPermissionIMClientMgr();
  voice->StartRecordingIMClientMgr(log->root + "/recordings", "clip.amr");
  voice->StopRecordingIMClientMgr();
  Frames(1);
  EXPECT_EQ(ArgsOf("StartRecordingIMClientMgr"), (std::vector<std::string>{log->root + "/recordings", "clip.amr"}));
  ASSERT_TRUE(wf::FileExists(recorded));
  EXPECT_EQ(log->Count("===============录制结束:" + recorded), 1);
  const std::string clip = *wf::ReadFile(recorded);

  voice->SendUpAudioMsg("ann", recorded, true, "3", "ext");
  EXPECT_EQ(ArgsOf("SendUpAudioMsg"), (std::vector<std::string>{"ann", recorded, "1", "3", "ext"}));
  Frames(1);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].name, "BuildAudioMsg");
  EXPECT_TRUE(raised[0].arg.AsBool());
  const std::string sent = raised[0].arg1.AsText();
  EXPECT_EQ(sent, "voice_1_ann") << "three parts: the middle one is the sequence id";
  // The list holds the sequence ids of messages that can still be downloaded; sending a clip adds
  // its own.
  EXPECT_EQ(voice->msgSeqIdList, (std::vector<std::string>{"1"}));
  // A sound exists if its file is there or its id is listed: listed without a file is true,
  // neither is false, and a file with an unlisted id is true again.
  EXPECT_TRUE(voice->IsExistSound(log->root + "/nothing.rec", "1"));
  EXPECT_FALSE(voice->IsExistSound(log->root + "/nothing.rec", "2"));
  EXPECT_TRUE(voice->IsExistSound(recorded, "2"));

  // No local file: the message downloads, moves into the voice folder under its clip name, and plays.
  const std::string target = VoiceFolder() + "ann.rec";
  voice->PlayMsg(target, "ann", sent, true, "ext");
  // The host takes the id cut out of "voice_1_ann", then true as "1", then the flag "0" that
  // PlayMsg adds. The ext text comes last here, although DownloadMsg takes it before the flag.
  EXPECT_EQ(ArgsOf("DownloadMsg"), (std::vector<std::string>{"ann", "1", "1", "0", "ext"}));
  // The id leaves the list when the download is asked for, not when it arrives, so the same
  // message can't be asked for twice.
  EXPECT_TRUE(voice->msgSeqIdList.empty());
  // Playing waits for the file; it is started by the host's download answer in the next frame.
  EXPECT_EQ(CallCount("StartPlayIMClientMgr"), 0u);
  Frames(1);
  ASSERT_TRUE(wf::FileExists(target));
  EXPECT_EQ(*wf::ReadFile(target), clip);
  EXPECT_FALSE(wf::FileExists(log->root + "/data/voice_service/download_1.tmp")) << "moved, not copied";
  EXPECT_EQ(ArgsOf("InitPlayerIMClientMgr"), (std::vector<std::string>{target}));
  EXPECT_EQ(CallCount("StartPlayIMClientMgr"), 1u);

  // Once downloaded, the message is no longer downloadable: a toast says so.
  EXPECT_FALSE(voice->DownloadMsg("ann", sent, true, "ext", "0"));
  EXPECT_EQ(ToastText(), "this message is gone");
  // The refusal happens inside the plug-in, without a second call to the host.
  EXPECT_EQ(CallCount("DownloadMsg"), 1u);
  // A text without a sequence id asks for nothing.
  EXPECT_TRUE(voice->DownloadMsg("ann", "plain", true, "ext", "0"));
  // The result is still true: false is kept for a message that had an id which is no longer
  // listed.
  EXPECT_EQ(CallCount("DownloadMsg"), 1u);
  // A local clip plays without a download.
  voice->PlayMsg(target, "ann", sent, true, "ext");
  EXPECT_EQ(CallCount("DownloadMsg"), 1u);
  EXPECT_EQ(CallCount("StartPlayIMClientMgr"), 2u);

  // Another player's message, announced twice, is listed once; its clip replaces the old one of the same name.
  host->Send("sdks", "OnReceiveMessageIMClient", "9");
  host->Send("sdks", "OnReceiveMessageIMClient", "9");
  Frames(1);
  // The second announcement does not add the id again, yet the event is raised for both: one
  // BuildAudioMsg and two announcements make the three below.
  EXPECT_EQ(voice->msgSeqIdList, (std::vector<std::string>{"9"}));
  ASSERT_EQ(raised.size(), 3u);
  EXPECT_EQ(raised[2].name, "XunFei_OnReceiveMessage");
  EXPECT_EQ(raised[2].arg.AsText(), "9");
  // With "x_9" the id is again the part after the first underscore, so a name behind it is not
  // required.
  EXPECT_TRUE(voice->DownloadMsg("ann", "x_9", false, "", "1"));
  EXPECT_EQ(ArgsOf("DownloadMsg", 1), (std::vector<std::string>{"ann", "9", "0", "1", ""}));
  Frames(1);
  // The target still held the clip from before, so the move has to replace a file that already
  // exists.
  EXPECT_EQ(*wf::ReadFile(target), "desktop voice message 9");
  // DownloadMsg was called directly here, without PlayMsg, and the clip plays all the same because
  // the download answer starts it.
  EXPECT_EQ(CallCount("StartPlayIMClientMgr"), 3u);

  // A clip that cannot be sent comes back as a failed build.
  voice->SendUpAudioMsg("ann", log->root + "/recordings/none.amr", false, "3", "ext");
  Frames(1);
  // A failed send raises the same event with false as its first argument, and no id is added to
  // the list.
  ASSERT_EQ(raised.size(), 4u);
  EXPECT_EQ(raised[3].name, "BuildAudioMsg");
  EXPECT_FALSE(raised[3].arg.AsBool());
  EXPECT_EQ(voice->msgSeqIdList, (std::vector<std::string>{}));
}

TEST_F(VoiceChat, ADownloadedClipMayNotLeaveTheVoiceFolder) {
  const std::string downloads = log->root + "/downloads";
  wf::CreateDirectories(downloads);
  wf::testing::LogLines lines;
  int file = 0;
  // Three ways out of the folder: climbing with "..", also after a harmless first part, an
  // absolute path, and backslashes. Even "a\b", which climbs nowhere, is refused.
  for (const char* name : {"../escaped", "a/../../b", "/tmp/wf_voice_escaped", "a\\b", "..\\up"}) {
    SCOPED_TRACE(name);
    // Each name gets a file of its own, so finding it afterwards says something about this very
    // message.
    std::string downloaded = downloads + "/clip" + std::to_string(++file);
    wf::WriteFileAtomic(downloaded, "clip");
    // Exceptions in a handler called by a host message end up in the app's log and don't reach the
    // test, so a rise in the error count is the sign of a refusal.
    int errors = wf::AppLog::Instance().errorCount();
    // The message is the downloaded file's path, a semicolon and the clip's name; the plug-in adds
    // the folder and ".rec".
    host->Send("sdks", "OnDownloadMsgIMClient", downloaded + ";" + name);
    Frames(1);
    EXPECT_GT(wf::AppLog::Instance().errorCount(), errors);
    EXPECT_TRUE(wf::FileExists(downloaded)) << "left where the host put it";
    EXPECT_FALSE(wf::FileExists(std::string("/tmp/wf_voice_escaped.rec")));
    EXPECT_FALSE(wf::FileExists(log->root + "/data/allAssets/escaped.rec"));
  }
  EXPECT_TRUE(lines.Has("may not leave the voice folder"));
  EXPECT_EQ(CallCount("InitPlayerIMClientMgr"), 0u);
  // The name is checked before any folder is made, so even the voice folder itself doesn't appear.
  EXPECT_FALSE(std::filesystem::exists(VoiceFolder())) << "no folder made for a refused clip";

  // A name with a folder inside the voice folder is a clip like any other.
  std::string downloaded = downloads + "/nested";
  wf::WriteFileAtomic(downloaded, "nested clip");
  host->Send("sdks", "OnDownloadMsgIMClient", downloaded + ";group-1/ann");
  Frames(1);
  // The folder group-1 did not exist and is made for the clip. value_or turns a missing file into
  // a plain mismatch.
  EXPECT_EQ(wf::ReadFile(VoiceFolder() + "group-1/ann.rec").value_or(""), "nested clip");
  EXPECT_EQ(ArgsOf("InitPlayerIMClientMgr"), (std::vector<std::string>{VoiceFolder() + "group-1/ann.rec"}));
}

TEST_F(VoiceChat, TextsThatDoNotParseFailTheirHandlerAndRaiseNothing) {
  // In turn: no type at all, a type that is no number, a type that is no whole number, no
  // underscore before an id, no semicolon, and a well-formed answer whose file does not exist.
  const char* badAnswers[][2] = {
      {"OnCreateGroupSuccessIMClient", "group-1"},  {"OnCreateGroupSuccessIMClient", "group-1;world"},
      {"OnAddUserByGroupSuccessIMClient", "g;1.5"}, {"OnSendMessageSuccessIMClient", "nosequence"},
      {"OnDownloadMsgIMClient", "no clip name"},    {"OnDownloadMsgIMClient", "/nowhere/file;ann"},
  };
  for (const auto& [method, text] : badAnswers) {
    SCOPED_TRACE(std::string(method) + " " + text);
    int errors = wf::AppLog::Instance().errorCount();
    host->Send("sdks", method, text);
    Frames(1);
    EXPECT_GT(wf::AppLog::Instance().errorCount(), errors);
  }
  // Each text has to be read in full before anything changes, so a bad answer leaves no event, no
  // listed id and no player behind.
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(voice->msgSeqIdList.empty());
  EXPECT_EQ(CallCount("InitPlayerIMClientMgr"), 0u);

  // A role whose numbers do not parse logs in nowhere and keeps the last role.
  EXPECT_THROW(ZEventCenter::DispatchEvent(Role(FullRole("ann", "7"))), std::exception);
  // The user id 10001 is good, but the server id must not be negative. As userId is still 0
  // afterwards, both numbers are parsed before either is stored.
  EXPECT_THROW(ZEventCenter::DispatchEvent(Role(FullRole("10001", "-1"))), std::exception);
  EXPECT_EQ(CallCount("LoginIMClientMgr"), 0u);
  EXPECT_EQ(voice->userId, 0u);
  EXPECT_EQ(voice->serverName, "");

  // Opens the login gate, so that the exceptions below come from the arguments and the requests
  // aren't just ignored.
  voice->IsLoginSuccess = true;
  EXPECT_THROW(
      ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_CreateGroup, wf::Value("1.5"), wf::Value("world"))),
      std::exception);
  EXPECT_THROW(ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_JoinChat, wf::Value("g"), wf::Value("x"))),
               std::exception);
  // A quit request with no group is an error as well. Events are dispatched straight to the
  // handler, so its exception reaches the sender, unlike one raised by a host message.
  EXPECT_THROW(ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::XunFei_QuitChat)), std::exception);
  // The numbers are parsed before the call to Java, so no half-valid request goes out.
  EXPECT_EQ(CallCount("CreateGroupInfo") + CallCount("AddUserByGroup") + CallCount("RemoveUserByGroup"), 0u);
}

TEST_F(VoiceChat, ScriptsReachThePluginByItsNames) {
  // The bindings have to be registered first, since the lookup of "ZEvent" further down finds the
  // type through the registry.
  bindings::RegisterCoreEvents();
  bindings::RegisterSdk();
  const wf::TypeInfo& type = PluginXunFei::Type();
  // Scripts find these methods by their text, "OnDestory" spelling included, so renaming one here
  // and in the plug-in would still break the scripts that use it.
  for (const char* name : {"Init",
                           "OnDestory",
                           "CreateGroup",
                           "JoinChat",
                           "QuitChat",
                           "RoleEnterGame",
                           "PlayMsg",
                           "DownloadMsg",
                           "IsExistSound",
                           "LoginIMClientMgr",
                           "StartRecordingIMClientMgr",
                           "CheckHasPermissionIMClientMgr",
                           "StopRecordingIMClientMgr",
                           "InitPlayerIMClientMgr",
                           "StartPlayIMClientMgr",
                           "StopPlayIMClientMgr",
                           "PausePlayIMClientMgr",
                           "SendUpAudioMsg",
                           "CreateGroupInfo",
                           "AddUserByGroup",
                           "RemoveUserByGroup",
                           "CheckGroups"})
    EXPECT_NE(type.FindMethod(name), nullptr) << name;
  // PlayLocalMsg stays out of reach of scripts; they go through PlayMsg.
  EXPECT_EQ(type.FindMethod("PlayLocalMsg"), nullptr);
  // Writes the field as a script would. It also opens the login gate that JoinChat checks further
  // down.
  type.FindField("IsLoginSuccess")->set(voice, wf::Value(true));
  EXPECT_TRUE(voice->IsLoginSuccess);
  EXPECT_FALSE(type.FindField("isHasPermission")->get(voice).AsBool());

  // A group request that the script made itself.
  wf::Value ev(wf::TypeRegistry::Instance().Find("ZEvent")->construct());
  // A reference to the event behind `ev`, so what is set on it is what the handler sees when `ev`
  // is passed.
  auto& made = bindings::ScriptEventOf(ev);
  made.name = PluginsSdkMgr::XunFei_JoinChat;
  made.arg = wf::Value("group-7");
  made.arg1 = wf::Value("1");
  wf::ValueArray args = {ev};
  // The method is looked up by name and argument count. The type is given as the text "1" and
  // parsed by the handler, as with an event from the game.
  type.FindMethod("JoinChat", 1)->invoke(voice, args);
  EXPECT_EQ(ArgsOf("AddUserByGroup"), (std::vector<std::string>{"group-7", "1"}));
  // The other operations pass straight through.
  wf::ValueArray groups = {wf::Value("g1,g2")};
  type.FindMethod("CheckGroups", 1)->invoke(voice, groups);
  EXPECT_EQ(ArgsOf("CheckGroups"), (std::vector<std::string>{"g1,g2"}));
  wf::ValueArray none;
  for (const char* name : {"StopPlayIMClientMgr", "PausePlayIMClientMgr"}) {
    // Neither operation takes arguments, so the lookup asks for 0 and the array is empty.
    type.FindMethod(name, 0)->invoke(voice, none);
    EXPECT_EQ(CallCount(name), 1u) << name;
  }
}

}  // namespace
}  // namespace game::testing
