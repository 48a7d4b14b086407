#include "sdk/plugins_sdk_mgr.h"

#include <set>

#include "platform/base/error.h"
#include "sdk/plugin_bugly.h"
#include "sdk/plugin_push.h"
#include "sdk/plugin_reyun.h"
#include "sdk/plugin_table.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class PluginsSdkMgrTest : public SdkTest {
 protected:
  static PluginsSdkMgr& Mgr() { return PluginsSdkMgr::Instance(); }
  static FakeChannel* Channel(const char* key) { return Mgr().Plugin<FakeChannel>(key); }
  // The classes of the plug-ins on "sdks", in the order they were added.
  static std::vector<std::string> PluginsOnSdks() {
    std::vector<std::string> out;
    for (auto* plugin : Mgr().gameObject().GetComponents<IPluginSDK>()) out.push_back(plugin->GetTypeInfo()->name());
    return out;
  }
};

TEST_F(PluginsSdkMgrTest, TheTableHoldsEveryPlugInOnceWithItsPriority) {
  auto rows = PluginRows();
  ASSERT_EQ(rows.size(), PluginsSdkMgr::kPluginCount);
  EXPECT_EQ(LoginPriority().size(), 67u);  // every channel, no service
  std::set<std::string> keys, values;
  for (const PluginRow& r : rows) {
    EXPECT_TRUE(keys.insert(r.key).second) << r.key;
    EXPECT_TRUE(values.insert(std::to_string(r.value)).second) << r.key;
    EXPECT_EQ(r.priority >= 0, r.kind == PluginKind::Channel) << r.key;
  }
  EXPECT_STREQ(rows[LoginPriority().front()].className, "PluginVizi");
  EXPECT_STREQ(rows[LoginPriority()[9]].className, "PluginPelko");
  EXPECT_STREQ(rows[LoginPriority().back()].className, "PluginEnglish");
  // Creation order differs: vivo is made before uc but the login order asks uc after jinli.
  EXPECT_LT(*RowOfClass("PluginVivo"), *RowOfClass("PluginUC"));
  EXPECT_STREQ(rows[*RowOfKey("rodozovud")].className, "PluginKuaiWanVelthorin");
}

TEST_F(PluginsSdkMgrTest, WithoutSwitchesOutsideTheEditorTheFourDefaultsAreMadeInOrder) {
  FakeChannels({"PluginVizi"});
  host->AddClass(PluginReYun::kGameClass);
  host->AddClass(CrashReportAgent::JavaClass());
  Mgr().Init();
  EXPECT_TRUE(Mgr().IsOpen("vizi") && Mgr().IsOpen("push") && Mgr().IsOpen("reyun") && Mgr().IsOpen("bugly"));
  auto made = PluginsOnSdks();
  ASSERT_GE(made.size(), 3u);
  EXPECT_EQ(made[0], "FakeChannel");
  EXPECT_EQ(made[1], "PluginPush");
  EXPECT_EQ(made[2], "PluginReYun");
  EXPECT_EQ(made.at(3), "PluginBugly");
  for (PluginsSdkMgr::SDK sdk : {1, 2, 16, 70, 95}) EXPECT_EQ(Mgr().GetSdkVSNum(sdk), "1.0.0");
}

TEST_F(PluginsSdkMgrTest, WithoutSwitchesInTheEditorNothingIsMade) {
  wf::Device::Instance().set_isEditor(true);
  Mgr().Init();
  EXPECT_TRUE(PluginsOnSdks().empty());
  EXPECT_FALSE(Mgr().IsOpen("vizi"));
}

TEST_F(PluginsSdkMgrTest, APositiveEditionValueNamesTheOneChannelAndServicesFollowTheirKeys) {
  FakeChannels({"PluginVizi", "PluginVivo"});
  Switches(R"({"vizi": 1, "push": 1, "vivo": 1, "xunfei": 1, "help": 1, "shoumeng": "1.0.2"})");
  Edition(30);
  Mgr().Init();
  EXPECT_FALSE(Mgr().IsOpen("vizi"));
  EXPECT_TRUE(Mgr().IsOpen("vivo"));
  EXPECT_TRUE(Mgr().IsOpen("push"));
  EXPECT_FALSE(Mgr().IsOpen("xunfei"));
  EXPECT_TRUE(Mgr().IsOpenTool);
  EXPECT_EQ(PluginsOnSdks(), (std::vector<std::string>{"PluginPush", "FakeChannel"}));
  EXPECT_EQ(Mgr().GetSdkVSNum(70), "1.0.2");
  EXPECT_EQ(Mgr().GetSdkVSNum(30), "1.0.0");
  // A value without a row switches every channel off.
  Edition(94);
  Mgr().Init();
  EXPECT_FALSE(Mgr().ChosenChannel().has_value());
}

TEST_F(PluginsSdkMgrTest, WithValueZeroEveryListedChannelIsMadeAndThePriorityOrderChooses) {
  FakeChannels({"PluginVizi", "PluginVivo"});
  Switches(R"({"vivo": 1, "vizi": 1})");
  VersionMgr::Instance().isSdkLogin = true;
  Mgr().Init();
  Mgr().Init();  // a second Init makes nothing twice but initialises again
  EXPECT_EQ(PluginsOnSdks().size(), 2u);
  EXPECT_EQ(Channel("vizi")->inits, 2);
  EXPECT_FALSE(Mgr().IsLoginSuccess(true));
  EXPECT_EQ(Channel("vizi")->opened, 1);
  EXPECT_EQ(Channel("vivo")->opened, 0);
  Mgr().OpenUserLogin();
  EXPECT_EQ(Channel("vizi")->opened, 2);
}

TEST_F(PluginsSdkMgrTest, SevenChannelsAlwaysOpenTheirLoginWhenAsked) {
  FakeChannels({"PluginZhiquyou", "PluginJingang"});
  VersionMgr::Instance().isSdkLogin = true;
  for (const char* key : {"zhiquyou", "jingang"}) {
    wf::Resources::UnmountAll();
    Switches(std::string(R"({")") + key + R"(": 1})");
    Mgr().OnDestory();
    Mgr().Init();
    EXPECT_FALSE(Mgr().IsLoginSuccess(false)) << key;
    EXPECT_EQ(Channel(key)->opened, std::string(key) == "zhiquyou" ? 1 : 0) << key;
  }
}

TEST_F(PluginsSdkMgrTest, NoChannelCountsAsLoggedInAndOpensNothing) {
  Switches(R"({"push": 1})");
  Mgr().Init();
  EXPECT_TRUE(Mgr().IsLoginSuccess(false));
  EXPECT_TRUE(Mgr().IsLoginSuccess(true));
  Mgr().OpenUserLogin();
  EXPECT_TRUE(Mgr().isAutoRelogin());
}

TEST_F(PluginsSdkMgrTest, AFailingPushInitSwitchesPushOffAndTheLaterPlugInsStillCome) {
  FakeChannels({"PluginVivo"});
  host->Throw("RequiredInit", "java.lang.IllegalStateException", "no push service");
  Switches(R"({"push": 1, "vivo": 1})");
  Mgr().Init();
  EXPECT_FALSE(Mgr().IsOpen("push"));
  EXPECT_EQ(Mgr().Plugin<PluginPush>("push"), nullptr);
  EXPECT_NE(Channel("vivo"), nullptr);
  EXPECT_FALSE(Mgr().GetPushState("12345", PushType::GetPower));
  EXPECT_EQ(log->Count("no push service"), 1);
}

TEST_F(PluginsSdkMgrTest, AFailureOfAnyOtherPlugInEndsInit) {
  FakeChannels({"PluginVivo"});
  host->AddClass(PluginReYun::kGameClass);
  host->Throw("initWithKeyAndChannelId", "java.lang.RuntimeException", "no analytics");
  Switches(R"({"reyun": 1, "vivo": 1})");
  EXPECT_THROW(Mgr().Init(), wf::JavaError);
  EXPECT_EQ(Channel("vivo"), nullptr);
  // A switch left on without its plug-in is an error line and the switched-off answer, never a call through null.
  EXPECT_FALSE(Mgr().IsLoginSuccess(true));
  EXPECT_EQ(log->Count("not there"), 1);
}

TEST_F(PluginsSdkMgrTest, SwitchesThatAreNoJsonEndInitBeforeAnyPlugIn) {
  Switches("{not json");
  EXPECT_ANY_THROW(Mgr().Init());
  EXPECT_TRUE(PluginsOnSdks().empty());
}

TEST_F(PluginsSdkMgrTest, ChannelIdFallsBackToTheWordChannelId) {
  VersionMgr::Instance().cch_id.clear();
  EXPECT_EQ(Mgr().channelId(), "channelId");
  VersionMgr::Instance().cch_id = "8801";
  EXPECT_EQ(Mgr().channelId(), "8801");
}

TEST_F(PluginsSdkMgrTest, InstanceKeepsToTheOneSdksObject) {
  auto* sdks = wf::SceneObject::Find("sdks");
  ASSERT_NE(sdks, nullptr);  // the version configuration asked for the manager already
  EXPECT_EQ(&Mgr(), sdks->GetComponent<PluginsSdkMgr>());
  // An "sdks" whose manager is gone gets a new one, on the same object.
  wf::DestroyImmediate(&Mgr());
  EXPECT_EQ(&Mgr().gameObject(), sdks);
  EXPECT_EQ(sdks->GetComponents<PluginsSdkMgr>().size(), 1u);
}

TEST_F(PluginsSdkMgrTest, ScriptsSeeOneSwitchAndOneReferencePerRow) {
  FakeChannels({"PluginVivo"});
  Switches(R"({"vivo": 1})");
  Mgr().Init();
  const wf::TypeInfo& type = PluginsSdkMgr::Type();
  EXPECT_TRUE(type.FindField("IsOpenVivo")->get(&Mgr()).AsBool());
  EXPECT_EQ(type.FindField("vivoPlugin")->get(&Mgr()).AsObject(), Channel("vivo"));
  type.FindField("IsOpenEnglish")->set(&Mgr(), wf::Value(true));
  EXPECT_TRUE(Mgr().IsOpenEnglish());
  EXPECT_EQ(Mgr().changeCurrency(), "unknown");  // on, but no overseas plug-in to ask
  EXPECT_EQ(PluginsSdkMgr::Type().FindField("kuaiWanPlugin")->name, "kuaiWanPlugin");
}

}  // namespace
}  // namespace game::testing
