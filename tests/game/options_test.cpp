// The built program, run as a child process: good options end quietly, bad input gives one line naming what is
// wrong and a non-zero exit.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "support/child_process.h"

namespace {

using wf::testing::RunProgram;

// Gives each test a temporary folder of its own and runs the real program in a child process with
// its home set there. Removing that folder afterwards clears whatever the run wrote.
class ProgramOptions : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = wf::testing::MakeTempFolder(); }
  void TearDown() override {
    // Write permission comes back first, since remove_all could not delete anything inside a
    // read-only folder. In a test that made no such folder chmod just fails, and its result is
    // ignored.
    chmod((folder_ + "/locked").c_str(), 0700);
    std::filesystem::remove_all(folder_);
  }
  wf::testing::RunResult Run(std::vector<std::string> args) {
    // The program's path takes the place of argv[0]. The list came by value, so the caller's own
    // arguments stay as they were.
    args.insert(args.begin(), WF_PROGRAM);
    return RunProgram(args, {"HOME=" + folder_, "XDG_DATA_HOME="});
  }
  std::string folder_;
};

TEST_F(ProgramOptions, GoodOptionsAreAcceptedAndTheRunStarts) {
  // The file for --replay has to exist, as the missing.rec case further down shows; one word of
  // text is enough for this test.
  std::ofstream(folder_ + "/old.rec") << "record";
  auto r = Run({"--headless",
                "--checkpoint",
                "1002",
                "--seed",
                "7",
                "--repeat",
                "3",
                "--soak",
                "--record",
                folder_ + "/a.rec",
                "--replay",
                folder_ + "/old.rec",
                "--channel",
                "vivo",
                "--screenshot",
                folder_ + "/s.png",
                "--at-frame",
                "40",
                "--size",
                "2340x1080",
                "--data-dir",
                folder_ + "/data/deep",
                "--content-url",
                "http://127.0.0.1:8000/"});
  // The options pass; the run itself goes on to start-up, which here has no content to reach the login scene with.
  EXPECT_NE(r.exitCode, 2) << r.err;
  EXPECT_EQ(r.err.find("wavefall: --"), std::string::npos) << r.err;
  // Neither data nor deep existed before the run, so the program must have made both levels.
  EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/data/deep"));
}

TEST_F(ProgramOptions, AHeadlessRunThatCannotReachTheLoginSceneSaysWhereItWaitsAndFails) {
  auto r = Run({"--headless", "--data-dir", folder_ + "/data"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("start-up did not reach the login scene"), std::string::npos) << r.err;
  // The last line of the output is the run's one JSON object, naming the step it waited at.
  ASSERT_FALSE(r.out.empty());
  // Searching from size - 2 steps over the closing newline. For "a\n{}\n", five characters long,
  // the search starts at 3, finds the newline at 1 and leaves "{}\n"; with no earlier newline,
  // npos + 1 is 0 and the whole output is taken.
  std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
  EXPECT_EQ(last.rfind("{\"scene\":null", 0), 0u) << last;
  EXPECT_NE(last.find("\"waitingAt\""), std::string::npos) << last;
}

TEST_F(ProgramOptions, BadInputGivesOneLineNamingTheOptionOrFile) {
  std::filesystem::create_directories(folder_ + "/locked");
  // Read and enter but not write: making a folder inside must fail for an ordinary user.
  chmod((folder_ + "/locked").c_str(), 0500);
  std::filesystem::create_directories(folder_ + "/broken");
  // The JSON stops in the middle of an array, so it cannot be parsed, while the list folder below
  // holds valid JSON that is an array and not an object.
  std::ofstream(folder_ + "/broken/settings.json") << "{\"hosts\": [1, 2,";
  std::ofstream(folder_ + "/plain") << "a file, not a folder";
  std::filesystem::create_directories(folder_ + "/list");
  std::ofstream(folder_ + "/list/settings.json") << "[1, 2]";
  struct Case {
    std::vector<std::string> args;
    // Text the error must contain. It need not be the option passed: --screenshot alone must name
    // the absent --at-frame, and a bad settings file is named by its path.
    std::string named;
  };
  std::vector<Case> cases{
      {{"--headless", "--bogus"}, "--bogus"},
      {{"--headless", "stray"}, "stray"},
      {{"--seed", "abc"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--repeat", "0"}, "--repeat"},
      {{"--checkpoint"}, "--checkpoint"},
      {{"--screenshot", folder_ + "/s.png"}, "--at-frame"},
      {{"--at-frame", "3"}, "--screenshot"},
      {{"--replay", folder_ + "/missing.rec"}, "--replay"},
      {{"--record", folder_ + "/no/such/a.rec"}, "--record"},
      {{"--content-url", "ftp://x"}, "--content-url"},
      {{"--data-dir", folder_ + "/plain/sub"}, "--data-dir"},
      {{"--data-dir", folder_ + "/locked/sub"}, "--data-dir"},
      {{"--data-dir", folder_ + "/broken"}, folder_ + "/broken/settings.json"},
      {{"--data-dir", folder_ + "/list"}, folder_ + "/list/settings.json"},
      {{"--play-screens", "0"}, "--play-screens"},
      {{"--play-screens", "1002", "--checkpoint", "1002"}, "--play-screens"},
      {{"--size", "1280"}, "--size"},
      {{"--size", "0x720"}, "--size"},
      {{"--size", "100000x100000"}, "--size"},
  };
  // Index 12, counted from zero, is the locked/sub case. A case added or removed before it must
  // move this number too.
  if (geteuid() == 0) cases.erase(cases.begin() + 12);  // root writes anywhere
  for (auto& c : cases) {
    auto r = Run(c.args);
    std::string what = c.args.front();
    EXPECT_NE(r.exitCode, 0) << what;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << what << ": " << r.err;
    // On empty output both sides would be npos and agree; the check above fails then, as no case
    // has an empty name.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;  // exactly one line
    EXPECT_EQ(r.out, "") << what;
  }
}

TEST(Options, ReadsEachValue) {
  std::string folder = wf::testing::MakeTempFolder();
  std::vector<std::string> args{"wavefall", "--checkpoint", "1000", "--seed", "4294967295", "--data-dir", folder};
  std::vector<const char*> argv;
  // These pointers reach into the strings of args, which must not change or go away before
  // ParseOptions has run.
  for (auto& a : args) argv.push_back(a.c_str());
  app::Options o;
  auto outcome = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.checkpoint, 1000);
  // The largest 32-bit unsigned value, which a parse through a signed 32-bit integer would lose.
  EXPECT_EQ(o.seed, 4294967295u);
  // Neither --repeat nor --at-frame was given, so these two are defaults.
  EXPECT_EQ(o.repeat, 1);
  EXPECT_EQ(o.atFrame, -1);
  EXPECT_EQ(o.width, 1280);  // the picture size when --size is not given
  EXPECT_EQ(o.height, 720);
  EXPECT_EQ(o.dataDir, folder);
  std::filesystem::remove_all(folder);
}

TEST(Options, ReadsAPictureSizeAndRefusesMalformedOrAbsurdOnes) {
  struct Good {
    const char* text;
    std::int32_t width, height;
  };
  // 160 and 8192 are accepted here while 159 as a width and 8193 as a height are refused below,
  // which pins both limits to the exact number.
  for (auto [text, width, height] : {Good{"1280x720", 1280, 720}, Good{"1024x768", 1024, 768},
                                     Good{"2340x1080", 2340, 1080}, Good{"160x8192", 160, 8192}}) {
    std::int32_t w = 0, h = 0;
    EXPECT_TRUE(app::ParseSize(text, w, h)) << text;
    EXPECT_EQ(w, width) << text;
    EXPECT_EQ(h, height) << text;
  }
  for (auto text : {"",
                    "x",
                    "1280",
                    "1280x",
                    "x720",
                    "1280x720x2",
                    "1280X720",
                    " 1280x720",
                    "1280x720 ",
                    "1280 x 720",
                    "+1280x720",
                    "-1280x720",
                    "1280x-720",
                    "0x0",
                    "159x720",
                    "1280x8193",
                    "99999999999x720",
                    "1280.5x720",
                    "0x1280x720",
                    "12a0x720"}) {
    // Two different values that no text in the list spells, so a partial write, such as the width
    // of "1280x", would show.
    std::int32_t w = 7, h = 9;
    EXPECT_FALSE(app::ParseSize(text, w, h)) << text;
    EXPECT_EQ(w, 7) << text;  // a refused size leaves the old one
    EXPECT_EQ(h, 9) << text;
  }
}

TEST(Options, HandsTheSizeOn) {
  std::string folder = wf::testing::MakeTempFolder();
  // Both numbers differ from the defaults of 1280 and 720, so a value that is not passed on cannot
  // go unnoticed.
  std::vector<std::string> args{"wavefall", "--size", "1024x768", "--data-dir", folder};
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  app::Options o;
  auto outcome = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  std::filesystem::remove_all(folder);
}

}  // namespace
