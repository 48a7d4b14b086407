// The built program fights the sample's checkpoints headless, as the command line asks: each pass type's fight
// plays itself to a result with no error logged, the same seed gives the same digest, a frame drawn mid-fight
// shows the HUD over the arena, and an unknown checkpoint is one clear line and a failed run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/files.h"
#include "platform/render/mesh.h"
#include "support/child_process.h"
#include "support/sample_server.h"

namespace {

namespace fs = std::filesystem;

class FightRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new wf::testing::SampleServer();
    server_->Serve(WF_SAMPLE_SERVER);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { data_ = wf::testing::MakeTempFolder(); }
  void TearDown() override { fs::remove_all(data_); }

  struct Outcome {
    wf::testing::RunResult run;
    nlohmann::json line;  // the run's last line
  };
  Outcome Fight(std::int32_t checkpoint, std::uint32_t seed = 1, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {WF_PROGRAM,      "--headless",         "--checkpoint", std::to_string(checkpoint),
                                     "--seed",        std::to_string(seed), "--data-dir",   data_,
                                     "--content-url", server_->Url()};
    args.insert(args.end(), extra.begin(), extra.end());
    Outcome o{wf::testing::RunProgram(args, {"HOME=" + data_, "XDG_DATA_HOME="}), nullptr};
    std::string out = o.run.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    o.line = nlohmann::json::parse(out.substr(out.rfind('\n') + 1), nullptr, false);
    return o;
  }

  std::string data_;
  static inline wf::testing::SampleServer* server_ = nullptr;
};

class EveryPassType : public FightRun, public ::testing::WithParamInterface<std::int32_t> {};

// The sample's team beats these checkpoints; the others (and the close boss fight of 1016) it may lose by their
// rule, by a wipe or by time.
bool TheTeamWins(std::int32_t checkpoint) {
  for (std::int32_t won : {1002, 1003, 1004, 1007, 1010, 1012, 1015, 1017, 1018, 1020, 1022, 1023, 1024})
    if (won == checkpoint) return true;
  return false;
}

TEST_P(EveryPassType, TheFightPlaysItselfToAResultWithNoErrorLogged) {
  auto o = Fight(GetParam());
  EXPECT_EQ(o.run.exitCode, 0) << o.run.out << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_EQ(o.line["checkpoint"], GetParam());
  EXPECT_EQ(o.line["passType"], GetParam() - 1000);
  EXPECT_TRUE(o.line["result"] == "win" || o.line["result"] == "lose") << o.line;
  if (TheTeamWins(GetParam())) {
    EXPECT_EQ(o.line["result"], "win") << o.line;
  }
  EXPECT_EQ(o.line["errors"], 0) << o.run.err;
}

// Pass type 21 (a script's win) has no end the sample's fights reach yet.
INSTANTIATE_TEST_SUITE_P(Sample, EveryPassType,
                         ::testing::Values(1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
                                           1014, 1015, 1016, 1017, 1018, 1019, 1020, 1022, 1023, 1024, 1025));

// The show-piece starts its level when its opening plot ends, after the opening shot; the demo story's checkpoint
// plays its story over the fight. Both fight on to a result, every story step run, with no error logged.
TEST_F(FightRun, TheShowPieceAndTheDemoStoryPlayToTheirEnd) {
  struct Case {
    std::int32_t checkpoint;
    const char* lastLogged;  // what the log shows once the show has passed
  };
  for (auto c : {Case{1000, "开始执行剧情 id ：100001002"}, Case{1040, "开始执行剧情 id ：60"}}) {
    auto o = Fight(c.checkpoint);
    EXPECT_EQ(o.run.exitCode, 0) << c.checkpoint << o.run.err;
    ASSERT_TRUE(o.line.is_object()) << o.run.out;
    EXPECT_EQ(o.line["result"], "win") << o.line;
    EXPECT_EQ(o.line["errors"], 0) << o.run.err;
    std::string log;
    for (const auto& file : fs::directory_iterator(data_ + "/log"))
      if (auto text = wf::ReadFile(file.path().string())) log += *text;
    EXPECT_NE(log.find(c.lastLogged), std::string::npos) << c.checkpoint;
    fs::remove_all(data_ + "/log");
  }
}

// A fight that is fought: its blows, crits and deaths follow the seed.
TEST_F(FightRun, AnotherSeedGivesAnotherDigest) {
  auto first = Fight(1002, 5), other = Fight(1002, 6);
  ASSERT_TRUE(first.line.is_object() && other.line.is_object()) << first.run.out;
  EXPECT_EQ(first.line["result"], "win") << first.line;
  EXPECT_NE(first.line["digest"], other.line["digest"]);
}

// Start-up holds its frames while the content server answers, so a busy machine cannot shift the fight.
// The first run also fetches the content the later ones find in place; the last one draws a frame mid-fight.
TEST_F(FightRun, TheSameSeedGivesTheSameDigest) {
  const std::string shot = data_ + "/frame.png";
  auto first = Fight(1002, 5), again = Fight(1002, 5),
       drawn = Fight(1002, 5, {"--screenshot", shot, "--at-frame", "300"});
  ASSERT_TRUE(first.line.is_object() && again.line.is_object() && drawn.line.is_object()) << first.run.out;
  EXPECT_EQ(first.line["digest"], again.line["digest"]);
  EXPECT_EQ(first.line["digest"], drawn.line["digest"]) << drawn.run.err;
  EXPECT_TRUE(fs::is_regular_file(shot)) << drawn.run.err;
}

// Pixels of the picture within a small distance of a colour in every channel.
int PixelsOfColour(const wf::Texture2D& picture, wf::Color colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const wf::Color c = picture.GetPixel(x, y);
      if (std::fabs(c.r - colour.r) < 0.05f && std::fabs(c.g - colour.g) < 0.05f && std::fabs(c.b - colour.b) < 0.05f)
        ++count;
    }
  return count;
}

// The HUD of a fight that is fought: mid-fight the drawn frame shows the heroes' green HP bar fill and the
// monsters' red one, in the sample atlas's own colours, which nothing in the arena shares.
TEST_F(FightRun, AFrameDrawnMidFightShowsTheHpBarsOfBothSides) {
  const std::string shot = data_ + "/hud.png";
  auto o = Fight(1002, 1, {"--screenshot", shot, "--at-frame", "250"});
  EXPECT_EQ(o.run.exitCode, 0) << o.run.err;
  auto bytes = wf::ReadFile(shot);
  ASSERT_TRUE(bytes) << o.run.err;
  wf::Texture2D picture;
  picture.LoadImage({bytes->begin(), bytes->end()}, shot);
  EXPECT_GT(PixelsOfColour(picture, {0.30f, 0.85f, 0.30f, 1}), 100) << "the heroes' bars";
  EXPECT_GT(PixelsOfColour(picture, {0.90f, 0.22f, 0.18f, 1}), 100) << "the monsters' bars";
}

// A restless player's fights (random taps, the team skill by hand, pauses, some left mid-way) all end, whether
// by a result or by the player leaving, with no error logged; a left fight is an end, not a failure.
TEST_F(FightRun, ARestlessPlayersFightsAllEndWithNoErrorLogged) {
  for (std::uint32_t seed : {1u, 2u}) {
    auto o = Fight(1002, seed, {"--soak", "--repeat", "4"});
    EXPECT_EQ(o.run.exitCode, 0) << seed << o.run.err;
    ASSERT_TRUE(o.line.is_object()) << o.run.out;
    EXPECT_EQ(o.line["fights"], 4) << o.line;
    EXPECT_TRUE(o.line["result"] == "win" || o.line["result"] == "lose" || o.line["result"] == "left") << o.line;
    EXPECT_EQ(o.line["errors"], 0) << o.run.err;
  }
}

TEST_F(FightRun, AnUnknownCheckpointIsOneClearLineAndAFailedRun) {
  auto o = Fight(4242);
  EXPECT_NE(o.run.exitCode, 0);
  EXPECT_NE(o.run.err.find("there is no checkpoint 4242"), std::string::npos) << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_TRUE(o.line["result"].is_null());
}

}  // namespace
