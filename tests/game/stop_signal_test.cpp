// Ctrl-C or SIGTERM sent to the built program ends it as closing its window does: a window run exits with the code
// closing gives, a headless scenario with its last line saying what stopped it. A script that starts the game in the
// background hands it SIGINT ignored; a SIGINT sent to it on purpose must end it all the same.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/game_run.h"

namespace {

namespace fs = std::filesystem;

class StopSignal : public wf::testing::SampleServersSuite {
 protected:
  // The game started through a shell, directly or as a background job of it, which prints the game's process id
  // first; its error output, where the log is echoed, goes to a file.
  std::unique_ptr<wf::testing::ChildProcess> Start(bool background, std::vector<std::string> options) {
    fs::create_directories(data_);
    const std::string launch = background ? R"("$@" 2>"$0" & echo $!; wait $!)" : R"(echo $$; exec "$@" 2>"$0")";
    std::vector<std::string> argv = {"/bin/sh",    "-c",  launch,          data_ + "/err", WF_PROGRAM,
                                     "--data-dir", data_, "--content-url", content_->Url()};
    argv.insert(argv.end(), options.begin(), options.end());
    auto child = std::make_unique<wf::testing::ChildProcess>(argv, std::vector<std::string>{"HOME=" + data_});
    pid_ = std::atoi(child->ReadLine().c_str());
    return child;
  }
  // Waits for the login scene to have loaded; false after two minutes.
  bool AtLogin() const {
    for (int i = 0; i < 1200; ++i) {
      if (Errors().find("login加载场景总耗时") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Its exit code once it has ended; -2, and the game killed, when it is still running after a minute.
  int Ended(wf::testing::ChildProcess& game) const {
    int code = game.Wait(std::chrono::seconds(60));
    if (code == -2) {
      kill(pid_, SIGKILL);
      game.Wait(std::chrono::seconds(60));
    }
    return code;
  }
  std::string Errors() const {
    std::ifstream in(data_ + "/err");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  pid_t pid_ = 0;
};

TEST_F(StopSignal, AWindowRunEndsAsClosingTheWindowDoes) {
  struct Case {
    bool background;
    int signal;
    const char* said;
  };
  for (const Case& c : {Case{false, SIGINT, "stopped by SIGINT"}, Case{true, SIGINT, "stopped by SIGINT"},
                        Case{false, SIGTERM, "stopped by SIGTERM"}}) {
    SCOPED_TRACE(std::string(c.said) + (c.background ? ", in the background" : ""));
    auto game = Start(c.background, {});
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(AtLogin()) << Errors();
    kill(pid_, c.signal);
    EXPECT_EQ(Ended(*game), 0) << Errors();
    EXPECT_NE(Errors().find("wavefall: " + std::string(c.said)), std::string::npos) << Errors();
    fs::remove_all(data_);
  }
}

TEST_F(StopSignal, AHeadlessScenarioStoppedByCtrlCSaysSoInItsLastLine) {
  auto game = Start(false, {"--headless", "--checkpoint", "1000", "--repeat", "1000"});
  ASSERT_GT(pid_, 0);
  ASSERT_TRUE(AtLogin()) << Errors();
  kill(pid_, SIGINT);
  EXPECT_EQ(Ended(*game), 1) << "a scenario that did not end fails, without being killed\n" << Errors();
  std::string out, line;
  while (!(line = game->ReadLine()).empty()) out += line + "\n";
  auto last = wf::testing::LastLine(out);
  ASSERT_TRUE(last.is_object()) << out;
  EXPECT_EQ(last["error"], "stopped by SIGINT") << out;
  EXPECT_TRUE(last["result"].is_null()) << out;
}

}  // namespace
