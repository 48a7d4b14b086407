// The development login, order and receipt server as a child process on a free loopback port; it records every
// request it sees and gives scripted answers. The dev game server runs beside it, and the logins name it.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "support/child_process.h"

namespace wf::testing {

class SdkServer {
 public:
  SdkServer() {
    std::string launch =
        "import sys,time; sys.path.insert(0, sys.argv[1]); import sdk_server as s, game_server as g; "
        "gs=g.serve(); srv,_=s.serve(sys.argv[2], game=gs.server_address); "
        "print('PORT', srv.server_address[1], gs.server_address[1], flush=True); time.sleep(1e9)";
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"python3", "-c", launch, WF_SOURCE_DIR "/tools/devserver", "tlog-key-0123456789a"});
    std::istringstream line(process_->ReadLine());
    std::string word;
    line >> word >> port_ >> gamePort_;
  }

  int port() const { return port_; }
  // The game server's port on 127.0.0.1.
  int gamePort() const { return gamePort_; }
  // The address of that path on the server ("/login?").
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  int gamePort_ = 0;
};

}  // namespace wf::testing
