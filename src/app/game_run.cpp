#include "app/game_run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/channel_stand_in.h"
#include "app/desktop_host.h"
#include "app/fight_digest.h"
#include "app/host_dialog.h"
#include "app/java_host.h"
#include "app/sdk_stand_ins.h"
#include "app/stop_signals.h"
#include "bindings/scenario.h"
#include "core/event_bus.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_archive.h"
#include "platform/assets/stored_types.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/base/threads.h"
#include "platform/http/http_request.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/scene/preferences.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"
#include "platform/widgets/ui_types.h"
#include "startup/game_initialize.h"
#include "startup/path_util.h"
#include "ui/ui_widgets.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.0f / 30;
constexpr int kLoginCheckpoint = 99;
// Start-up that has not reached the login scene in this much game time is
// stuck: a headless run says so and ends.
constexpr float kStartUpLimitSeconds = 120;
// Start-up waits on the content server, whose answers take real time while a
// fixed-step frame takes next to none: until the login scene a headless run
// keeps game time at most this many times ahead of the wall clock, so a
// loopback answer of a few milliseconds is never a ten-second time-out. Fights
// after it run uncapped.
constexpr float kHeadlessStartUpSpeedUp = 10;
// While a request to a server or work handed to a thread is out, a headless run
// lets no frame pass, so the frame an answer lands on, and with it the whole
// run, does not hang on how busy the machine is. This bounds one such wait in
// wall time.
constexpr auto kAnswerWallLimit = std::chrono::seconds(120);
// A scenario that ends no fight for this many frames past the login scene, or
// past the last fight's end, is stuck (the script gives each fight 15 minutes
// of game time; this bounds a scenario whose script stopped answering, not the
// length of a run that fights many times).
constexpr std::int64_t kScenarioLimitFrames = std::int64_t{30} * 60 * 60;
constexpr std::uint32_t kDefaultSeed = 1;

// The project's layers, as the scenes, templates and game code name them.
void NameLayers() {
  static const std::pair<int, const char*> kLayers[] = {
      {0, "Default"}, {5, "UI"},       {8, "Ground"},  {9, "Player"}, {10, "SkillEffect"}, {11, "CameraEffect"},
      {12, "UIBY3D"}, {13, "Ground2"}, {14, "T4MObj"}, {15, "Boss"},  {16, "BossUI"},
  };
  for (const auto& [layer, name] : kLayers) wf::Layers::SetName(layer, name);
}

void PrepareScenario(const Options& options) {
  auto& scenario = game::bindings::Scenario::Current();
  scenario.headless = options.headless;
  scenario.checkpoint = options.checkpoint.value_or(0);
  scenario.repeat = options.repeat;
  scenario.soak = options.soak;
  scenario.playScreens = options.playScreens.value_or(0);
  scenario.seed = options.seed.value_or(kDefaultSeed);
  scenario.record = options.record;
  scenario.replay = options.replay;
  scenario.channel = options.channel;
  wf::Random::Instance().Seed(options.seed.value_or(kDefaultSeed));
}

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The network the stand-in phone is on, from the setting "host.network": "wifi" (the default), "carrier" (mobile
// data, on which the game offers its sub-package download instead of starting it) or "none".
wf::NetworkReachability HostNetwork() {
  std::string network = wf::Settings::Instance().TextOr("host.network", "wifi");
  if (network == "wifi") return wf::NetworkReachability::ReachableViaLocalAreaNetwork;
  if (network == "carrier") return wf::NetworkReachability::ReachableViaCarrierDataNetwork;
  if (network == "none") return wf::NetworkReachability::NotReachable;
  throw wf::Error("the setting host.network is '" + network + "', not \"wifi\", \"carrier\" or \"none\"");
}

// The app package's built-in resources and its packaged content folder sit beside the program.
void PrepareDevice(const Options& options) {
  auto& device = wf::Device::Instance();
  device.set_internetReachability(HostNetwork());
  device.set_persistentDataPath(options.dataDir);
  device.set_streamingAssetsPath(wf::Settings::Instance().TextOr("package.folder", ProgramFolder() + "/package"));
  device.set_appPath(ProgramFolder());
  wf::Preferences::Instance().Open((fs::path(options.dataDir) / "preferences.json").string());
  if (!options.contentUrl.empty()) {
    std::string url = options.contentUrl;
    if (url.back() != '/') url += '/';
    auto& slots = game::PathUtil::slots();
    slots.ALLVS_URL = url + "all_vs_cfg/Android/dev_allvs_cfg.json";
    slots.SERVER_URL = url + "down/Android/allAssets/";
  }
}

void LoadFirstScene() {
  auto* scene = wf::Resources::Load<wf::SceneAsset>("start");
  if (!scene) throw wf::Error("the built-in resources hold no first scene \"start\"");
  wf::SceneWorld::Instance().ResetActiveScene(scene->sceneName);
  for (const auto& root : scene->roots) wf::Instantiate(*root)->set_name(root->name());
}

// Switches the channel of that key on the way the built-in "sdk_switch" does
// for an edition whose `sdk` is 0: the built-in switches with the channel's key
// added, in a bundle mounted ahead of the built-in resources.
void SwitchChannelOn(const std::string& key, wf::AssetBundle& builtins, const std::string& dataDir) {
  nlohmann::ordered_json switches = nlohmann::ordered_json::object();
  if (auto* builtIn = builtins.LoadAsset<wf::TextAsset>("sdk_switch.txt"); builtIn && !builtIn->text().empty())
    switches = nlohmann::ordered_json::parse(builtIn->text());
  if (!switches.is_object()) throw wf::Error("the built-in sdk_switch is not a JSON object");
  switches[key] = 1;
  std::string text = switches.dump();
  std::string bundle = (fs::path(dataDir) / "channel_switch.uab").string();
  wf::WriteBundle(bundle, {{"sdk_switch.txt", std::vector<std::uint8_t>(text.begin(), text.end())}});
  wf::Resources::Mount(wf::AssetBundle::LoadFromFile(bundle));
}

// The steps of the start-up tree that have started and not finished, for the
// line a stalled run ends with.
std::string WaitingAt() {
  std::string names;
  if (auto root = game::GameInitialize::lastRoot().lock())
    for (const auto& step : root->GetChilds())
      if (step->isActive() && !step->isComplete()) names += (names.empty() ? "" : ", ") + step->name();
  return names.empty() ? "nothing started" : names;
}

struct RunState {
  std::shared_ptr<ChannelStandIn> channel;  // the desktop's side of the channel asked for, if any
  bool atLogin = false;
  std::int64_t frames = 0;
  std::int64_t loginFrame = 0;
  std::int64_t progressFrame = 0;  // the login scene's frame, then the frame the latest fight ended on
  std::int32_t fightsSeen = 0;
  FightDigest digest;
  std::string stoppedBy;  // the signal that stopped the run before it was over, if one did
};

// What the journey through the channel showed: the login, the pay result (null
// when the channel reported none) and the logout as the script saw them, and
// whether the host's pay screen was opened.
void AddChannel(nlohmann::ordered_json& line, const RunState& state, const game::bindings::Scenario& scenario) {
  if (scenario.channel.empty()) return;
  const auto outcome = scenario.channelOutcome.value_or(game::bindings::Scenario::ChannelOutcome{});
  line["channel"] = scenario.channel;
  line["loggedIn"] = outcome.loggedIn;
  line["paid"] = outcome.paid ? nlohmann::ordered_json(*outcome.paid) : nlohmann::ordered_json(nullptr);
  line["payOpened"] = state.channel && state.channel->payOpened();
  line["loggedOut"] = outcome.loggedOut;
}

// The reason a channel's journey that the script saw through is still not done,
// or empty: a channel that sells must have had its pay screen opened.
std::string ChannelShortfall(const RunState& state, const game::bindings::Scenario& scenario) {
  if (scenario.channel.empty() || !state.channel) return {};
  if (state.channel->sells() && !state.channel->payOpened())
    return "the channel " + scenario.channel + " never opened its pay screen";
  return {};
}

// The line of a channel's journey: "done", or what went wrong.
int FinishChannel(const RunState& state, const game::bindings::Scenario& scenario) {
  int errors = wf::AppLog::Instance().errorCount();
  nlohmann::ordered_json line;
  std::string why = !scenario.failure.empty() ? scenario.failure
                    : !scenario.finished      ? (!state.stoppedBy.empty() ? "stopped by " + state.stoppedBy
                                                 : state.atLogin          ? "the channel's journey did not end"
                                                                          : "start-up did not reach the login scene")
                                              : ChannelShortfall(state, scenario);
  line["result"] = why.empty() ? nlohmann::ordered_json("done") : nlohmann::ordered_json(nullptr);
  if (!why.empty()) {
    std::fprintf(stderr, "wavefall: %s\n", why.c_str());
    line["error"] = why;
  }
  AddChannel(line, state, scenario);
  line["frames"] = state.atLogin ? state.frames - state.loginFrame : state.frames;
  line["errors"] = errors;
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
  return why.empty() && errors == 0 ? 0 : 1;
}

// The line of a run that fought: the last fight's result, or what went wrong.
int FinishScenario(const RunState& state, const game::bindings::Scenario& scenario) {
  int errors = wf::AppLog::Instance().errorCount();
  nlohmann::ordered_json line;
  line["checkpoint"] = scenario.last ? scenario.last->checkpoint : scenario.checkpoint;
  const std::string shortfall = ChannelShortfall(state, scenario);
  const bool ended = scenario.finished && scenario.failure.empty() && scenario.last && shortfall.empty();
  if (ended) {
    line["passType"] = scenario.last->passType;
    line["result"] = scenario.last->result;
    line["stars"] = scenario.last->stars;
    if (scenario.repeat > 1) line["fights"] = scenario.fightsEnded;
  } else {
    std::string why = !scenario.failure.empty()  ? scenario.failure
                      : !shortfall.empty()       ? shortfall
                      : !state.stoppedBy.empty() ? "stopped by " + state.stoppedBy
                      : state.atLogin            ? "the scenario did not end"
                                                 : "start-up did not reach the login scene";
    std::fprintf(stderr, "wavefall: %s\n", why.c_str());
    line["result"] = nullptr;
    line["error"] = why;
  }
  AddChannel(line, state, scenario);
  // Start-up's frames follow the wall clock (its game time is held near real
  // time); from the login scene on, a headless run's frames are the same on
  // every run of a seed.
  line["frames"] = state.atLogin ? state.frames - state.loginFrame : state.frames;
  line["errors"] = errors;
  line["digest"] = state.digest.Hex();
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
  return ended && errors == 0 ? 0 : 1;
}

int Finish(const RunState& state, bool headless) {
  int errors = wf::AppLog::Instance().errorCount();
  const auto& scenario = game::bindings::Scenario::Current();
  if (headless && scenario.fights()) return FinishScenario(state, scenario);
  if (headless && scenario.plays()) return FinishChannel(state, scenario);
  // A stop signal ends a window run as closing the window does.
  if (!state.stoppedBy.empty()) std::fprintf(stderr, "wavefall: stopped by %s\n", state.stoppedBy.c_str());
  if (!headless) return errors == 0 ? 0 : 1;
  nlohmann::ordered_json line;
  line["scene"] = state.atLogin ? nlohmann::ordered_json("login") : nlohmann::ordered_json(nullptr);
  line["frames"] = state.frames;
  line["errors"] = errors;
  if (!state.atLogin) line["waitingAt"] = WaitingAt();
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
  return state.atLogin && errors == 0 ? 0 : 1;
}

// The desktop host's stand-ins for what a phone's host app answers, and the
// channel's when one is asked for. False when that channel cannot be played:
// the reason is said, and a headless run prints its line.
bool InstallStandIns(DesktopHost& desktop, const Options& options, RunState& state) {
  HostDialog::Install(desktop, options.headless);
  InstallSdkStandIns(desktop);
  // The stand-in has no splash logo: it answers at once, in the next frame, as
  // a phone's host does later.
  desktop.On("HideLogo", [](DesktopHost& host, const DesktopHost::HostCall&) {
    host.Send("sdks", "OnHideedLogo", "");
    return wf::Value();
  });
  if (options.channel.empty()) return true;
  try {
    state.channel = ChannelStandIn::Install(desktop, options.channel, ChannelStandIn::TableFile());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wavefall: %s\n", e.what());
    if (options.headless) {
      nlohmann::ordered_json line{{"result", nullptr}, {"error", e.what()}, {"channel", options.channel}};
      std::printf("%s\n", line.dump().c_str());
    }
    return false;
  }
  auto& scenario = game::bindings::Scenario::Current();
  scenario.channelLogout = [channel = state.channel] { return channel->LogOut(); };
  scenario.channelAtLogin = [channel = state.channel] { channel->AtLogin(); };
  return true;
}

// A headless run draws only when a picture is asked for, offscreen.
void OpenDisplay(const Options& options) {
  if (options.headless && options.screenshot.empty()) return;
  wf::DisplayOptions display;
  display.window = !options.headless;
  display.width = options.width;
  display.height = options.height;
  wf::RenderDevice::Instance().Open(display);
}

// Marks the frame the login scene loads on: the scenario's frames and its stuck
// bound count from there.
void WatchForTheLoginScene(RunState& state) {
  game::ZEventCenter::AddEventListener(
      "SCENE_LOAD_OK", game::EventFunc<game::ZEvent>::FromCallable(
                           {reinterpret_cast<std::uintptr_t>(&state), 1}, [&state](game::ZEvent& ev) {
                             if (ev.arg.IsNone()) return;
                             if (ev.arg.ToText() == std::to_string(kLoginCheckpoint) && !state.atLogin) {
                               state.atLogin = true;
                               state.loginFrame = state.progressFrame = state.frames;
                             }
                           }));
}

using WallClock = std::chrono::steady_clock;

// A wait for an answer, with the frames held.
struct AnswerWait {
  bool waiting = false;
  WallClock::time_point since{};
};

// While a server's answer or a thread's work is out, a headless run holds its
// frames. True while it is held (the requests pumped once); false when nothing
// is out, or the wait has run past its bound, which `timedOut` then says.
bool HoldForAnswers(const RunState& state, AnswerWait& wait, bool& timedOut) {
  if (wf::RunningHttpRequests() == 0 && wf::HeldWork::Count() == 0) {
    wait.waiting = false;
    return false;
  }
  if (!wait.waiting) wait = {true, WallClock::now()};
  if (WallClock::now() - wait.since > kAnswerWallLimit) {
    const int limit = static_cast<int>(kAnswerWallLimit.count());
    if (state.atLogin)
      std::fprintf(stderr, "wavefall: a server did not answer in %d s\n", limit);
    else
      std::fprintf(stderr,
                   "wavefall: start-up did not reach the login scene in %d s; "
                   "waiting at: %s\n",
                   limit, WaitingAt().c_str());
    timedOut = true;
    return false;
  }
  wf::PumpHttpRequests();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// After a headless frame: true when the run is over. With no scenario it ends
// at the login scene; with one, when its script says so or it is stuck.
// Start-up's frames are paced against the wall clock; fights run uncapped.
bool HeadlessRunEnds(RunState& state, WallClock::time_point frameStart) {
  const auto& scenario = game::bindings::Scenario::Current();
  if (state.atLogin && (!scenario.plays() || scenario.finished)) return true;
  if (state.atLogin) {
    if (scenario.fightsEnded != state.fightsSeen) {
      state.fightsSeen = scenario.fightsEnded;
      state.progressFrame = state.frames;
    }
    return state.frames - state.progressFrame > kScenarioLimitFrames;
  }
  // A whole-tick duration: a float time point loses the sleep altogether once
  // the clock reads more than a day.
  std::this_thread::sleep_until(frameStart +
                                std::chrono::duration_cast<WallClock::duration>(
                                    std::chrono::duration<double>(kFrameSeconds / kHeadlessStartUpSpeedUp)));
  if (wf::Clock::Instance().realtimeSinceStartup() > kStartUpLimitSeconds) {
    std::fprintf(stderr,
                 "wavefall: start-up did not reach the login scene in %d s; "
                 "waiting at: %s\n",
                 static_cast<int>(kStartUpLimitSeconds), WaitingAt().c_str());
    return true;
  }
  return false;
}

// The frame loop, until the window closes or a headless run is over.
void RunFrames(const Options& options, RunState& state) {
  wf::Clock& clock = wf::Clock::Instance();
  auto& world = wf::SceneWorld::Instance();
  auto last = WallClock::now();
  AnswerWait wait;
  WallClock::time_point frameDue{};  // when the window's next frame is due
  while (true) {
    if (!options.headless && !wf::Input::Instance().PumpWindowEvents()) break;
    if (int signal = StopSignal()) {
      state.stoppedBy = signal == SIGINT ? "SIGINT" : "SIGTERM";
      break;
    }
    if (options.headless) {
      bool timedOut = false;
      if (HoldForAnswers(state, wait, timedOut)) continue;
      if (timedOut) break;
    }
    auto now = WallClock::now();
    float real = std::chrono::duration<float>(now - last).count();
    last = now;
    world.Tick(real);
    ++state.frames;
    state.digest.AddFrame();
    if (!options.screenshot.empty() && state.frames == options.atFrame &&
        !wf::RenderDevice::Instance().SaveScreenPng(options.screenshot))
      wf::AppLog::Instance().Error("the screenshot " + options.screenshot + " cannot be written");
    if (options.headless) {
      if (HeadlessRunEnds(state, now)) break;
    } else {
      // The window keeps the frame rate the game asked for. Frames fall due at a steady beat, not a period after
      // each frame's start: a wake-up that comes late, or a slow frame, is made up by the next frame's shorter
      // sleep instead of being lost for good. More than a frame behind, the beat starts again from now.
      int fps = clock.targetFrameRate() > 0 ? clock.targetFrameRate() : 30;
      const auto period = std::chrono::microseconds(1000000 / fps);
      frameDue = now - frameDue > period ? now + period : frameDue + period;
      std::this_thread::sleep_until(frameDue);
    }
  }
}

}  // namespace

int RunGame(const Options& options) {
  CatchStopSignals();
  wf::AppLog::Instance().set_echo(true);
  PrepareDevice(options);
  auto bridge = InstallJavaHost();
  // A virtual machine started for the bridge puts its own handlers in their place: they are taken back.
  if (!dynamic_cast<DesktopHost*>(bridge.get())) CatchStopSignals();
  RunState state;
  if (auto* desktop = dynamic_cast<DesktopHost*>(bridge.get()))
    if (!InstallStandIns(*desktop, options, state)) return 1;
  wf::RegisterWidgetTypes();
  wf::RegisterStoredTypes();
  NameLayers();
  PrepareScenario(options);
  game::GameInitialize::Type();
  game::UIRootScale::Type();  // the start scene's UI root fits itself to the
                              // screen's shape
  auto builtins = wf::AssetBundle::LoadFromFile(ProgramFolder() + "/builtin.uab");
  if (!options.channel.empty()) SwitchChannelOn(options.channel, *builtins, options.dataDir);
  wf::Resources::Mount(builtins);

  if (options.headless) wf::Clock::Instance().SetFixedStep(kFrameSeconds);
  wf::Screen::SetSize(options.width,
                      options.height);  // layouts follow the size even when nothing is drawn
  OpenDisplay(options);
  WatchForTheLoginScene(state);
  LoadFirstScene();
  RunFrames(options, state);
  return Finish(state, options.headless);
}

}  // namespace app
