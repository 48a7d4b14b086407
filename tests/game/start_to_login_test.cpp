// The built program against the development content server with the sample's content: the first start reaches the
// login scene on what the app package carries; the update to the next content version replaces the script module,
// whose new behaviour then runs; a start after that fetches nothing but the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "content_tree.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/http/http_request.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using wf::testing::ChildProcess;

class StartToLogin : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    served_ = new std::string(wf::testing::MakeTempFolder());
    std::string launch =
        "import sys,time; sys.path.insert(0, sys.argv[1]); import content_server as c; "
        "s,_=c.serve(sys.argv[2]); print('PORT', s.server_address[1], flush=True); time.sleep(1e9)";
    server_ = new ChildProcess({"python3", "-c", launch, WF_SOURCE_DIR "/tools/devserver", *served_});
    std::istringstream line(server_->ReadLine());
    std::string word;
    line >> word >> port_;
  }
  static void TearDownTestSuite() {
    delete server_;
    fs::remove_all(*served_);
    delete served_;
  }
  void SetUp() override {
    ASSERT_GT(port_, 0);
    data_ = wf::testing::MakeTempFolder();
    // A log file of every level, as a device with the debug marker keeps.
    fs::create_directories(data_ + "/allAssets");
    wf::WriteFileAtomic(data_ + "/allAssets/log.uab", "");
  }
  void TearDown() override { fs::remove_all(data_); }

  static std::string Url() { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Puts a content version's tree on the server and offers it in the edition's all-versions file.
  static void Serve(const std::string& tree) {
    fs::remove_all(*served_ + "/down");
    fs::copy(tree, *served_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto version = wf::ReadFile(tree + "/down/Android/allAssets/vsnum.uab").value();
    pack::WriteAllVersions(*served_, "dev", version, Url());
  }
  wf::testing::RunResult Start() {
    return wf::testing::RunProgram({WF_PROGRAM, "--headless", "--data-dir", data_, "--content-url", Url()},
                                   {"HOME=" + data_, "XDG_DATA_HOME="});
  }
  std::string Log() const {
    std::string text;
    for (const auto& file : fs::directory_iterator(data_ + "/log")) text += wf::ReadFile(file.path().string()).value();
    return text;
  }
  // The content files (not the lists) asked for since the last call.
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
      if (path != "vsconfig.uab" && path != "vsnum.uab") out.push_back(path);
    }
    seen_ = lines.size();
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string data_;
  static inline ChildProcess* server_ = nullptr;
  static inline std::string* served_ = nullptr;
  static inline int port_ = 0;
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
