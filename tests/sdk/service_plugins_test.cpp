/*
 * Drives the push, analytics, crash report and game log plug-ins through the manager, and reads
 * the results from the Java calls that the desktop host recorded. Each test mounts a switch text
 * naming one plug-in, runs the manager's Init and takes the plug-in by its key. Events and manager
 * calls then go in as the game would send them. Versions, keys and settings have to be in place
 * before Init when the plug-in needs them there. The game log posts to the loopback server
 * instead, and its signatures are checked with openssl.
 */
#include "core/event_bus.h"
#include "platform/base/codec.h"
#include "platform/scene/preferences.h"
#include "sdk/plugin_bugly.h"
#include "sdk/plugin_push.h"
#include "sdk/plugin_reyun.h"
#include "sdk/plugin_tlog.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class ServicePlugins : public SdkTest {
 protected:
  // The preferences file sits under log->root, so it can be opened only after the base SetUp has
  // made the log. The Java classes are added here so that they are known before any plug-in
  // starts.
  void SetUp() override {
    SdkTest::SetUp();
    wf::Preferences::Instance().Open(log->root + "/prefs.json");
    for (const char* c : {PluginReYun::kGameClass, PluginReYun::kTrackClass, PluginReYun::kTrackingIOClass})
      host->AddClass(c);
    host->AddClass(CrashReportAgent::JavaClass());
  }
  template <class T>
  T* Make(const char* key, const std::string& switches) {
    // The switches must be mounted before Init, which decides by them which plug-ins to make. The
    // key is the name used in the switch text, and the result is null when there is no such
    // plug-in.
    Switches(switches);
    PluginsSdkMgr::Instance().Init();
    return PluginsSdkMgr::Instance().Plugin<T>(key);
  }
  // Packs the texts into one array argument, in the order in which the listeners read them.
  static ZEvent Role(const char* name, std::vector<std::string> texts) {
    auto args = std::make_shared<wf::ValueArray>();
    for (auto& t : texts) args->emplace_back(t);
    return ZEvent(name, args);
  }
};

TEST_F(ServicePlugins, PushStartsTagsAndSchedulesWithThePlayersSwitch) {
  auto* push = Make<PluginPush>("push", R"({"push": 1})");
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(host->CallsOf("RequiredInit").size(), 1u);
  auto& mgr = PluginsSdkMgr::Instance();
  // Nothing is stored for the account yet, and a missing entry counts as switched on.
  EXPECT_TRUE(mgr.GetPushState("12345", PushType::GetPower));
  EXPECT_FALSE(mgr.SettingPushState("12345", PushType::GetPower, true));  // a fresh install: on, now off
  // The key is the account id followed by the kind's name, and the stored 1 means off. That is why
  // account 999 still reads as on.
  EXPECT_EQ(wf::Preferences::Instance().GetInt("12345GetPower"), 1);
  EXPECT_TRUE(mgr.GetPushState("999", PushType::GetPower));  // per account
  auto closed = host->CallsOf("ClosePushNotification").at(0);
  EXPECT_EQ(closed.args[0].AsText(), "GetPower");
  EXPECT_EQ(closed.args[1].AsInt(), 1);
  EXPECT_EQ(closed.args[2].AsInt(), 1);
  mgr.Game_Login("12345", 0, "20", "s1", 3, "ann");
  auto tags = host->CallsOf("SetAliasAndTags").at(0);
  EXPECT_EQ(tags.args[1].AsText(), "channelId");
  auto open = host->CallsOf("OpenPushNotification").at(0);
  EXPECT_EQ(open.signature,
            "(Ljava/lang/String;IFLjava/lang/String;Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;)V");
  EXPECT_EQ(open.args[6].AsInt(), 1);  // the account switched this kind off
  // The last argument is the state being left: true gave false above, and false gives true here.
  EXPECT_TRUE(mgr.SettingPushState("12345", PushType::GetPower, false));
  push->SendNotification("1", PushType::Energy, 3, 1.5f, "@appname calls", "rest", 0, "");
  auto energy = host->CallsOf("OpenPushNotification").back();
  // The @appname mark is replaced by the product name from the settings, here Wavefall.
  EXPECT_EQ(energy.args[3].AsText(), "Wavefall calls");
  EXPECT_EQ(energy.args[4].AsText(), energy.args[5].AsText());
}

TEST_F(ServicePlugins, AnalyticsStartsTheProductsWithKeysAndForwards) {
  auto* reyun = Make<PluginReYun>("reyun", R"({"reyun": 1})");
  ASSERT_NE(reyun, nullptr);
  auto inits = host->CallsOf("initWithKeyAndChannelId");
  ASSERT_EQ(inits.size(), 1u);  // no track keys: only the game analytics
  EXPECT_EQ(inits[0].className, PluginReYun::kGameClass);
  EXPECT_EQ(inits[0].args[1].AsText(), "a7e31f08c4b2d96e0f5a1b7c3e8d2f46");
  PluginsSdkMgr::Instance().Game_SetEvent("buy", {{"a", "1"}, {"b", "2"}});
  auto puts = host->CallsOf("put");
  // Each pair of the event goes into the Java map with its own put, so two pairs make two calls,
  // followed by a single setEvent.
  EXPECT_EQ(puts.size(), 2u);
  EXPECT_EQ(host->CallsOf("setEvent").at(0).args.size(), 2u);
  reyun->Game_Quest("q1", 1, "main");
  EXPECT_EQ(host->CallsOf("setNQuest").at(0).args[1].AsText(), "reyun_done");
  // Init looks at the key each time it runs, so setting one and calling it again starts the
  // tracking product. No key was given for TrackingIO, and its flag stays false.
  VersionMgr::Instance().reyun_track_app_id = "track-key";
  reyun->Init();
  EXPECT_EQ(host->CallsOf("initWithKeyAndChannelId").back().className, PluginReYun::kTrackClass);
  EXPECT_TRUE(reyun->needTrack);
  EXPECT_FALSE(reyun->needTrackingIO);
}

TEST_F(ServicePlugins, CrashReportsStartWithTheStoredVersionAndTagTheRole) {
  // The stored text has a label before the version: only the 1.2.3 after the full-width colon is
  // reported. With nothing stored the version falls back to 1.0, as the end of the test shows.
  wf::Preferences::Instance().SetString("CurrentVersion", "版本号：1.2.3");
  PluginsSdkMgr::Instance().IsLoginClick = true;
  auto* bugly = Make<PluginBugly>("bugly", R"({"bugly": 1})");
  ASSERT_NE(bugly, nullptr);
  auto config = host->CallsOf("ConfigDefault").at(0);
  EXPECT_EQ(config.args[0].AsText(), "666666");
  EXPECT_EQ(config.args[1].AsText(), "1.2.3");
  EXPECT_EQ(config.args[2].AsText(), "SDK用户");
  EXPECT_EQ(host->CallsOf("EnableExceptionHandler").size(), 1u);
  ZEventCenter::DispatchEvent(Role(PluginsSdkMgr::ROLEENTERGAME, {"10001", "Ann"}));
  // An event without an array and one with an id but no name are both passed over, so only the
  // first of the three sets a user id, joined as 10001_Ann.
  ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::ROLEENTERGAME));
  ZEventCenter::DispatchEvent(Role(PluginsSdkMgr::ROLEENTERGAME, {"10002"}));
  auto users = host->CallsOf("SetUserId");
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].args[0].AsText(), "10001_Ann");
  wf::Preferences::Instance().DeleteKey("CurrentVersion");
  EXPECT_EQ(PluginBugly::VersionText(), "1.0");
}

TEST_F(ServicePlugins, TheGameLogSignsEachBodyAsOpensslDoes) {
  VersionMgr::Instance().vsTag.userType = 8;
  // Loaded before Make, since the plug-in is set up there. The key has to stay the same as the one
  // in the openssl command below, or the digests differ.
  wf::Settings::Instance().LoadText(R"({"device": {"id": "dev-42"}, "sdk": {"tlog": {"url": ")" + Url("/game/log") +
                                        R"(", "key": "tlog-key-0123456789a", "qqAppId": "qq1", "wxAppId": "wx1"}}})",
                                    "test");
  auto* tlog = Make<PluginTlog>("tlog", R"({"tlog": 1})");
  ASSERT_NE(tlog, nullptr);
  // The server's log goes back to the start of the suite, so this test's requests are the ones
  // from index `before` on.
  std::size_t before = Requests("/game/log").size();
  ZEventCenter::DispatchEvent(Role(PluginTlog::TASK, {"t1", "first"}));  // before TLOG_INIT: nulls
  ZEventCenter::DispatchEvent(Role(PluginTlog::INIT, {"open-1", "WX", "z1", "zone"}));
  EXPECT_EQ(tlog->appid, "qq1");  // only exactly "wx" is WeChat
  ZEventCenter::DispatchEvent(Role(PluginTlog::HONOR, {"h1", "brave"}));
  // Waits for both signs: the server logs a request before the plug-in has had its answer, and the
  // "tlog send OK" line comes only after that.
  ASSERT_TRUE(RunUntil([&] { return Requests("/game/log").size() == before + 2 && log->Count("tlog send OK") == 2; }));
  auto sent = Requests("/game/log");
  auto first = nlohmann::json::parse(sent[before]["body"].get<std::string>());
  EXPECT_TRUE(first["openid"].is_null());
  EXPECT_EQ(first["status"], "1");
  for (std::size_t i = before; i < before + 2; ++i) {
    std::string body = sent[i]["body"];
    std::string file = log->root + "/body" + std::to_string(i);
    wf::WriteFileAtomic(file, body);
    // The file path is passed as $0 of the shell command, so it needs no quoting inside the
    // script. The signature covers the exact bytes of the body, hence the copy in a file. base64
    // ends its output with a newline, which is added to the header before comparing.
    auto digest = wf::testing::RunProgram(
        {"/bin/sh", "-c", "openssl dgst -sha1 -hmac tlog-key-0123456789a -binary \"$0\" | base64", file});
    ASSERT_EQ(digest.exitCode, 0) << digest.err;
    EXPECT_EQ(sent[i]["headers"]["Authorization"].get<std::string>() + "\n", digest.out);
  }
  EXPECT_EQ(log->Count("tlog send OK"), 2);  // the server checked both signatures too
}

TEST_F(ServicePlugins, UserType12HasNoGameLogAndEndsInit) {
  // The user type must be set before Init. The plug-in's exception passes through the manager's
  // Init to the caller instead of merely leaving the plug-in out.
  VersionMgr::Instance().vsTag.userType = 12;
  Switches(R"({"tlog": 1})");
  EXPECT_THROW(PluginsSdkMgr::Instance().Init(), wf::Error);
}

}  // namespace
}  // namespace game::testing
