// What the phone's operating system does for an app: its version text, quitting, opening an address in the
// system's browser or store, and name lookup. On the desktop, quitting and opening are recorded for the program's
// loop and for tests; nothing is run through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wf {

class System {
 public:
  using Resolver = std::function<std::vector<std::string>(const std::string& host)>;
  using Opener = std::function<void(const std::string& url)>;

  static System& Instance();

  // The installed app's version text: the setting "app.version" unless set here ("1.0.0" without either).
  std::string appVersion() const;
  void set_appVersion(std::string version) { appVersion_ = std::move(version); }

  // Asks the app to end; the program's loop reads it after the frame.
  void Quit() { ++quitCount_; }
  bool quitRequested() const { return quitCount_ > 0; }
  int quitCount() const { return quitCount_; }

  // Hands the address to the system (only http and https are handed on); recorded either way.
  void OpenURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void set_opener(Opener opener) { opener_ = std::move(opener); }

  // The address texts of a host name (a ":port" suffix is ignored); throws wf::Error with the lookup's error
  // text when the name does not resolve.
  std::vector<std::string> LookupHost(const std::string& host) const;
  void set_resolver(Resolver resolver) { resolver_ = std::move(resolver); }

 private:
  std::string appVersion_;
  int quitCount_ = 0;
  std::vector<std::string> openedUrls_;
  Opener opener_;
  Resolver resolver_;
};

}  // namespace wf
