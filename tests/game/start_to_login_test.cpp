// The built program against the development content server with the sample's content: the first start reaches the
// login scene on what the app package carries; the update to the next content version replaces the script module,
// whose new behaviour then runs; a start after that fetches nothing but the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/http/http_request.h"
#include "support/child_process.h"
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
  wf::testing::RunResult Start() {
    return wf::testing::RunProgram({WF_PROGRAM, "--headless", "--data-dir", data_, "--content-url", Url()},
                                   {"HOME=" + data_, "XDG_DATA_HOME="});
  }
  std::string Log() const {
    std::string text;
    for (const auto& file : fs::directory_iterator(data_ + "/log")) text += wf::ReadFile(file.path().string()).value();
    return text;
  }
  // The content files (not the lists) that the update asked for since the last call: the sub-package's scene, which
  // the downloader may begin to fetch on Wi-Fi as soon as the login scene is there, is no part of the update.
  static std::vector<std::string> ContentFetched() {
    auto request = wf::HttpRequest::Get(Url() + "__log");
    while (!request.Poll()) {
    }
    std::vector<std::string> out;
    auto lines = wf::SplitDropEmpty(request.body(), "\n");
    for (std::size_t i = seen_; i < lines.size(); ++i) {
      auto at = lines[i].find("/down/Android/allAssets/");
      if (at == std::string::npos) continue;
      std::string path = lines[i].substr(at + 24, lines[i].find_first_of("?\"", at + 24) - at - 24);
      if (path != "vsconfig.uab" && path != "vsnum.uab" && path != "scene/arena_dusk.uab") out.push_back(path);
    }
    seen_ = lines.size();
    std::sort(out.begin(), out.end());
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
