// The built program against the development content server with the sample's content: the first start reaches the
// login scene on what the app package carries; the update to the next content version replaces the script module,
// whose new behaviour then runs; a start after that fetches nothing but the lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/files.h"
#include "support/game_run.h"
#include "support/sample_server.h"

namespace {

namespace fs = std::filesystem;

class StartToLogin : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new wf::testing::SampleServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_GT(server_->port(), 0);
    data_ = wf::testing::MakeTempFolder();
    // A log file of every level, as a device with the debug marker keeps.
    fs::create_directories(data_ + "/allAssets");
    wf::WriteFileAtomic(data_ + "/allAssets/log.uab", "");
  }
  void TearDown() override { fs::remove_all(data_); }

  static std::string Url() { return server_->Url(); }
  static void Serve(const std::string& tree) { server_->Serve(tree); }
  wf::testing::RunResult Start() { return wf::testing::RunGame(data_, Url(), {}).run; }
  std::string Log() const { return wf::testing::GameLog(data_); }
  // The content files (not the lists) that the update asked for since the last call: the sub-package's scene, which
  // the downloader may begin to fetch on Wi-Fi as soon as the login scene is there, is no part of the update.
  static std::vector<std::string> ContentFetched() {
    auto out = wf::testing::ContentFetched(*server_, seen_);
    std::erase(out, "scene/arena_dusk.uab");
    return out;
  }

  std::string data_;
  static inline wf::testing::SampleServer* server_ = nullptr;
  static inline std::size_t seen_ = 0;
};

TEST_F(StartToLogin, TheFirstStartReachesTheLoginSceneOnThePackagedContent) {
  Serve(WF_SAMPLE_SERVER);
  ContentFetched();
  auto run = Start();
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(R"("scene":"login")"), std::string::npos) << run.out;
  EXPECT_NE(Log().find("script module of content 1 ready"), std::string::npos);
  EXPECT_TRUE(ContentFetched().empty()) << "the packaged content is the server's";
}

TEST_F(StartToLogin, AnUpdateRunsTheChangedScriptAndTheNextStartFetchesNothing) {
  Serve(WF_SAMPLE_SERVER);
  ASSERT_EQ(Start().exitCode, 0);
  Serve(WF_SAMPLE_SERVER_V2);
  ContentFetched();

  auto updated = Start();
  EXPECT_EQ(updated.exitCode, 0) << updated.out << updated.err;
  EXPECT_EQ(ContentFetched(), (std::vector<std::string>{"javascript.uab", "notice/notice_2.uab"}));
  std::string log = Log();
  auto second = log.rfind("==========GameInitialize==========");
  EXPECT_NE(log.find("script module of content 2 ready", second), std::string::npos) << log.substr(second);
  EXPECT_EQ(log.find("script module of content 1 ready", second), std::string::npos);
  EXPECT_TRUE(fs::exists(data_ + "/allAssets/notice/notice_2.uab"));
  EXPECT_EQ(wf::ReadFile(data_ + "/allAssets/vsnum.uab").value_or(""), "1.0.1");

  auto again = Start();
  EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
  EXPECT_TRUE(ContentFetched().empty());
  EXPECT_NE(Log().rfind("script module of content 2 ready"), std::string::npos);
}

}  // namespace
