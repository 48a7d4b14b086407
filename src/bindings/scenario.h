// The run's scenario as the command line gives it, for the sample's script: which checkpoint to fight, how often,
// what to record or replay, which channel to switch on, and whether a restless player soaks the fights. The script
// plays it and says how it ended; the program writes the result line from that.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game::bindings {

struct Scenario {
  bool headless = false;
  std::int32_t checkpoint = 0;  // 0: none, the run ends at the login scene
  std::int32_t repeat = 1;
  bool soak = false;  // the fights are played by hand, restlessly, and some are left mid-way
  // A checkpoint a player picks on the screens, tapping through them from the login to the replay; 0: none.
  std::int32_t playScreens = 0;
  std::uint32_t seed = 1;
  std::string record, replay, channel;
  // A fight to play: a checkpoint, or a replay record, which names its own.
  bool fights() const { return checkpoint != 0 || !replay.empty() || playScreens != 0; }

  // What the script reported at the end of each fight, newest last.
  struct Outcome {
    std::int32_t checkpoint = 0, passType = 0, stars = 0;
    std::string result;  // "win", "lose" or what went wrong
  };
  std::optional<Outcome> last;
  std::int32_t fightsEnded = 0;
  bool finished = false;  // the script has played the whole scenario
  std::string failure;    // set when the script gave up, with its reason

  static Scenario& Current();
};

void RegisterScenario();

}  // namespace game::bindings
