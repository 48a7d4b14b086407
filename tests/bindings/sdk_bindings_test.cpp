/*
 * Exercises an SDK channel through its type description, with a fixture host recording the calls
 * that reach the platform side. Scripts set a field, receive the login form as a dictionary, and
 * pass in an event they built themselves. The recorded calls then show what arrived, or that
 * nothing did.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "platform/script/script_collections.h"
#include "sdk/channels/channel_fixture.h"
#include "sdk/channels/direct/plugin_vizi.h"

namespace game::testing {
namespace {

class SdkBindings : public ChannelTest {
 protected:
  void SetUp() override {
    ChannelTest::SetUp();
    bindings::RegisterCoreEvents();
    bindings::RegisterSdk();
  }
  static wf::Value Invoke(PluginVizi* self, const char* method, wf::ValueArray args = {}) {
    // The description comes straight from PluginVizi, not from a registry lookup by name.
    const wf::MethodInfo* m = PluginVizi::Type().FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method);
    return m->invoke(self, args);
  }
};

TEST_F(SdkBindings, ScriptsReachTheReferenceChannelByItsNamesAndGetItsFormAsADictionary) {
  auto* vizi = Channel<PluginVizi>("vizi");
  ASSERT_TRUE(PluginVizi::Type().construct);
  for (const char* name : {"Init", "OnDestory", "OpenUserLogin", "OpenUserSwitch", "IsLoginSuccess"})
    EXPECT_NE(PluginVizi::Type().FindMethod(name), nullptr) << name;
  PluginVizi::Type().FindField("tokenId")->set(vizi, wf::Value("tok"));
  EXPECT_EQ(vizi->tokenId, "tok");
  auto form = Invoke(vizi, "ReqSDKHttpLogin");
  auto* dict = form.As<wf::ValueMap>();
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->entries.size(), 4u);
  EXPECT_EQ(dict->entries["token"].ToText(), "tok");
  EXPECT_EQ(dict->entries["checkID"].ToText(), "dev-42");

  // An event the script made and filled.
  wf::Value ev(wf::TypeRegistry::Instance().Find("ZEvent")->construct());
  // This is a reference into the event held by `ev`, so the name and arguments filled in below are
  // what UserPay receives.
  auto& made = bindings::ScriptEventOf(ev);
  made.name = PluginsSdkMgr::USERPAY;
  made.args = std::make_shared<wf::ValueArray>();
  for (const auto& text : PaySlots()) made.args->emplace_back(text);
  Invoke(vizi, "UserPay", {ev});
  EXPECT_EQ(CallArgs("UserPay"),
            (std::vector<std::vector<std::string>>{{"6", "ord-1", "Gems", "3", "r1", "Ann", "10", "s1", "S1"}}));
  // Text in place of an event must throw before the channel calls its host, hence the empty record
  // afterwards.
  EXPECT_ANY_THROW(Invoke(vizi, "RoleEnterGame", {wf::Value("not an event")}));
  EXPECT_TRUE(host->CallsOf("RoleEnterGame").empty());
}

}  // namespace
}  // namespace game::testing
