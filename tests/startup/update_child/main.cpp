// A start of the app as far as the update check, for tests that kill it at any moment: the data and package
// folders are under the folder given, the settings are that folder's settings.json. Prints how the check ended:
// "COMPLETE", "QUIT" (a dialog that restarts the app) or "TIMEOUT".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/desktop_host.h"
#include "app/host_dialog.h"
#include "core/frame_pump.h"
#include "core/wait_main_thread.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "platform/java/java_bridge.h"
#include "platform/scene/scene.h"
#include "startup/flow_check_update.h"
#include "startup/path_util.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wf_update_child FOLDER\n");
    return 2;
  }
  std::string root = argv[1];
  wf::Device::Instance().set_persistentDataPath(root + "/data");
  wf::Device::Instance().set_streamingAssetsPath(root + "/package");
  wf::Settings::Instance().Load(root + "/settings.json");
  wf::Clock::Instance().SetFixedStep(1.0f / 30);
  wf::System::Instance().set_resolver([](const std::string&) { return std::vector<std::string>{"127.0.0.1"}; });
  auto host = std::make_shared<app::DesktopHost>();
  app::HostDialog::Install(*host, true);
  wf::InstallJavaBridge(host);
  game::PathUtil::Init();
  game::ZAllUpdate::allUpdate();
  game::WaitMainThread::Setup();
  auto step = std::make_shared<game::FlowCheckUpdate>();
  step->Activate();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const char* end = "TIMEOUT";
  while (std::chrono::steady_clock::now() < deadline) {
    if (step->isComplete()) {
      end = "COMPLETE";
      break;
    }
    if (wf::System::Instance().quitRequested()) {
      end = "QUIT";
      break;
    }
    wf::SceneWorld::Instance().Tick(0);
    step->FlowUpdate(wf::Clock::Instance().realtimeSinceStartup());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("%s\n", end);
  std::fflush(stdout);
  std::_Exit(end[0] == 'T' ? 1 : 0);
}
