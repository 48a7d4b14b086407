// The built program fights the sample's checkpoints headless, as the command line asks: each pass type's fight
// plays itself to a result with no error logged, the same seed gives the same digest, a frame drawn mid-fight
// shows the HUD over the arena, the panel gallery shows every panel and page to its end, and an unknown checkpoint is
// one clear line and a failed run. The duel is recorded in one run and played back from its file in another. The
// checkpoint whose scene comes in the sub-package plays once the scene is downloaded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "fight/replay_data.h"
#include "platform/base/files.h"
#include "platform/render/mesh.h"
#include "support/game_run.h"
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

  using Outcome = wf::testing::GameRun;
  Outcome Fight(std::int32_t checkpoint, std::uint32_t seed = 1, std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), {"--checkpoint", std::to_string(checkpoint), "--seed", std::to_string(seed)});
    return Run(extra);
  }
  // A headless run of the scenario the options give.
  Outcome Run(const std::vector<std::string>& scenario) {
    return wf::testing::RunGame(data_, server_->Url(), scenario);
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
    const char* winShown;    // what the log shows after the win, before the scenario leaves; none to look for
  };
  for (auto c : {Case{1000, "开始执行剧情 id ：100001002", "scenario: the level-end patrol camera plays"},
                 Case{1040, "开始执行剧情 id ：60", nullptr}}) {
    auto o = Fight(c.checkpoint);
    EXPECT_EQ(o.run.exitCode, 0) << c.checkpoint << o.run.err;
    ASSERT_TRUE(o.line.is_object()) << o.run.out;
    EXPECT_EQ(o.line["result"], "win") << o.line;
    EXPECT_EQ(o.line["errors"], 0) << o.run.err;
    std::string log = wf::testing::GameLog(data_);
    EXPECT_NE(log.find(c.lastLogged), std::string::npos) << c.checkpoint;
    if (c.winShown) {
      const auto shown = log.find(c.winShown);
      EXPECT_NE(shown, std::string::npos) << c.checkpoint << ": " << c.winShown;
      EXPECT_LT(shown, log.find("scenario: checkpoint " + std::to_string(c.checkpoint) + " ended")) << c.checkpoint;
    }
    fs::remove_all(data_ + "/log");
  }
}

// The arena at dusk needs the content's sub-package. On Wi-Fi its download starts at login, on mobile data the
// scenario starts it once the checkpoint turns out to be missing; either way the fight waits for the scene and plays.
TEST_F(FightRun, TheSubPackageCheckpointPlaysOnceItsSceneIsDownloaded) {
  for (const char* network : {"wifi", "carrier"}) {
    wf::WriteFileAtomic(data_ + "/settings.json", std::string(R"({"host": {"network": ")") + network + "\"}}");
    auto o = Fight(1042);
    EXPECT_EQ(o.run.exitCode, 0) << network << o.run.out << o.run.err;
    ASSERT_TRUE(o.line.is_object()) << o.run.out;
    EXPECT_EQ(o.line["checkpoint"], 1042);
    EXPECT_EQ(o.line["result"], "win") << o.line;
    EXPECT_EQ(o.line["errors"], 0) << o.run.err;
    EXPECT_TRUE(fs::exists(data_ + "/allAssets/scene/arena_dusk.uab")) << network;
    if (std::string(network) == "carrier") {
      std::string log;
      for (const auto& file : fs::directory_iterator(data_ + "/log"))
        if (auto text = wf::ReadFile(file.path().string())) log += *text;
      EXPECT_NE(log.find("scenario: checkpoint 1042 waits for the sub-package"), std::string::npos) << log;
    }
    fs::remove_all(data_);
    fs::create_directories(data_);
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
// monsters' red one, in the sample atlas's own colours, which nothing in the arena shares, at 16:9, 4:3 and 19.5:9.
// The game's picture quality draws at most 1280 pixels wide, so the widest screen's frame is drawn smaller.
TEST_F(FightRun, AFrameDrawnMidFightShowsTheHpBarsOfBothSides) {
  struct Case {
    const char* size;
    int width, height;
  };
  for (auto [size, width, height] :
       {Case{"1280x720", 1280, 720}, Case{"1024x768", 1024, 768}, Case{"2340x1080", 1280, 590}}) {
    const std::string shot = data_ + "/hud-" + size + ".png";
    auto o = Fight(1002, 1, {"--screenshot", shot, "--at-frame", "250", "--size", size});
    EXPECT_EQ(o.run.exitCode, 0) << size << o.run.err;
    auto bytes = wf::ReadFile(shot);
    ASSERT_TRUE(bytes) << size << o.run.err;
    wf::Texture2D picture;
    picture.LoadImage({bytes->begin(), bytes->end()}, shot);
    EXPECT_EQ(picture.width(), width) << size;
    EXPECT_EQ(picture.height(), height) << size;
    EXPECT_GT(PixelsOfColour(picture, {0.30f, 0.85f, 0.30f, 1}), 100) << size << ": the heroes' bars";
    EXPECT_GT(PixelsOfColour(picture, {0.90f, 0.22f, 0.18f, 1}), 100) << size << ": the monsters' bars";
  }
}

// The panel gallery is no fight: it shows every floating panel in turn on its own screen and ends with one line.
// A run that ended early, before each panel had its turn, would be short of the frames the gallery gives them.
TEST_F(FightRun, ThePanelGalleryShowsEveryPanelToItsEndWithNoErrorLogged) {
  const std::string shot = data_ + "/gallery.png";
  auto o = Fight(1100, 1, {"--screenshot", shot, "--at-frame", "600"});
  EXPECT_EQ(o.run.exitCode, 0) << o.run.out << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_EQ(o.line["checkpoint"], 1100);
  EXPECT_EQ(o.line["result"], "shown") << o.line;
  EXPECT_EQ(o.line["errors"], 0) << o.run.err;
  constexpr int kPanels = 26, kFramesEach = 100;
  constexpr int kPageFrames = 180 + 180 + 300 + 185 + 240 + 300;
  EXPECT_GE(o.line["frames"].get<int>(), kPanels * kFramesEach + kPageFrames) << o.line;
  // After the panels come the pages of HUD pieces and widgets, each built and driven to its end, as the game's
  // log tells.
  std::string log = wf::testing::GameLog(data_);
  for (const char* page : {"HUD bars", "3D model", "carousel", "recycling grid", "small widgets", "combat numbers"})
    EXPECT_NE(log.find(std::string("gallery: page ") + page + " at frame"), std::string::npos) << page;
  EXPECT_NE(log.find("gallery: every panel and page shown"), std::string::npos);
  // The game's own error lines do not count in the run's line; the gallery writes none either (a number with no
  // layer to live on, or a font or template missing, would).
  EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
  auto bytes = wf::ReadFile(shot);
  ASSERT_TRUE(bytes) << o.run.err;
  wf::Texture2D picture;
  picture.LoadImage({bytes->begin(), bytes->end()}, shot);
  EXPECT_GT(PixelsOfColour(picture, {0.16f, 0.20f, 0.27f, 1}), picture.width() * picture.height() / 4)
      << "the gallery's backdrop";
  EXPECT_GT(PixelsOfColour(picture, {1.00f, 0.84f, 0.35f, 1}), 100) << "the gallery's title";

  // The combat page's damage counter shows once the combo's skill has ended (page frame 80), counts it up, and
  // has shrunk away 1.5 s after the count closed; its title sprite is the atlas's only red box on that page.
  const std::string mark = "gallery: page combat numbers at frame ";
  const std::size_t at = log.find(mark);
  ASSERT_NE(at, std::string::npos);
  const int start = std::stoi(log.substr(at + mark.size()));
  for (auto [frame, shown] : {std::pair{100, true}, {270, false}}) {
    fs::remove(shot);
    auto s = Fight(1100, 1, {"--screenshot", shot, "--at-frame", std::to_string(start + frame)});
    ASSERT_EQ(s.run.exitCode, 0) << s.run.err;
    auto frameBytes = wf::ReadFile(shot);
    ASSERT_TRUE(frameBytes) << frame;
    wf::Texture2D counter;
    counter.LoadImage({frameBytes->begin(), frameBytes->end()}, shot);
    const int red = PixelsOfColour(counter, {0.673f, 0.181f, 0.156f, 1});
    if (shown)
      EXPECT_GT(red, 1000) << "page frame " << frame;
    else
      EXPECT_LT(red, 50) << "page frame " << frame;
  }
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

namespace {

std::string ReadText(const std::string& path) {
  auto bytes = wf::ReadFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The duel is fought against another player's team, so its script records it; the file holds the packed record of
// that fight, and a run that plays the file ends on the recorded outcome, whatever its own seed would have fought.
TEST_F(FightRun, ARecordedDuelPlaysBackToTheRecordedOutcome) {
  const std::string file = data_ + "/duel.rec";
  auto recorded = Fight(1013, 3, {"--record", file});
  ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run.out << recorded.run.err;
  ASSERT_TRUE(recorded.line["result"] == "win" || recorded.line["result"] == "lose") << recorded.line;
  const bool won = recorded.line["result"] == "win";

  const std::string packed = ReadText(file);
  const std::string text = game::ReplayData::FromTransport(packed);
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "0\n1013\n") << text.substr(0, 200);
  EXPECT_NE(text.find(won ? "\nTrue\n" : "\nFalse\n"), std::string::npos);
  game::ReplayData record;
  record.Init(text);
  record.ParserJson();
  EXPECT_EQ(record.GetEnemy()->name, "对手");
  EXPECT_FALSE(record.GetReplayDataDics().empty()) << "the fight's events were recorded";

  auto played = Run({"--replay", file, "--seed", "4"});
  EXPECT_EQ(played.run.exitCode, 0) << played.run.out << played.run.err;
  ASSERT_TRUE(played.line.is_object()) << played.run.out;
  EXPECT_EQ(played.line["checkpoint"], 1013);
  EXPECT_EQ(played.line["passType"], 13);
  EXPECT_EQ(played.line["result"], recorded.line["result"]);
  EXPECT_EQ(played.line["errors"], 0) << played.run.err;
  EXPECT_NE(played.line["digest"], "00000000") << "the recorded teams stand in the played fight";

  // A record cut short no longer unpacks: one line says so, nothing is played.
  WriteText(file, packed.substr(0, packed.size() / 2));
  auto cut = Run({"--replay", file});
  EXPECT_EQ(cut.run.exitCode, 1);
  EXPECT_NE(cut.run.err.find("the replay record " + file + " cannot be played"), std::string::npos) << cut.run.err;
  EXPECT_TRUE(cut.line["result"].is_null()) << cut.line;
}

TEST_F(FightRun, AFileThatHoldsNoRecordIsOneClearLineAndAFailedRun) {
  const struct {
    const char* name;
    std::string contents, says;
  } cases[] = {
      {"empty", "", "is empty"},
      {"not packed", "0\n1013\nTrue\n1,a,1[]\n2,b,1[]\n", "cannot be played"},
      {"packed, but no record", game::ReplayData::ToTransport("0\n1013\n"), "cannot be played"},
  };
  for (const auto& c : cases) {
    const std::string file = data_ + "/bad.rec";
    WriteText(file, c.contents);
    auto o = Run({"--replay", file});
    EXPECT_EQ(o.run.exitCode, 1) << c.name;
    EXPECT_NE(o.run.err.find("wavefall: the replay record " + file + " " + c.says), std::string::npos)
        << c.name << ": " << o.run.err;
    ASSERT_TRUE(o.line.is_object()) << c.name << ": " << o.run.out;
    EXPECT_TRUE(o.line["result"].is_null()) << c.name;
  }
}

TEST_F(FightRun, OnlyAFightAgainstAnotherPlayersTeamIsRecorded) {
  const std::string file = data_ + "/wave.rec";
  auto o = Fight(1002, 1, {"--record", file});
  EXPECT_NE(o.run.exitCode, 0);
  EXPECT_NE(o.run.err.find("checkpoint 1002 is not a fight against another player's team"), std::string::npos)
      << o.run.err;
  EXPECT_FALSE(fs::exists(file));
}

// The boss fight's gate boss makes its entrance once the captain reaches it in the last wave, and the archer's
// follow-up skill closes the camera in on the archer; the fight still plays on to its win with no error logged.
// The gate boss's death sends the camera dashing at it through the main camera's motion blur; the dash ends and
// gives the follow camera back before the scenario leaves the won fight.
TEST_F(FightRun, TheBossFightShowsTheBossEntranceASkillCloseUpAndTheDashAtTheDyingBoss) {
  auto o = Fight(1041);
  EXPECT_EQ(o.run.exitCode, 0) << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_EQ(o.line["result"], "win") << o.line;
  EXPECT_EQ(o.line["errors"], 0) << o.run.err;
  std::string log = wf::testing::GameLog(data_);
  for (const char* shown : {"scenario: the boss entrance show plays", "scenario: a skill close-up plays",
                            "scenario: the main camera blooms"})
    EXPECT_NE(log.find(shown), std::string::npos) << shown;
  const auto dash = log.find("scenario: the camera dashes at the dying boss");
  const auto back = log.find("scenario: the dash has ended and the follow camera is back");
  const auto ended = log.find("scenario: checkpoint 1041 ended: win");
  ASSERT_NE(dash, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  EXPECT_LT(dash, back);
  EXPECT_LT(back, ended);
}

}  // namespace
