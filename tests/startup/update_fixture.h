// A fresh game against the development content server on a loopback port: packaged content in a temporary
// package folder, an edition whose all-versions file is on that server, and the desktop host answering dialogs
// with OK. `Restart` stands for the next start of the app: the game goes and comes back on the same folders.
#pragma once

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_host.h"
#include "app/host_dialog.h"
#include "content_fixture.h"
#include "core/frame_pump.h"
#include "core/wait_main_thread.h"
#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "platform/http/http_request.h"
#include "platform/java/java_bridge.h"
#include "startup/ab_check_update.h"
#include "startup/asset_down_mgr.h"
#include "startup/file_info.h"
#include "startup/flow_check_update.h"
#include "startup/path_util.h"

namespace game::testing {

class UpdateServer : public ContentFolders {
 protected:
  static void SetUpTestSuite() {
    served_ = new std::string(wf::testing::MakeTempFolder());
    std::string launch =
        "import sys,time; sys.path.insert(0, sys.argv[1]); import content_server as c; "
        "s,_=c.serve(sys.argv[2]); print('PORT', s.server_address[1], flush=True); time.sleep(1e9)";
    server_ = new wf::testing::ChildProcess({"python3", "-c", launch, WF_SOURCE_DIR "/tools/devserver", *served_});
    std::istringstream line(server_->ReadLine());
    std::string word;
    line >> word >> port_;
  }
  static void TearDownTestSuite() {
    delete server_;
    std::filesystem::remove_all(*served_);
    delete served_;
  }
  void SetUp() override {
    ContentFolders::SetUp();
    Faults("{}");
    Boot();
  }

  // What a start of the app sets up before the update check.
  void Boot() {
    wf::Device::Instance().set_persistentDataPath(root + "/data");
    wf::Device::Instance().set_streamingAssetsPath(root + "/package");
    wf::Settings::Instance().LoadText(SettingsText(), "test");
    PathUtil::slots().ARCH_ABI_TYPE = "x86";
    PathUtil::slots().CSSCRIPT_PATH = "x86_csscript.uab";
    wf::System::Instance().set_resolver([](const std::string&) { return std::vector<std::string>{"127.0.0.1"}; });
    host = std::make_shared<app::DesktopHost>();
    app::HostDialog::Install(*host, true);
    host->On("installApk", [this](app::DesktopHost&, const app::DesktopHost::HostCall& call) {
      installed.push_back(call.args.at(0).AsText());
      return wf::Value();
    });
    wf::InstallJavaBridge(host);
    ZAllUpdate::allUpdate();
    WaitMainThread::Setup();
  }
  void Restart() {
    wf::Application::Reset();
    wf::Clock::Instance().SetFixedStep(1.0f / 30);
    installed.clear();
    Boot();
  }
  virtual std::string SettingsText() {
    return R"({"app": {"version": "1.0.0"}, "native": {"codeFile": "libnative.so", "abi": "x86"},
               "vs_tag": {"type": 7, "userType": 0}, "content": {"hosts": ["127.0.0.1:)" +
           std::to_string(port_) + R"("]},
               "editions": [{"code": 7, "path": "/all_vs_cfg/Android/test_allvs_cfg.json"}]})";
  }

  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  static std::string ContentUrl() { return Url("/down/Android/allAssets/"); }
  static std::string Await(wf::HttpRequest request) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.Poll() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.body();
  }
  static void Faults(const std::string& json) {
    Await(wf::HttpRequest::PostRaw(Url("/__faults"), json, "application/json"));
  }
  // The paths (with queries) the server was asked for since the suite began, GETs only.
  static std::vector<std::string> Gets() {
    std::vector<std::string> out;
    for (const auto& line : wf::SplitDropEmpty(Await(wf::HttpRequest::Get(Url("/__log"))), "\n")) {
      if (line.find("\"method\": \"GET\"") == std::string::npos) continue;
      auto at = line.find("\"path\": \"") + 9;
      out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
  }
  static std::size_t Count(const std::vector<std::string>& gets, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& g : gets) n += g.rfind(prefix, 0) == 0;
    return n;
  }

  // A content file: its bytes go to the server tree (and to the package when `packaged`), its line to the lists.
  struct File {
    std::string path;
    std::string bytes;
    bool md5 = false;
    bool isCompress = true;
    int loadType = 0;
    std::string Sum() const { return md5 ? VSTools::GetMD5(bytes) : VSTools::GetCRC32(bytes); }
    std::string Line() const {
      return path + " " + Sum() + " " + std::to_string(bytes.size()) + " " + (isCompress ? "1" : "0") + " " +
             std::to_string(loadType) + "\n";
    }
  };
  static std::string ListOf(const std::vector<File>& files) {
    std::string out;
    for (const auto& f : files) out += f.Line();
    return out;
  }
  void Package(const std::string& version, const std::vector<File>& files) {
    Put(packaged + "vsnum.uab", version);
    Put(packaged + "vsconfig.uab", ListOf(files));
    for (const auto& f : files) Put(packaged + f.path, f.bytes);
  }
  // The server's tree for one content version, with an all-versions file of entries (JSON objects' members
  // after "name"; "normal" by default).
  static void Serve(const std::string& version, const std::vector<File>& files, const std::string& entries = {}) {
    std::string folder = *served_ + "/down/Android/allAssets/";
    std::filesystem::remove_all(folder);
    Put(folder + "vsnum.uab", version);
    Put(folder + "vsconfig.uab", ListOf(files));
    for (const auto& f : files) Put(folder + f.path, f.bytes);
    std::string all = entries.empty() ? R"([{"name": "normal", "assetsvs": ")" + version + R"(", "assetsurl": ")" +
                                            ContentUrl() + R"(", "serverurl": ["http://login.test/"]}])"
                                      : entries;
    Put(*served_ + "/all_vs_cfg/Android/test_allvs_cfg.json", all);
  }
  static void ServeRaw(const std::string& dataPath, const std::string& bytes) {
    Put(*served_ + "/down/Android/allAssets/" + dataPath, bytes);
  }

  // Runs the update-check step as the start-up flow does until it completes, the app quits or frames run out.
 public:
  enum class End { Complete, Quit, Waiting };

 protected:
  End RunCheck(int maxFrames = 1500) {
    step = std::make_shared<FlowCheckUpdate>();
    step->set_name("check");
    step->Activate();
    for (int i = 0; i < maxFrames; ++i) {
      if (step->isComplete()) return End::Complete;
      if (wf::System::Instance().quitRequested()) return End::Quit;
      if (stopWhen && stopWhen()) return End::Waiting;
      Frames(1);
      step->FlowUpdate(wf::Clock::Instance().realtimeSinceStartup());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return step->isComplete() ? End::Complete : End::Waiting;
  }
  // Frames until `done`, a few wall milliseconds apart.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  std::vector<std::string> Dialogs() const {
    std::vector<std::string> titles;
    for (const auto& call : host->CallsOf("MakeDialog")) titles.push_back(call.args.at(0).AsText());
    return titles;
  }

  std::shared_ptr<app::DesktopHost> host;
  std::shared_ptr<FlowCheckUpdate> step;
  std::vector<std::string> installed;
  std::function<bool()> stopWhen;

  static inline wf::testing::ChildProcess* server_ = nullptr;
  static inline std::string* served_ = nullptr;
  static inline int port_ = 0;
};

}  // namespace game::testing
