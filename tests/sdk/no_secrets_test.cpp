// A whole login, purchase and the reports that follow, at the fullest log level: the log shows what happened and
// none of the secrets that passed through.
#include "app/sdk_stand_ins.h"
#include "core/event_bus.h"
#include "core/krn.h"
#include "core/log_level.h"
#include "sdk/pelko_pay_mgr.h"
#include "sdk/plugin_tlog.h"
#include "sdk/ruz_odo_yysdk.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class NoSecrets : public SdkTest {
 protected:
  std::string SettingsText() override {
    // Every key here is a recognisable text that can later be searched for in the log, and the
    // receipt and tlog addresses lead to the test server.
    return R"({"device": {"id": "dev-42"}, "host": {"receiptUrl": ")" + Url("/receipt") +
           R"(", "receiptAppKey": "RECEIPT-KEY-secret"}, "sdk": {"helpAppKey": "HELP-KEY-secret-0000000000000",
           "tlog": {"url": ")" +
           Url("/game/log") + R"(", "key": "tlog-key-0123456789a"}}})";
  }
  static ZEvent Event(const char* name, std::vector<std::string> texts) {
    auto args = std::make_shared<wf::ValueArray>();
    for (auto& t : texts) args->emplace_back(t);
    return ZEvent(name, args);
  }
};

TEST_F(NoSecrets, AFullLoginAndPurchaseLeaveNoSecretInTheLog) {
  EDebug::set_CurrentLogLevels(static_cast<LogLevel>(127));
  wf::testing::LogLines appLog;
  app::InstallSdkStandIns(*host);
  VersionMgr::Instance().isSdkLogin = true;
  VersionMgr::Instance().vsTag.userType = 8;
  Edition(0, "1|1|0|1.0.1|rivevud-true|" + Url("/report/") + "|app7");
  Switches(R"({"pelko": "1.0.1", "tlog": 1, "help": 1})");
  PathUtil::slots().LOGIN_URL = Url("/login?");
  RuzOdoYYSDK report;
  auto& sdk = PluginsSdkMgr::Instance();
  sdk.Init();
  Answers(R"({"/login": [{"body": "{\"code\": 0, \"token\": \"LOGIN-TOKEN-secret\"}"}],
              "/order/zhifubao": [{"body": "{\"sign\": \"ORDER-SIGN-secret\"}"}]})");

  // The account page logs in; the own account then logs in over HTTP.
  host->Send("sdks", "OnLoginSuccess", "PW-secret-9分ann");
  Frames(1);
  sdk.ReqHttpLogin("ann", "PW-secret-9");
  ASSERT_TRUE(RunUntil([&] { return Requests("/login").size() > 0 && log->Count("http登录成功") == 1; }));
  sdk.IsOpenTool = true;
  sdk.StartActivityHelp("ann", "s1", "r1", 6);
  std::vector<std::string> role(17, "x");
  role[0] = "r1";
  // The last of the 17 role texts carries the token, so the reports sent on entering the game have
  // a secret to leak.
  role[16] = "SDK-TOKEN-secret";
  ZEventCenter::DispatchEvent(Event(PluginsSdkMgr::ROLEENTERGAME, role));
  ZEventCenter::DispatchEvent(Event(PluginTlog::INIT, {"open-1", "qq", "z1", "zone"}));
  ZEventCenter::DispatchEvent(Event(PluginTlog::TASK, {"t1", "first"}));

  // One purchase: the order is signed, the host pays and hands back its receipt, which is delivered.
  ZEventCenter::DispatchEvent(Event(PluginsSdkMgr::USERPAY, {"6", "ord-1", "Gems", "3", "r1", "Ann", "10", "s1", "S",
                                                             "gem_pack", "", "0", "5", "oid", "60"}));
  ASSERT_TRUE(RunUntil([&] { return !host->CallsOf("AlipayPelko").empty(); }));
  // Receipt delivery, tlog and the role report finish on their own time. The search below means
  // something only after all of them are done, since a line logged later would be missed.
  ASSERT_TRUE(RunUntil([&] {
    return KRN::PelkoPayMgr()->payInfoList.empty() && log->Count("收到服务器返回信息") >= 1 &&
           log->Count("tlog send OK") == 1 && report.requestList.empty();
  }));
  sdk.OnGooglePaySuccess(
      {"g1", "com.wavefall.game", "gems60", "1", "0", "PURCHASE-TOKEN-secret", "STORE-SIG-secret", ""});

  std::string helpUrl = host->CallsOf("StartActivityHelp").at(0).args.at(0).AsText();
  // The signature depends on the time, so it cannot be written down in advance. It is cut from the
  // address the host received: 6 skips "&sign=" and 32 is the length of an MD5 sum in hex. The
  // tlog authorization is likewise read from the request that was sent.
  std::string helpSign = helpUrl.substr(helpUrl.find("&sign=") + 6, 32);
  std::string authorization = Requests("/game/log").back()["headers"]["Authorization"];
  // A missing secret proves nothing if it was never there, so this first shows that the order's
  // sign reached the host and that the receipt and signing steps wrote their log lines.
  EXPECT_NE(host->CallsOf("AlipayPelko")[0].args[0].AsText().find("ORDER-SIGN-secret"), std::string::npos);
  EXPECT_GT(log->Count("新增票据信息"), 0);
  EXPECT_GT(log->Count("签名成功"), 0);
  // HELP-KEY-secret is just the start of the configured key, so a log line that shows the key cut
  // short after that part is found too.
  for (const std::string& secret :
       {std::string("PW-secret-9"), std::string("LOGIN-TOKEN-secret"), std::string("ORDER-SIGN-secret"),
        std::string("RECEIPT-KEY-secret"), std::string("desktop-receipt-"), std::string("SDK-TOKEN-secret"),
        std::string("tlog-key-0123456789a"), std::string("HELP-KEY-secret"), helpSign, authorization,
        std::string("PURCHASE-TOKEN-secret"), std::string("STORE-SIG-secret")}) {
    EXPECT_EQ(log->Count(secret), 0) << secret;
    EXPECT_FALSE(appLog.Has(secret)) << secret;
  }
}

}  // namespace
}  // namespace game::testing
