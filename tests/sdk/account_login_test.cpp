/*
 * Sends account logins, registrations and channel token checks to a test server and compares the
 * query it received with the exact text expected. The fixture points the login address at that
 * server and records the login events with any reply they carry. Requests finish over later
 * frames, so a test sends one, waits with Answered and only then reads Query or the events. The
 * last test checks the escaping rule on its own.
 */
#include "core/event_bus.h"
#include "sdk/sdk_escape.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class AccountLogin : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    PathUtil::slots().LOGIN_URL = Url("/login?");
    for (const char* name :
         {PluginsSdkMgr::LOGIN_SERVER_CONNECTION, PluginsSdkMgr::SDKLOGINSUCCESS, PluginsSdkMgr::SDKLOGINERROR})
      ZEventCenter::AddEventListener(name, EventFunc<ZEvent>::FromCallable({0x10, 1}, [this](ZEvent& ev) {
                                       events.push_back(ev.name);
                                       // Only events with an argument add a reply, so the indexes
                                       // of replies and events do not line up.
                                       if (!ev.arg.IsNone()) replies.push_back(ev.arg.AsText());
                                     }));
    // The server's list may already hold earlier requests; Query counts from here.
    before = Requests("/login").size();
  }
  // The query pairs of the n-th login request of this test, as sent.
  std::string Query(std::size_t n) { return Requests("/login").at(before + n)["query"]; }
  // The count is the total of successes and errors since the test began, so a second request waits
  // for 2.
  bool Answered(std::size_t count) {
    return RunUntil([&] {
      std::size_t ends = 0;
      for (auto& e : events) ends += e != PluginsSdkMgr::LOGIN_SERVER_CONNECTION;
      return ends >= count;
    });
  }
  static PluginsSdkMgr& Mgr() { return PluginsSdkMgr::Instance(); }
  std::vector<std::string> events, replies;
  std::size_t before = 0;
};

TEST_F(AccountLogin, OwnAccountLoginPostsItsPairsInOrderAndHandsTheReplyOn) {
  VersionMgr::Instance().userType = 0;
  Mgr().ReqHttpLogin("ann lee&co=1", "p@ss 中");
  ASSERT_EQ(events, std::vector<std::string>{PluginsSdkMgr::LOGIN_SERVER_CONNECTION});  // inside the call
  ASSERT_TRUE(Answered(1));
  // A space becomes "+", other escapes use lowercase hex, and 中 is sent as its three UTF-8 bytes.
  // User type 0 goes out as 2 here but as 3 in the channel's check, while 7 is sent unchanged.
  EXPECT_EQ(Query(0), "username=ann+lee%26co%3d1&password=p%40ss+%e4%b8%ad&cmdID=6003&checkID=dev-42&userType=2");
  EXPECT_EQ(events.back(), PluginsSdkMgr::SDKLOGINSUCCESS);
  EXPECT_EQ(nlohmann::json::parse(replies.at(0))["account"], "ann lee&co=1");
  EXPECT_EQ(Requests("/login").back()["method"], "POST");
}

TEST_F(AccountLogin, AnEmptyNameRepeatsTheLastOneAndRegistrationStoresEvenAnEmptyName) {
  VersionMgr::Instance().userType = 7;
  Mgr().ReqHttpLogin("first", "a");
  ASSERT_TRUE(Answered(1));  // one at a time, so the server's log keeps their order
  Mgr().ReqHttpLogin("", "b");
  ASSERT_TRUE(Answered(2));
  EXPECT_EQ(Query(1), "username=first&password=b&cmdID=6003&checkID=dev-42&userType=7");
  Mgr().ReqHttpRegister("", "c");
  ASSERT_TRUE(Answered(3));
  EXPECT_EQ(Query(2), "username=&password=c&cmdID=6001&checkID=dev-42&userType=7");
  EXPECT_EQ(Mgr().username, "");
}

TEST_F(AccountLogin, TheChannelTokenCheckUsesTheChannelsPairs) {
  FakeChannels({"PluginVivo"});
  Switches(R"({"vivo": 1})");
  VersionMgr::Instance().isSdkLogin = true;
  VersionMgr::Instance().userType = 0;
  Mgr().Init();
  Mgr().Plugin<FakeChannel>("vivo")->token = "tok/1";
  Mgr().ReqSDKHttpLogin();
  ASSERT_TRUE(Answered(1));
  EXPECT_EQ(Query(0), "cmdID=6007&token=tok%2f1&checkID=dev-42&userType=3");
}

TEST_F(AccountLogin, ARefusedOrFailedRequestAndAnEmptyForm) {
  // Answers are used up in order: first a normal reply that carries a refusal code, then a server
  // error.
  Answers(R"({"/login": [{"body": "{\"code\": 3}"}, {"status": 500, "body": "down"}]})");
  Mgr().ReqHttpLogin("a", "b");
  ASSERT_TRUE(Answered(1));
  EXPECT_EQ(events.back(), PluginsSdkMgr::SDKLOGINSUCCESS);  // the script layer reads the refusal
  Mgr().ReqHttpLogin("a", "b");
  ASSERT_TRUE(Answered(2));
  EXPECT_EQ(events.back(), PluginsSdkMgr::SDKLOGINERROR);
  // A channel with nothing to check sends nothing.
  FakeChannels({"PluginVivo"});
  Switches(R"({"vivo": 1})");
  VersionMgr::Instance().isSdkLogin = false;
  Mgr().Init();
  std::size_t sent = Requests("/login").size();
  Mgr().ReqSDKHttpLogin();
  EXPECT_EQ(events.back(), PluginsSdkMgr::SDKLOGINERROR);
  EXPECT_EQ(Requests("/login").size(), sent);
}

TEST_F(AccountLogin, NoChannelSendsNoTokenCheck) {
  Switches("{}");
  Mgr().Init();
  Mgr().ReqSDKHttpLogin();
  // Not even an error event is raised, unlike for a channel that has nothing to check.
  EXPECT_TRUE(events.empty());
}

TEST_F(AccountLogin, EscapingFollowsTheOrderServersRule) {
  EXPECT_EQ(SdkUrlEscape("a b+c~*()-_.!"), "a+b%2bc~*()-_.%21");
  EXPECT_EQ(SdkUrlEscape("@&;:<>=?\"'/\\#%$,{}|^[]`"),
            "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%23%25%24%2c%7b%7d%7c%5e%5b%5d%60");
  EXPECT_EQ(SdkUrlEscape("\x01\x7f"), "%01%7f");
}

}  // namespace
}  // namespace game::testing
