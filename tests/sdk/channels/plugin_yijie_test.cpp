/*
 * Runs PluginYiJie against a stub shared library that records each call as a text line, and
 * compares those lines with the expected ones. Host callbacks and game events go in through the
 * fixture; calls come out in the stub's record, and Take reads and empties it. Since the record
 * belongs to the loaded library and not to a test, it has to be emptied before each use. Separate
 * tests cover a library that lacks a function, a game without a host activity and a library that
 * cannot be found.
 */
#include <dlfcn.h>

#include "direct_pay_fixture.h"
#include "platform/base/system.h"
#include "sdk/channels/direct/plugin_yijie.h"
#include "sdk/channels/direct/yijie_library.h"

namespace game::testing {
namespace {

// The stand-in library's record of its calls, read through its own handle.
class StubRecord {
 public:
  // Opening a library that is already loaded yields the same instance, so this handle sees the
  // calls the plugin makes through its own.
  explicit StubRecord(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    EXPECT_NE(handle_, nullptr) << file;
  }
  ~StubRecord() {
    // The check in the constructor does not stop the test, so the handle can be null here.
    if (handle_) dlclose(handle_);
  }
  std::vector<std::string> Take() {
    // Returns the calls since the last Take and empties the record; with no calls the list is
    // empty.
    auto calls = reinterpret_cast<const char* (*)()>(dlsym(handle_, "wf_stub_calls"));
    auto clear = reinterpret_cast<void (*)()>(dlsym(handle_, "wf_stub_clear"));
    // The text is split into strings of its own before clear() runs, since the pointer refers to
    // the library's record.
    auto lines = wf::SplitDropEmpty(calls(), "\n");
    clear();
    return lines;
  }

 private:
  void* handle_;
};

class YiJie : public DirectPayTest {
 protected:
  StubRecord stub{WF_YIJIE_STUB};
  PluginYiJie* yijie = nullptr;
  std::string ctx;
  void SetUp() override {
    DirectPayTest::SetUp();
    // Drops what an earlier test left behind. It comes before the channel starts, so the start's
    // own setLoginListener call stays in the record; tests that don't want it call Take first.
    stub.Take();
    yijie = Channel<PluginYiJie>("yijie");
    ZEventCenter::AddEventListener(PluginsSdkMgr::LOGIN_SERVER_CONNECTION,
                                   EventFunc<ZEvent>::Bind<&YiJie::OnHttpLogin>(this));
    // The activity's reference as a decimal number, the form in which the stub notes the first
    // argument of a call.
    ctx = std::to_string(reinterpret_cast<std::uintptr_t>(PluginsSdkMgr::Instance().java()->nativeReference()));
  }
  // Builds a line as the stub writes it, with the context after the function name: with ctx 77,
  // login and sdks give login|77|sdks.
  std::string Line(std::initializer_list<std::string> parts) {
    std::string line;
    bool first = true;
    for (const auto& part : parts) {
      line += (first ? "" : "|") + part;
      if (first) line += "|" + ctx;
      first = false;
    }
    return line;
  }
  // The id goes in as raw text, so a test can pass one that is no number.
  static std::string Login(const std::string& id = "42") {
    return R"({"result":"1","customParams":"","userinfo":{"id":")" + id +
           R"(","channelid":"ch9","channeluserid":"cu1","username":"ann","token":"tk","productcode":"pc"}})";
  }
  // Slot 0 is the price in yuan; the other slots keep the fixture's values.
  static std::vector<std::string> WithAmountOf(const char* amount) {
    auto slots = PaySlots();
    slots[0] = amount;
    return slots;
  }
  int httpLogins = 0;
  void OnHttpLogin(ZEvent&) { ++httpLogins; }
};

TEST_F(YiJie, InitSetsTheLoginListenerOnTheScenesObject) {
  EXPECT_EQ(stub.Take(), std::vector<std::string>{Line({"setLoginListener", "sdks", "LoginResult"})});
  // Asked with true, the check still answers false but opens the login as a side effect.
  EXPECT_FALSE(yijie->IsLoginSuccess(true));
  EXPECT_EQ(stub.Take(), std::vector<std::string>{Line({"login", "sdks"})});
  PluginsSdkMgr::Instance().OpenUserLogin();
  EXPECT_EQ(stub.Take(), std::vector<std::string>{Line({"login", "sdks"})});
}

TEST_F(YiJie, ALoginResultHoldsTheUserAndEveryOneSendsAnHttpLogin) {
  Callback("LoginResult", Login());
  ASSERT_TRUE(yijie->userInfo.has_value());
  // The id arrives as the text 42 and is held as a number.
  EXPECT_EQ(yijie->userInfo->id, 42);
  EXPECT_EQ(VersionMgr::Instance().cch_id, "ch9");
  // The form takes the channel's own names apart: channeluserid goes out as userid, productcode as
  // appid and channelid as sdkid.
  EXPECT_EQ(yijie->ReqSDKHttpLogin(), (SdkForm{{"cmdID", "6007"},
                                               {"token", "tk"},
                                               {"checkID", "dev-42"},
                                               {"userType", "3"},
                                               {"appid", "pc"},
                                               {"userid", "cu1"},
                                               {"sdkid", "ch9"}}));
  EXPECT_EQ(httpLogins, 1);
  Callback("LoginResult", Login());
  // A repeated result for the same user is not filtered out; it sends a second login.
  EXPECT_EQ(httpLogins, 2);
  EXPECT_EQ(log->Count("tk"), 0);
}

TEST_F(YiJie, LoginResultsThatCarryNoUsableUserChangeNothing) {
  // In turn: success without a user, an id that is no number, a refusal, an unknown result code,
  // text that is not JSON, and an empty message.
  for (const std::string& message :
       {std::string(R"({"result":"1"})"), Login("4x2"), std::string(R"({"result":"2","customParams":"denied"})"),
        std::string(R"({"result":"7"})"), std::string("not json"), std::string()}) {
    Callback("LoginResult", message);
    EXPECT_FALSE(yijie->userInfo.has_value()) << message;
  }
  // The refusal's own text is logged, once.
  EXPECT_EQ(log->Count("denied"), 1);
}

TEST_F(YiJie, ALogoutResultWhileLoggedInLogsOutAndReopensTheLogin) {
  stub.Take();
  Callback("LoginResult", R"({"result":"0"})");
  // A logout result with nobody logged in calls nothing, so it cannot open a login by itself.
  EXPECT_EQ(stub.Take(), std::vector<std::string>{});
  Callback("LoginResult", Login());
  Role(PluginsSdkMgr::ROLEENTERGAME);
  stub.Take();
  Callback("LoginResult", R"({"result":"0"})");
  EXPECT_FALSE(yijie->userInfo.has_value());
  EXPECT_TRUE(yijie->roleId.empty());
  EXPECT_EQ(stub.Take(), (std::vector<std::string>{Line({"logout", "LoginOut"}), Line({"login", "sdks"})}));
}

TEST_F(YiJie, RoleObjectsFillEmptySlotsByTheirKey) {
  stub.Take();
  auto slots = RoleSlots();
  // These three slots feed roleId, zoneId and vip. What replaces an empty one depends on the
  // report: levelup sends 0, 1 and 1, createrole leaves roleId empty, and enterServer leaves both
  // ids empty.
  slots[0] = "";
  slots[3] = "";
  slots[8] = "";
  Role(PluginsSdkMgr::ROLEUPGRADE, slots);
  Role(PluginsSdkMgr::CREATEROLE, slots);
  Role(PluginsSdkMgr::ROLEENTERGAME, slots);
  auto calls = stub.Take();
  // Three events make four calls, because entering the game also sends setRoleData; the stop here
  // guards the indexing below.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], Line({"setData", "levelup",
                            R"({"roleId":"0","roleName":"Ann","roleLevel":"10","zoneId":"1","zoneName":"S1",)"
                            R"("balance":"99","vip":"1","partyName":"Guild","roleCTime":"1700000000",)"
                            R"("roleLevelMTime":"1700000100"})"}));
  EXPECT_EQ(calls[1], Line({"setData", "createrole",
                            R"({"roleId":"","roleName":"Ann","roleLevel":"10","zoneId":"1","zoneName":"S1",)"
                            R"("balance":"99","vip":"1","partyName":"Guild","roleCTime":"1700000000",)"
                            R"("roleLevelMTime":"1700000100"})"}));
  EXPECT_EQ(calls[2], Line({"setData", "enterServer",
                            R"({"roleId":"","roleName":"Ann","roleLevel":"10","zoneId":"","zoneName":"S1",)"
                            R"("balance":"99","vip":"1","partyName":"Guild","roleCTime":"1700000000",)"
                            R"("roleLevelMTime":"1700000100"})"}));
  EXPECT_EQ(calls[3], Line({"setRoleData", "", "Ann", "10", "", "S1"}));
}

TEST_F(YiJie, PayGoesInFenAsOneUnitAndAWrongAmountPaysNothing) {
  stub.Take();
  // 6.5 is not a whole number of yuan. 42949673 yuan would be 4294967300 fen, just above the
  // 32-bit unsigned limit of 4294967295, so it is refused rather than wrapped round to a tiny
  // price.
  Pay(WithAmountOf("6.5"));
  Pay(WithAmountOf("42949673"));
  EXPECT_EQ(stub.Take(), std::vector<std::string>{});
  Pay();
  EXPECT_EQ(stub.Take(),
            std::vector<std::string>{Line({"pay", "sdks", "600", "Gems", "1", "s1:r1:3", Notify(), "PayResult"})});
  Callback("PayResult", R"({"result":"0","data":"ok"})");
  // The pay result raises neither event, whatever it reports as its result here.
  EXPECT_EQ(paySuccesses + payFails, 0);
}

TEST_F(YiJie, OnlyAnExitTheUserConfirmedQuits) {
  Callback("onBackPressed_YJ");
  // Only the last line is looked at, because the start's listener call is still in the record.
  EXPECT_EQ(stub.Take().back(), Line({"exit", "sdks", "ExitResult"}));
  // Both answers carry result 0; the data text alone decides whether the game quits.
  Callback("ExitResult", R"({"result":"0","data":"false"})");
  EXPECT_FALSE(wf::System::Instance().quitRequested());
  Callback("ExitResult", R"({"result":"0","data":"true"})");
  EXPECT_TRUE(wf::System::Instance().quitRequested());
}

TEST_F(YiJie, ALibraryWithoutExitIsNeverAnsweredByTheCLibrarysExit) {
  wf::Settings::Instance().LoadText(std::string(R"({"device": {"id": "dev-42"}, "channels": {"yijie": {"library": ")") +
                                        WF_YIJIE_STUB_NOEXIT + R"("}}})",
                                    "test");
  YiJieLibrary library;
  // A symbol lookup through a library handle also searches the libraries it depends on, so it
  // could find the C library's exit and end the process. The missing function has to throw
  // instead.
  EXPECT_THROW(library.exit(nullptr, "sdks", "ExitResult"), wf::Error);
  EXPECT_NO_THROW(library.login(nullptr, "sdks"));
}

// No host app: the calls that test for the activity make none, the others fail as a Java call without a host.
class YiJieWithoutHost : public wf::testing::FreshGame {
 protected:
  static void Raise(const char* event, std::size_t slots) {
    auto args = std::make_shared<wf::ValueArray>();
    // Every slot holds a 6, which is a valid price, so the purchase fails for want of a host and
    // not over its amount.
    for (std::size_t i = 0; i < slots; ++i) args->emplace_back(std::string("6"));
    ZEventCenter::DispatchEvent(ZEvent(event, args));
  }
};

TEST_F(YiJieWithoutHost, OnlyPayLogoutAndExitFail) {
  wf::Settings::Instance().LoadText(std::string(R"({"channels": {"yijie": {"library": ")") + WF_YIJIE_STUB + R"("}}})",
                                    "test");
  StubRecord stub(WF_YIJIE_STUB);
  stub.Take();
  VersionMgr::Instance().isSdkLogin = true;
  auto* yijie = PluginsSdkMgr::Instance().gameObject().AddComponent<PluginYiJie>();
  yijie->Init();
  EXPECT_FALSE(yijie->IsLoginSuccess(true));
  Raise(PluginsSdkMgr::CREATEROLE, 17);
  Raise(PluginsSdkMgr::ROLEENTERGAME, 17);
  EXPECT_EQ(stub.Take(), std::vector<std::string>{});
  EXPECT_THROW(Raise(PluginsSdkMgr::USERPAY, 15), wf::JavaError);
  EXPECT_THROW(yijie->onBackPressed_YJ(""), wf::JavaError);
  // The failing calls stopped before they reached the library.
  EXPECT_EQ(stub.Take(), std::vector<std::string>{});
}

TEST(YiJieLibraryName, DefaultsToTheAggregatorsLibraryAndAMissingOneThrows) {
  wf::Application::Reset();
  YiJieLibrary library;
  EXPECT_EQ(library.name(), "gangaOnlineHelper");
  // A missing library shows at the first call; creating the object and asking its name do not
  // throw.
  EXPECT_THROW(library.login(nullptr, ""), wf::Error);
  wf::Application::Reset();
}

}  // namespace
}  // namespace game::testing
