#include "sdk/ruz_odo_yysdk.h"

#include "core/event_bus.h"
#include "platform/base/codec.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

class PublisherReport : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    key = log->root + "/report.pem";
    auto made = wf::testing::RunProgram({"/usr/bin/openssl", "genrsa", "-out", key, "1024"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    auto modulus = wf::testing::RunProgram({"/usr/bin/openssl", "rsa", "-in", key, "-noout", "-modulus"});
    std::string hex = wf::Trim(modulus.out.substr(modulus.out.find('=') + 1));
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::string xml =
        "<RSAKeyValue><Modulus>" + wf::Base64Encode(bytes) + "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";
    ASSERT_EQ(xml.size(), 243u);
    wf::Settings::Instance().LoadText(
        R"({"device": {"id": "dev-42"}, "sdk": {"report": {"publicKey": ")" + xml + R"("}}})", "test");
  }
  // The text one Base64 block of 172 characters decrypts to with the private key.
  std::string Decrypt(const std::string& block) {
    std::string file = log->root + "/block";
    wf::WriteFileAtomic(file, wf::Base64Decode(block));
    auto plain = wf::testing::RunProgram({"/usr/bin/openssl", "pkeyutl", "-decrypt", "-inkey", key, "-in", file});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    return plain.out;
  }
  static ZEvent Role(const char* name, const std::string& roleName, const std::string& gold) {
    auto args = std::make_shared<wf::ValueArray>();
    for (int i = 0; i < 17; ++i) args->emplace_back("v" + std::to_string(i));
    (*args)[0] = wf::Value("10001");
    (*args)[1] = wf::Value(roleName);
    (*args)[12] = wf::Value(gold);
    (*args)[16] = wf::Value("TOKEN-secret");
    return ZEvent(name, args);
  }
  void LoginStarts() { ZEventCenter::DispatchEvent(ZEvent(PluginsSdkMgr::LOGIN_SERVER_CONNECTION)); }
  std::string key;
};

TEST_F(PublisherReport, PiecesOf40CharactersEncryptToBlocksTheKeyOpens) {
  std::string text(95, 'a');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  std::string sealed = RuzOdoYYSDK::RSACrypto(text);
  ASSERT_EQ(sealed.size(), 3u * 172);
  EXPECT_EQ(Decrypt(sealed.substr(0, 172)), text.substr(0, 40));
  EXPECT_EQ(Decrypt(sealed.substr(344)), text.substr(80));
  // Spaces go before encryption; a piece of wide characters is cut to fit a block, never inside a character.
  EXPECT_EQ(Decrypt(RuzOdoYYSDK::RSACrypto("Ann Lee")), "AnnLee");
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "中";
  std::string blocks = RuzOdoYYSDK::RSACrypto(wide);
  ASSERT_EQ(blocks.size(), 2u * 172);
  EXPECT_EQ(Decrypt(blocks.substr(0, 172)) + Decrypt(blocks.substr(172)), wide);
}

TEST_F(PublisherReport, ReportingNeedsTheExactItemAndTwoAfterIt) {
  RuzOdoYYSDK report;
  Edition(0, "x|rivevud-true|" + Url("/report/") + "|app7|rivevud-true|other|app8");
  LoginStarts();
  EXPECT_EQ(report.regApiUrl, Url("/report/register?data="));
  EXPECT_EQ(report.appId, "app7");
  for (std::string info : {"rivevud-true|" + Url("/report/"), std::string("rivevud-trueish|a|b")}) {
    RuzOdoYYSDK off;
    Edition(0, info);
    LoginStarts();
    ZEventCenter::DispatchEvent(Role(PluginsSdkMgr::ROLEENTERGAME, "Ann", "5"));
    EXPECT_TRUE(off.requestList.empty()) << info;
  }
}

TEST_F(PublisherReport, ACreatedRoleIsRegisteredFirstAndEachReportGoesInOrder) {
  RuzOdoYYSDK report;
  Edition(0, "rivevud-true|" + Url("/report/") + "|app7");
  LoginStarts();
  std::size_t regs = Requests("/report/register").size(), roles = Requests("/report/uproleinfo").size();
  Answers(
      R"({"/report/uproleinfo": [{"body": "{\"result\": \"fail\", \"msg\": \"用户不存在\"}"}, {"body": "no json"}]})");
  ZEventCenter::DispatchEvent(Role(PluginsSdkMgr::CREATEROLE, "Ann Lee", "abc"));
  ASSERT_EQ(report.requestList.size(), 2u);
  EXPECT_EQ(report.requestList[0].type, -1);
  EXPECT_EQ(report.requestList[1].type, 2);
  auto record = nlohmann::json::parse(report.RecordOf(report.requestList[1]));
  EXPECT_EQ(record["roleinfo"]["role_balence"], 0);
  EXPECT_EQ(record["roleinfo"]["role_name"], "Ann Lee");
  EXPECT_EQ(record["user_token"], "TOKEN-secret");
  EXPECT_GT(record["timestamp"].get<std::int64_t>(), 63'000'000'000LL);  // seconds from year 1
  // The role report is refused for an unknown user: a registration goes first again; the next answer is no JSON
  // and drops the head.
  ASSERT_TRUE(RunUntil([&] { return report.requestList.empty(); }));
  EXPECT_EQ(Requests("/report/register").size(), regs + 2);
  EXPECT_EQ(Requests("/report/uproleinfo").size(), roles + 2);
  EXPECT_EQ(log->Count("TOKEN-secret"), 0);
}

}  // namespace
}  // namespace game::testing
