// A content update of 64 files of 4 MiB from the content server on loopback, frames uncapped, against curl
// fetching the same files four at a time followed by a checksum and a sync of each file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/desktop_host.h"
#include "app/host_dialog.h"
#include "core/frame_pump.h"
#include "core/wait_main_thread.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/codec.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "platform/java/java_bridge.h"
#include "platform/scene/scene.h"
#include "ratio.h"
#include "startup/file_info.h"
#include "startup/flow_check_update.h"
#include "startup/path_util.h"
#include "support/child_process.h"

namespace {

constexpr int kFiles = 64;
constexpr std::size_t kFileBytes = 4u << 20;

struct Served {
  std::string root;
  std::unique_ptr<wf::testing::ChildProcess> server;
  int port = 0;
  std::vector<std::string> paths;

  // Builds everything both benchmarks read. The order matters: the files and their list come
  // first, then the server is started, and only then can the two JSON files be written, because
  // they contain the port it reports.
  Served() {
    root = wf::testing::MakeTempFolder();
    std::string tree = root + "/srv/down/Android/allAssets/";
    std::filesystem::create_directories(tree + "f");
    std::filesystem::create_directories(root + "/package/allAssets");
    std::string list;
    std::uint32_t x = 7;
    for (int i = 0; i < kFiles; ++i) {
      std::string bytes(kFileBytes, '\0');
      // Wrapping 32-bit arithmetic gives the same bytes on every run. The state carries on from
      // file to file and does not repeat within the 2^28 steps taken here, so the files differ.
      // The top byte is used because the low bits of such a generator have short cycles.
      for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
      std::string path = "f/" + std::to_string(i) + ".uab";
      wf::WriteFileAtomic(tree + path, bytes);
      // One line a file: path, checksum, length in bytes (4194304 here) and two fixed fields. The
      // checksum comes from the bytes just written, so list and files agree.
      list += path + " " + game::VSTools::GetCRC32(bytes) + " " + std::to_string(bytes.size()) + " 1 0\n";
      paths.push_back(path);
    }
    wf::WriteFileAtomic(tree + "vsconfig.uab", list);
    // The package says 1.0.0 while the server's configuration below offers 1.0.1, which gives the
    // update step a newer version to move to.
    wf::WriteFileAtomic(root + "/package/allAssets/vsnum.uab", "1.0.0");
    wf::WriteFileAtomic(root + "/package/allAssets/vsconfig.uab", "");
    // The flush matters: Python buffers output that is not going to a terminal, and the long sleep
    // that keeps the process alive would hold the PORT line back while ReadLine waits for it.
    std::string launch =
        "import sys,time; sys.path.insert(0, sys.argv[1]); import content_server as c; "
        "s,_=c.serve(sys.argv[2]); print('PORT', s.server_address[1], flush=True); time.sleep(1e9)";
    server = std::make_unique<wf::testing::ChildProcess>(
        std::vector<std::string>{"python3", "-c", launch, WF_SOURCE_DIR "/tools/devserver", root + "/srv"});
    std::istringstream line(server->ReadLine());
    std::string word;
    line >> word >> port;
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::filesystem::create_directories(root + "/srv/all_vs_cfg/Android");
    wf::WriteFileAtomic(
        root + "/srv/all_vs_cfg/Android/b_allvs_cfg.json",
        R"([{"name": "normal", "assetsvs": "1.0.1", "assetsurl": ")" + base + R"(/down/Android/allAssets/"}])");
    wf::WriteFileAtomic(root + "/settings.json", R"({"vs_tag": {"type": 7}, "editions": [{"code": 7, "url": ")" + base +
                                                     R"(/all_vs_cfg/Android/b_allvs_cfg.json"}]})");
  }
  ~Served() { std::filesystem::remove_all(root); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + "/down/Android/allAssets/" + path;
  }
};

// Built on first use and shared by both benchmarks and their repetitions, so the 256 MiB of files
// are generated once and both sides fetch the same bytes. Each benchmark calls it before its timed
// loop.
Served& Server() {
  static Served served;
  return served;
}

void ContentUpdate(benchmark::State& state) {
  Served& s = Server();
  for (auto _ : state) {
    state.PauseTiming();
    wf::Application::Reset();
    // Without this, a later repetition would start with the files an earlier one had downloaded.
    std::filesystem::remove_all(s.root + "/data");
    wf::Device::Instance().set_persistentDataPath(s.root + "/data");
    wf::Device::Instance().set_streamingAssetsPath(s.root + "/package");
    wf::Settings::Instance().Load(s.root + "/settings.json");
    // Every host name resolves to loopback, so the run does not depend on outside name servers.
    wf::System::Instance().set_resolver([](const std::string&) { return std::vector<std::string>{"127.0.0.1"}; });
    auto host = std::make_shared<app::DesktopHost>();
    app::HostDialog::Install(*host, true);
    wf::InstallJavaBridge(host);
    game::PathUtil::Init();
    game::ZAllUpdate::allUpdate();
    game::WaitMainThread::Setup();
    state.ResumeTiming();
    // Timing covers the step's creation, its activation and each turn of the loop up to
    // completion. The loop never sleeps, so a turn takes only as long as its Tick and FlowUpdate.
    auto step = std::make_shared<game::FlowCheckUpdate>();
    step->Activate();
    while (!step->isComplete()) {
      wf::SceneWorld::Instance().Tick(0);
      step->FlowUpdate(wf::Clock::Instance().realtimeSinceStartup());
    }
  }
  wf::Application::Reset();
}
// One iteration is one whole update; the repeats come from main's repetitions, whose median is
// used. The run name gains suffixes for the iterations and real time, but main looks times up by
// the function name, which leaves them out.
BENCHMARK(ContentUpdate)->Name("content_update")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void CurlBaseline(benchmark::State& state) {
  Served& s = Server();
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder = s.root + "/curl";
    std::filesystem::remove_all(folder);
    // The f folder must exist beforehand, as curl's -o does not create missing folders.
    std::filesystem::create_directories(folder + "/f");
    std::vector<std::string> args{"/usr/bin/curl", "--silent", "--fail", "--parallel", "--parallel-max", "4"};
    // Each file adds an output path followed by its URL; curl pairs them in order, so the two must
    // stay together.
    for (const auto& p : s.paths) {
      args.push_back("-o");
      args.push_back(folder + "/" + p);
      args.push_back(s.Url(p));
    }
    state.ResumeTiming();
    wf::testing::RunProgram(args);
    for (const auto& p : s.paths) {
      std::string file = folder + "/" + p;
      benchmark::DoNotOptimize(game::VSTools::GetCRC32(*wf::ReadFile(file)));
      // A read-only descriptor is enough for fsync, which waits until the file's data has reached
      // the disk.
      int fd = open(file.c_str(), O_RDONLY);
      fsync(fd);
      close(fd);
    }
  }
}
// Real time is needed because the fetching happens in a child process, whose work would not show
// in this process's CPU time.
BENCHMARK(CurlBaseline)->Name("content_update_curl")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

static const ::wf::bench::RatioRegistrar kRatio("content_update", "content_update", "content_update_curl", 2.0);
