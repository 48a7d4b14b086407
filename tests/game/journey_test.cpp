// The whole game as a player's device lives it: the built program started again and again on one data folder that
// begins empty, against the dev content, login and order servers. The first start updates the packaged content to
// the server's next version and the player logs in at the screens and fights; then a duel is fought with its record
// kept, the record is played back, a channel logs in, buys once and logs out, and a last start logs in again at the
// screens and fetches no content.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/files.h"
#include "support/game_run.h"
#include "support/sample_server.h"
#include "support/sdk_server.h"

namespace {

namespace fs = std::filesystem;

class Journey : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = wf::testing::MakeTempFolder();
    content_.Serve(WF_SAMPLE_SERVER_V2, sdk_.Url(""));
  }
  void TearDown() override { fs::remove_all(data_); }

  struct Outcome : wf::testing::GameRun {
    std::string log;               // what this start added to the game's log
    std::vector<std::string> got;  // the content files (not the lists) this start fetched
    std::size_t logins = 0;        // the login server's answers to this start
  };
  Outcome Start(const std::vector<std::string>& scenario) {
    std::size_t loginsBefore = LoginsSeen();
    std::string logBefore = wf::testing::GameLog(data_);
    Outcome o{wf::testing::RunGame(data_, content_.Url(), scenario), {}, {}, 0};
    o.log = wf::testing::GameLog(data_).substr(logBefore.size());
    o.got = wf::testing::ContentFetched(content_, contentSeen_);
    o.logins = LoginsSeen() - loginsBefore;
    return o;
  }
  std::vector<nlohmann::json> SdkRequests(const std::string& path) const {
    return wf::testing::SdkRequests(sdk_, path);
  }
  std::size_t LoginsSeen() const { return SdkRequests("/login").size(); }

  std::string data_;
  wf::testing::SdkServer sdk_;
  wf::testing::SampleServer content_;
  std::size_t contentSeen_ = 0;
};

TEST_F(Journey, UpdateLogInFightRecordReplayBuyLogOutAndLogInAgain) {
  ASSERT_TRUE(fs::is_empty(data_));
  wf::testing::ContentFetched(content_, contentSeen_);

  // The packaged content is 1.0.0 and the server offers 1.0.1: the first start fetches the changed script module and
  // the new notice before the player's screens run.
  auto first = Start({"--play-screens", "1002", "--seed", "1"});
  EXPECT_EQ(first.run.exitCode, 0) << first.run.out << first.run.err;
  EXPECT_EQ(first.got, (std::vector<std::string>{"javascript.uab", "notice/notice_2.uab"}));
  EXPECT_EQ(wf::ReadFile(data_ + "/allAssets/vsnum.uab").value_or(""), "1.0.1");
  EXPECT_GE(first.logins, 1u);
  wf::testing::ExpectInOrder(
      first.log, {"player: tapping Button_login", "http登录成功", "screens: logged in", "player: tapping Button_1002",
                  "screens: checkpoint 1002 loaded", "screens: checkpoint 1002 ended: win", "player: done"});
  ASSERT_TRUE(first.line.is_object()) << first.run.out;
  EXPECT_EQ(first.line["result"], "win") << first.line;
  EXPECT_EQ(first.line["errors"], 0) << first.run.err;

  // The duel, fought against another player's team, keeps its record in a file; the record plays back to its outcome.
  const std::string record = data_ + "/duel.rec";
  auto fought = Start({"--checkpoint", "1013", "--seed", "3", "--record", record});
  EXPECT_EQ(fought.run.exitCode, 0) << fought.run.out << fought.run.err;
  ASSERT_TRUE(fought.line.is_object()) << fought.run.out;
  ASSERT_TRUE(fought.line["result"] == "win" || fought.line["result"] == "lose") << fought.line;
  EXPECT_TRUE(fought.got.empty()) << fought.got.front();
  ASSERT_TRUE(fs::exists(record));

  auto replayed = Start({"--replay", record, "--seed", "4"});
  EXPECT_EQ(replayed.run.exitCode, 0) << replayed.run.out << replayed.run.err;
  ASSERT_TRUE(replayed.line.is_object()) << replayed.run.out;
  EXPECT_EQ(replayed.line["checkpoint"], 1013);
  EXPECT_EQ(replayed.line["result"], fought.line["result"]);
  EXPECT_EQ(replayed.line["errors"], 0) << replayed.run.err;
  EXPECT_TRUE(replayed.got.empty());

  // A channel whose order the order server issues: log in, enter, buy the month card once, log out.
  std::size_t orders = SdkRequests("/order/@pay").size();
  auto bought = Start({"--channel", "qiangwan"});
  EXPECT_EQ(bought.run.exitCode, 0) << bought.run.out << bought.run.err;
  ASSERT_TRUE(bought.line.is_object()) << bought.run.out;
  EXPECT_EQ(bought.line["result"], "done") << bought.line;
  EXPECT_EQ(bought.line["loggedIn"], true);
  EXPECT_EQ(bought.line["paid"], true);
  EXPECT_EQ(bought.line["loggedOut"], true);
  EXPECT_EQ(bought.line["errors"], 0) << bought.run.err;
  EXPECT_EQ(SdkRequests("/order/@pay").size(), orders + 1);
  EXPECT_GE(bought.logins, 1u);
  EXPECT_TRUE(bought.got.empty());

  // The last start finds everything in place: it fetches nothing and logs in again.
  auto again = Start({"--play-screens", "1002", "--seed", "1"});
  EXPECT_EQ(again.run.exitCode, 0) << again.run.out << again.run.err;
  EXPECT_TRUE(again.got.empty()) << again.got.front();
  EXPECT_GE(again.logins, 1u);
  wf::testing::ExpectInOrder(again.log, {"player: tapping Button_login", "http登录成功", "screens: logged in"});
  ASSERT_TRUE(again.line.is_object()) << again.run.out;
  EXPECT_EQ(again.line["result"], "win") << again.line;
  EXPECT_EQ(again.line["errors"], 0) << again.run.err;
  EXPECT_EQ(again.line["digest"], first.line["digest"]) << "the same fight on the same seed";
}

}  // namespace
