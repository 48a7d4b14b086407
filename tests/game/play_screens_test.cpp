// The built program's screens as a player goes through them, headless, each tap injected into the touch queue at the
// button's place: the login through the login server, the pick from the checkpoint list, the fight's buttons, the
// result panel with the stars, and the replay of the duel just fought, which ends on the fight's own outcome.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/game_run.h"

namespace {

class PlayScreens : public wf::testing::SampleServersSuite {
 protected:
  struct Outcome : wf::testing::GameRun {
    std::string log;  // the game's log files
  };
  Outcome Play(std::int32_t checkpoint, std::uint32_t seed, const wf::testing::SampleServer* server = content_) {
    Outcome o{wf::testing::RunGame(data_, server->Url(),
                                   {"--seed", std::to_string(seed), "--play-screens", std::to_string(checkpoint)}),
              {}};
    o.log = wf::testing::GameLog(data_);
    return o;
  }
};

std::string Stars(int count) {
  std::string text;
  for (int i = 0; i < 3; ++i) text += i < count ? "★" : "☆";
  return text;
}

TEST_F(PlayScreens, APlayerLogsInFightsTheDuelSeesTheStarsAndWatchesItsReplay) {
  auto o = Play(1013, 3);
  EXPECT_EQ(o.run.exitCode, 0) << o.run.out << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_EQ(o.line["checkpoint"], 1013);
  EXPECT_EQ(o.line["passType"], 13);
  ASSERT_TRUE(o.line["result"] == "win" || o.line["result"] == "lose") << o.line;
  EXPECT_EQ(o.line["errors"], 0) << o.run.err;
  const std::string result = o.line["result"];
  const int stars = o.line["stars"];
  if (result == "win") {
    EXPECT_GE(stars, 1) << o.line;
  }
  wf::testing::ExpectInOrder(o.log, {
                                        "player: tapping Button_login",
                                        "http登录成功",
                                        "screens: logged in",
                                        "screens: the checkpoint list",
                                        "player: tapping Button_1013",
                                        "screens: checkpoint 1013 loaded",
                                        "player: tapping Button_auto",
                                        "screens: auto on",
                                        "screens: checkpoint 1013 ended: " + result,
                                        "screens: the result panel shows " + result + " with " + Stars(stars),
                                        "player: tapping Button_replay",
                                        "screens: playing the replay of checkpoint 1013",
                                        "screens: the replay of checkpoint 1013 ended: " + result,
                                        "screens: the result panel shows the replay's end: " + result,
                                        "player: tapping Button_back",
                                        "screens: the checkpoint list",
                                        "player: done",
                                    });
}

// In a fight against monsters a hero's own skill waits for its button: the player casts it by hand. The fight leaves
// no record, so the result panel offers no replay, and the player goes back to the list.
TEST_F(PlayScreens, AHeroSkillIsCastByItsButtonAndTheWonFightShowsItsStarsWithoutAReplay) {
  auto o = Play(1002, 1);
  EXPECT_EQ(o.run.exitCode, 0) << o.run.out << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_EQ(o.line["checkpoint"], 1002);
  EXPECT_EQ(o.line["result"], "win") << o.line;
  EXPECT_EQ(o.line["errors"], 0) << o.run.err;
  const int stars = o.line["stars"];
  EXPECT_GE(stars, 1);
  wf::testing::ExpectInOrder(o.log, {"player: tapping Button_1002", "screens: auto on", "player: tapping Button_skill",
                                     "screens: a hero's skill is cast by hand", "screens: checkpoint 1002 ended: win",
                                     "screens: the result panel shows win with " + Stars(stars),
                                     "player: tapping Button_back", "screens: the checkpoint list", "player: done"});
  EXPECT_EQ(o.log.find("Button_replay"), std::string::npos);
}

// A login server that does not answer the login (here the content server stands in its place) keeps the player at
// the login screen, told that the login failed; the player tries again, and after a few tries the run ends with
// one clear line and fails.
TEST_F(PlayScreens, ALoginThatFailsKeepsThePlayerAtTheLoginScreen) {
  wf::testing::SampleServer noLogin;
  noLogin.Serve(WF_SAMPLE_SERVER);
  auto o = Play(1002, 1, &noLogin);
  EXPECT_EQ(o.run.exitCode, 1) << o.run.out;
  EXPECT_NE(o.run.err.find("wavefall: the login failed 3 times"), std::string::npos) << o.run.err;
  ASSERT_TRUE(o.line.is_object()) << o.run.out;
  EXPECT_TRUE(o.line["result"].is_null()) << o.line;
  wf::testing::ExpectInOrder(
      o.log, {"player: tapping Button_login", "screens: the login screen", "player: tapping Button_login",
              "screens: the login screen", "player: tapping Button_login", "screens: the login screen"});
  EXPECT_EQ(o.log.find("screens: logged in"), std::string::npos);
  EXPECT_EQ(o.log.find("screens: the checkpoint list"), std::string::npos);
}

}  // namespace
