// The whole game as a player's device lives it: the built program started again and again on one data folder that
// begins empty, against the dev content, login, order and game servers, on a phone that is on mobile data. The first
// start updates the packaged content to the server's next version; the player logs in at the screens, which enter
// the game server the login names, and fights. The next start's player picks the checkpoint whose scene comes in the
// content's sub-package, has it downloaded and fights there. Then a duel is fought with its record kept, the record
// is played back, a channel logs in, buys once and logs out, and a last start logs in again at the screens and
// fetches no content.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/http/http_request.h"
#include "startup/file_info.h"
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

  // The line of that data path in a file list of the data folder's content, split into its fields; empty when the
  // list has none.
  std::vector<std::string> ListLine(const std::string& list, const std::string& dataPath) const {
    auto text = wf::ReadFile(data_ + "/allAssets/" + list).value_or("");
    for (const auto& line : wf::SplitDropEmpty(text, "\n"))
      if (line.starts_with(dataPath + " ")) return wf::SplitDropEmpty(line, " ");
    return {};
  }

  std::string data_;
  wf::testing::SdkServer sdk_;
  wf::testing::SampleServer content_;
  std::size_t contentSeen_ = 0;
};

TEST_F(Journey, UpdateLogInConnectDownloadFightRecordReplayBuyLogOutAndLogInAgain) {
  ASSERT_TRUE(fs::is_empty(data_));
  wf::testing::ContentFetched(content_, contentSeen_);
  // On mobile data the game offers its sub-package at login instead of fetching it; only the player's pick brings it.
  wf::WriteFileAtomic(data_ + "/settings.json", R"({"host": {"network": "carrier"}})");
  const std::string dusk = "scene/arena_dusk.uab";
  const fs::path packaged = fs::path(WF_PROGRAM).parent_path() / "package/allAssets";
  ASSERT_TRUE(fs::exists(packaged / "scene/arena.uab"));
  ASSERT_FALSE(fs::exists(packaged / dusk)) << "the app package leaves the sub-package out";

  // The packaged content is 1.0.0 and the server offers 1.0.1: the first start fetches the changed script module and
  // the new notice before the player's screens run. The update leaves the sub-package alone, and on mobile data the
  // downloader only offers it.
  auto first = Start({"--play-screens", "1002", "--seed", "1"});
  EXPECT_EQ(first.run.exitCode, 0) << first.run.out << first.run.err;
  EXPECT_EQ(first.got, (std::vector<std::string>{"javascript.uab", "notice/notice_2.uab"}));
  EXPECT_EQ(wf::ReadFile(data_ + "/allAssets/vsnum.uab").value_or(""), "1.0.1");
  EXPECT_FALSE(fs::exists(data_ + "/allAssets/" + dusk));
  EXPECT_GE(first.logins, 1u);
  wf::testing::ExpectInOrder(
      first.log, {"需要下载分包资源1个", "screens: heard SHOW_DOWNASSET_DIALOG 2", "player: tapping Button_login",
                  "http登录成功", "screens: logged in", "player: tapping Button_1002",
                  "screens: checkpoint 1002 loaded", "screens: checkpoint 1002 ended: win", "player: done"});
  // The screens enter the game server the login's answer names: the handshake, the entry's answer and a push.
  wf::testing::ExpectInOrder(
      first.log,
      {"screens: logged in", "game server: connecting to wavefall-dev at 127.0.0.1:" + std::to_string(sdk_.gamePort()),
       "game server: connected to wavefall-dev", "game server: the handshake with wavefall-dev is done",
       "game server: entered wavefall-dev as sample_player: ", R"("account":"sample_player")",
       R"(game server: onWelcome {"text":"welcome, sample_player"})"});
  ASSERT_TRUE(first.line.is_object()) << first.run.out;
  EXPECT_EQ(first.line["result"], "win") << first.line;
  EXPECT_EQ(first.line["errors"], 0) << first.run.err;

  // The arena at dusk is missing until the player agrees to the download, which fetches its scene and nothing else;
  // then the checkpoint loads and is fought.
  auto downloaded = Start({"--play-screens", "1042", "--seed", "1"});
  EXPECT_EQ(downloaded.run.exitCode, 0) << downloaded.run.out << downloaded.run.err;
  EXPECT_EQ(downloaded.got, std::vector<std::string>{dusk});
  wf::testing::ExpectInOrder(
      downloaded.log,
      {"需要下载分包资源1个", "screens: heard SHOW_DOWNASSET_DIALOG 2", "screens: logged in",
       "player: tapping Button_1042", "资源还未下载 assetname:Assets/Scene/arena_dusk.scene abname:" + dusk,
       "screens: heard SHOW_DOWNASSET_DIALOG 0", "资源不完整，切换场景失败",
       "screens: checkpoint 1042 needs the sub-package; downloading it", "screens: heard Sub_START_LOAD",
       "分包资源：" + dusk + " 加载完成", "screens: heard Sub_DOWN_COMPLETE", "screens: entering checkpoint 1042",
       "screens: checkpoint 1042 loaded", "screens: checkpoint 1042 ended: win", "player: done"});
  // Stored as served, in the writable folder, and vouched for by the verification cache under the listed checksum.
  auto listed = ListLine("vsconfig.uab", dusk);
  ASSERT_EQ(listed.size(), 5u);
  EXPECT_EQ(listed[4], "2") << "a sub-package's load type";
  auto stored = wf::ReadFile(data_ + "/allAssets/" + dusk);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored, wf::ReadFile(WF_SAMPLE_SERVER_V2 "/down/Android/allAssets/" + dusk));
  EXPECT_EQ(game::VSTools::GetCRC32(*stored), listed[1]);
  auto cached = ListLine("eff_crc.uab", dusk);
  ASSERT_EQ(cached.size(), 3u);
  EXPECT_EQ(cached[1], listed[1]);
  ASSERT_TRUE(downloaded.line.is_object()) << downloaded.run.out;
  EXPECT_EQ(downloaded.line["checkpoint"], 1042);
  EXPECT_EQ(downloaded.line["result"], "win") << downloaded.line;
  EXPECT_EQ(downloaded.line["errors"], 0) << downloaded.run.err;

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

  // The last start finds everything in place, the sub-package too: it fetches nothing, offers nothing, logs in again
  // and enters the game server.
  auto again = Start({"--play-screens", "1002", "--seed", "1"});
  EXPECT_EQ(again.run.exitCode, 0) << again.run.out << again.run.err;
  EXPECT_TRUE(again.got.empty()) << again.got.front();
  EXPECT_GE(again.logins, 1u);
  wf::testing::ExpectInOrder(
      again.log, {"需要下载分包资源0个", "player: tapping Button_login", "http登录成功", "screens: logged in"});
  wf::testing::ExpectInOrder(again.log, {"screens: logged in", "game server: entered wavefall-dev as sample_player: "});
  EXPECT_EQ(again.log.find("SHOW_DOWNASSET_DIALOG"), std::string::npos) << again.log;
  ASSERT_TRUE(again.line.is_object()) << again.run.out;
  EXPECT_EQ(again.line["result"], "win") << again.line;
  EXPECT_EQ(again.line["errors"], 0) << again.run.err;
  EXPECT_EQ(again.line["digest"], first.line["digest"]) << "the same fight on the same seed";
}

}  // namespace
