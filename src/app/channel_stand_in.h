// The desktop's stand-in for one channel's SDK on the phone host: it answers the channel's Java calls as that SDK
// would, from a table of channels (a JSON file beside the program, or the one "host.channels" names). The player
// logs in whenever the channel's login screen opens, pays on its pay screen, and logs out when the journey asks; once
// logged out the player leaves the login screen alone.
//
// A row of the table, by channel key:
//   "login":    the Java methods that open the channel's login screen
//   "opensLogin": true for a channel whose login screen opens by itself once the game shows its login
//   "loggedIn": [callback, message] sent when the player logs in there
//   "pay":      the Java methods that open its pay screen
//   "paid":     [callback, message] sent when a purchase is paid; absent for a channel that reports no pay result
//   "logout":   [[callback, message], ...] sent when the player logs out in the channel's screens; absent for a
//               channel whose SDK has no logout
//   "answers":  {method: [[callback, message], ...]} further calls and what the SDK sends back for them
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class DesktopHost;

class ChannelStandIn {
 public:
  // The table's file: "host.channels" of the settings, else "channel_host.json" beside the program.
  static std::string TableFile();
  // Installs the stand-in of that channel on the host; throws wf::Error naming the file or the channel when the
  // table cannot be read or has no row for it.
  static std::shared_ptr<ChannelStandIn> Install(DesktopHost& host, const std::string& key, const std::string& file);

  // The game shows its login and has asked the channel to log in; a channel that opens its login by itself does.
  void AtLogin();
  // The player logs out in the channel's screens; false when the channel has no logout (its row names none).
  bool LogOut();
  // Whether the channel sells: its row names a pay screen.
  bool sells() const { return !payMethods_.empty(); }
  bool payOpened() const { return payOpened_; }

 private:
  struct Message {
    std::string method, text;
  };
  DesktopHost* host_ = nullptr;
  std::vector<std::string> payMethods_;
  std::vector<Message> logout_;
  std::optional<Message> selfOpenedLogin_;
  bool loggedOut_ = false;
  bool payOpened_ = false;
};

}  // namespace app
