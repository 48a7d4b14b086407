// The development content server as a child process, serving a folder that tests fill with one of the sample's
// content trees and its all-versions file; and the development login and order server beside it.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "content_tree.h"
#include "platform/base/files.h"
#include "support/child_process.h"

namespace wf::testing {

class SampleServer {
 public:
  SampleServer() : served_(MakeTempFolder()) {
    std::string launch =
        "import sys,time; sys.path.insert(0, sys.argv[1]); import content_server as c; "
        "s,_=c.serve(sys.argv[2]); print('PORT', s.server_address[1], flush=True); time.sleep(1e9)";
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"python3", "-c", launch, WF_SOURCE_DIR "/tools/devserver", served_});
    std::istringstream line(process_->ReadLine());
    std::string word;
    line >> word >> port_;
  }
  ~SampleServer() {
    process_.reset();
    std::filesystem::remove_all(served_);
  }
  SampleServer(const SampleServer&) = delete;
  SampleServer& operator=(const SampleServer&) = delete;

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Puts a content version's tree on the server and offers it in the edition's all-versions file, which names the
  // login and order servers at `sdkUrl` when one is given.
  void Serve(const std::string& tree, const std::string& sdkUrl = "") const {
    std::filesystem::remove_all(served_ + "/down");
    std::filesystem::copy(tree, served_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    auto version = wf::ReadFile(tree + "/down/Android/allAssets/vsnum.uab").value();
    pack::WriteAllVersions(served_, "dev", version, Url(), sdkUrl);
  }

 private:
  std::string served_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

}  // namespace wf::testing
