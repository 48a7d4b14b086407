/*
 * Checks the records built from script arrays and the small HTTP helper that the SDK code sends
 * its requests with. The record tests fill arrays with texts that name their own position, so a
 * shifted field shows at once. The request tests start a call, run frames until the callback has
 * come, and compare what it got with what the loopback server logged. Callbacks arrive only while
 * frames run, so each test has to pump them before it looks.
 */
#include "sdk/sdkwww.h"

#include "core/behaviour_util.h"
#include "core/krn.h"
#include "sdk/sdk_records.h"
#include "sdk_fixture.h"

namespace game::testing {
namespace {

using SdkRecords = SdkTest;

TEST_F(SdkRecords, PayAndRoleArraysFillTheirFieldsByPosition) {
  wf::ValueArray pay;
  // Sixteen texts, p0 to p15, each naming its index: tempId reading "p9" means that the field is
  // taken from position 9.
  for (int i = 0; i < 16; ++i) pay.emplace_back("p" + std::to_string(i));
  // A number is accepted where the record holds text, and 6 becomes "6".
  pay[0] = wf::Value(6);
  PayInfo p = PayInfo::Parse(pay);
  EXPECT_EQ(p.amount, "6");
  EXPECT_EQ(p.tempId, "p9");
  EXPECT_EQ(p.gold, "p14");
  wf::ValueArray role;
  for (int i = 0; i < 17; ++i) role.emplace_back("r" + std::to_string(i));
  EXPECT_EQ(CreatRoleInfo::Parse(role).SDKtoken, "r16");
  EXPECT_EQ(EnterGameInfo::Parse(role).roleName, "r1");
  EXPECT_EQ(LvUpInfo::Parse(role).curGlodNum, "r12");
  // Going from 17 entries to 16 is enough to be refused; a short array does not leave its last
  // fields empty.
  role.pop_back();
  EXPECT_THROW(LvUpInfo::Parse(role), wf::Error);
  // A null inside an array of the right length is refused too.
  pay[3] = wf::Value();
  EXPECT_THROW(PayInfo::Parse(pay), wf::Error);
}

TEST_F(SdkRecords, GetWithoutFormPostWithOneAndEachCallsBackOnceSideBySide) {
  std::vector<std::pair<bool, std::string>> got;
  Sdkwww::Request(Url("/products"), std::nullopt,
                  [&](bool ok, const std::string& text) { got.emplace_back(ok, text); });
  Sdkwww::Request(Url("/order/weixin"), wf::HttpFields{{"extra", "1:2:3"}},
                  [&](bool ok, const std::string& text) { got.emplace_back(ok, text); });
  EXPECT_TRUE(got.empty());  // never inside the call
  ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
  // A callback that fired twice would show up in these extra frames.
  Frames(3);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(Requests("/products").back()["method"], "GET");
  EXPECT_EQ(Requests("/order/weixin").back()["method"], "POST");
  for (auto& [ok, text] : got) EXPECT_TRUE(ok) << text;
}

TEST_F(SdkRecords, AnEmptyBodyIsASuccessAndAFailureNeverIs) {
  // The server hands the answers out in order, so the first request must have finished before the
  // second is sent.
  Answers(R"({"/receipt": [{"body": ""}, {"status": 500, "body": "no"}]})");
  std::vector<std::pair<bool, std::string>> got;
  auto record = [&](bool ok, const std::string& text) { got.emplace_back(ok, text); };
  Sdkwww::Request(Url("/receipt"), wf::HttpFields{{"", ""}}, record);
  ASSERT_TRUE(RunUntil([&] { return got.size() == 1; }));
  Sdkwww::Request(Url("/receipt"), wf::HttpFields{{"", ""}}, record);
  ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got[0], std::make_pair(true, std::string()));
  EXPECT_FALSE(got[1].first);
  EXPECT_THROW(Sdkwww::Request(Url("/receipt"), std::nullopt, nullptr), wf::Error);
}

TEST_F(SdkRecords, ARequestOutlivesASceneLoadAndEndsWithALogoutsStop) {
  // Both answers are held back, so that the scene change and the stop each happen while a request
  // is still open.
  Answers(R"({"/order/xima": [{"stall": 0.3}, {"stall": 0.3}]})");
  int calls = 0;
  Sdkwww::Request(Url("/order/xima"), wf::HttpFields{{"a", "1"}}, [&](bool, const std::string&) { ++calls; });
  wf::SceneWorld::Instance().ResetActiveScene("next");
  ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
  Sdkwww::Request(Url("/order/xima"), wf::HttpFields{{"a", "2"}}, [&](bool, const std::string&) { ++calls; });
  BehaviourUtil::StopAllRoutines();  // what a logout from inside the game does first
  RunUntil([] { return false; }, 60);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game::testing
