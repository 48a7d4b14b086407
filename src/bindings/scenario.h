// The run's scenario as the command line gives it, for the sample's script: which checkpoint to fight, how often,
// what to record or replay, which channel to switch on, and whether a restless player soaks the fights. The script
// plays it and says how it ended; the program writes the result line from that.
#pragma once

#include <cstdint>
#include <functional>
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
  // Something for the script to play: a fight, or a channel's journey (which comes first when both are asked).
  bool plays() const { return fights() || !channel.empty(); }

  // The player logs out in the channel's own screens; false when the channel has no logout. The host that plays
  // the channel sets it.
  std::function<bool()> channelLogout;
  // The game shows its login scene and has asked the channel to log in: a channel that opens its login screen by
  // itself shows it now. Set by the host that plays the channel.
  std::function<void()> channelAtLogin;
  // What the script saw of the channel's journey: the login answered, the pay result (none when the channel
  // reported none) and the login gone after the logout.
  struct ChannelOutcome {
    bool loggedIn = false;
    std::optional<bool> paid;
    bool loggedOut = false;
  };
  std::optional<ChannelOutcome> channelOutcome;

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
