// A start of the app as far as its receipt queue, for tests that kill it mid-delivery; the data folder is under
// the folder given. "pay TEXT" hands the receipt over as the host app does, prints "QUEUED" once it is saved and
// delivers it; "start" prints "QUEUE N" for what the last run left, enters checkpoint 100 and delivers that. Ends
// with "DELIVERED" when nothing is queued or in flight; "TIMEOUT" 30 seconds after the start, at any step.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/desktop_host.h"
#include "core/event_bus.h"
#include "core/frame_pump.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "fight/scene_mgr.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/settings.h"
#include "platform/java/java_bridge.h"
#include "platform/scene/scene.h"
#include "sdk/pelko_pay_mgr.h"
#include "sdk/plugins_sdk_mgr.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Frame(std::chrono::steady_clock::time_point deadline) {
  if (std::chrono::steady_clock::now() > deadline) {
    Say("TIMEOUT");
    std::_Exit(1);
  }
  wf::SceneWorld::Instance().Tick(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc >= 3 ? argv[2] : "";
  if (!((mode == "pay" && argc == 4) || (mode == "start" && argc == 3))) {
    std::fprintf(stderr, "usage: wf_receipt_child FOLDER pay TEXT | FOLDER start\n");
    return 2;
  }
  std::string root = argv[1];
  wf::Device::Instance().set_persistentDataPath(root + "/data");
  wf::Settings::Instance().LoadText(R"({"device": {"id": "dev-42"}, "app": {"productName": "Wavefall"}})", "child");
  wf::Clock::Instance().SetFixedStep(1.0f / 30);
  auto host = std::make_shared<app::DesktopHost>();
  wf::InstallJavaBridge(host);
  game::ZAllUpdate::allUpdate();
  auto& mgr = *game::KRN::PelkoPayMgr();
  game::checkpointCfg checkpoint;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  if (mode == "pay") {
    game::PluginsSdkMgr::Instance();
    host->Send("sdks", "OnPelkoPaySuccess", argv[3]);
    while (mgr.payInfoList.empty()) Frame(deadline);
    Say("QUEUED");
  } else {
    Say("QUEUE " + std::to_string(mgr.payInfoList.size()));
    checkpoint.id = 100;
    game::KRN::SceneMgr()->checkPoint = &checkpoint;
    game::ZEventCenter::DispatchEvent(game::ZEvent(game::SceneMgr::SCENE_LOAD_OK, wf::Value(checkpoint.id)));
  }
  while (!mgr.payInfoList.empty() || !mgr.requestList.empty()) Frame(deadline);
  Say("DELIVERED");
  std::_Exit(0);
}
