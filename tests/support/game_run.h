// The built program as the whole-game tests run it: headless on a data folder of its own against the dev servers,
// and what a run leaves to read afterwards (its last line, the game's log, what the servers saw).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/sample_server.h"
#include "support/sdk_server.h"

namespace wf::testing {

struct GameRun {
  RunResult run;
  nlohmann::json line;  // the run's last line; a discarded value when that is no JSON
};

// Runs the built program headless on `dataDir` (its home too) against the content server at `contentUrl`, with the
// scenario's options after those.
GameRun RunGame(const std::string& dataDir, const std::string& contentUrl, const std::vector<std::string>& scenario);

// The last line of a run's output as JSON, trailing newlines passed over; a discarded value when it is none.
nlohmann::json LastLine(std::string out);

// Every log file of the data folder, in the order of their names; empty when there is no log folder yet.
std::string GameLog(const std::string& dataDir);

// Each of the lines appears in the text, in this order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines);

// The body of a GET of that address, polled to its end.
std::string Fetch(const std::string& url);

// The requests the login and order server saw for that path, oldest first.
std::vector<nlohmann::json> SdkRequests(const SdkServer& server, const std::string& path);

// The content files (not the two lists) a content server was asked for, in name order. Each call reports only what
// was asked after the previous one: `seen` keeps the count of the server's log lines already read.
std::vector<std::string> ContentFetched(const SampleServer& server, std::size_t& seen);

// A suite whose tests each run the built program on a fresh data folder, against one content server for the whole
// suite that serves the sample's first content and names one login and order server.
class SampleServersSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdk_ = new SdkServer();
    content_ = new SampleServer();
    content_->Serve(WF_SAMPLE_SERVER, sdk_->Url(""));
  }
  static void TearDownTestSuite() {
    delete content_;
    delete sdk_;
    content_ = nullptr;
    sdk_ = nullptr;
  }
  void SetUp() override { data_ = MakeTempFolder(); }
  void TearDown() override { std::filesystem::remove_all(data_); }

  std::string data_;
  static inline SdkServer* sdk_ = nullptr;
  static inline SampleServer* content_ = nullptr;
};

}  // namespace wf::testing
