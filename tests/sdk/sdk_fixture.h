// A fresh game with the desktop host, a writable folder, a chosen edition and the SDK dev server on loopback,
// which records every request and gives scripted answers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/desktop_host.h"
#include "core/edebug.h"
#include "core/frame_pump.h"
#include "core/update_list.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_archive.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/settings.h"
#include "platform/base/type_info.h"
#include "platform/http/http_request.h"
#include "platform/java/java_bridge.h"
#include "sdk/plugin_table.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/path_util.h"
#include "startup/version_mgr.h"
#include "support/child_process.h"
#include "support/fresh_game.h"
#include "support/log_file.h"
#include "support/sdk_server.h"

namespace game::testing {

// The server lives for a whole suite while the game is rebuilt for each test. Its log therefore
// still holds the requests of earlier tests, and a test has to compare with a count taken
// beforehand or look at the newest entries.
class SdkTest : public wf::testing::FreshGame {
 protected:
  static void SetUpTestSuite() {
    server_ = new wf::testing::SdkServer();
    port_ = server_->port();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    // The order matters: the base class resets the game first, and the log must exist before Boot,
    // which puts the data folder under log->root.
    FreshGame::SetUp();
    log = std::make_unique<GameLog>();
    ZAllUpdate::allUpdate();
    Boot();
  }
  void TearDown() override {
    // The log is freed last, so that the release, the unmounting and the base class's own teardown
    // still run while it exists.
    EDebug::Release();
    wf::Resources::UnmountAll();
    FreshGame::TearDown();
    log.reset();
  }
  // What a start of the app sets up before the SDK manager: the host, the settings and the chosen edition.
  void Boot() {
    wf::Device::Instance().set_persistentDataPath(log->root + "/data");
    wf::Settings::Instance().LoadText(SettingsText(), "test");
    host = std::make_shared<app::DesktopHost>();
    wf::InstallJavaBridge(host);
    Edition(0);
  }
  virtual std::string SettingsText() { return R"({"device": {"id": "dev-42"}, "app": {"productName": "Wavefall"}})"; }
  // Puts a whole new entry in currentVS, so anything a test changed on the previous one is gone.
  // The addresses contain port_, which is known only once SetUpTestSuite has run.
  static void Edition(std::int32_t sdk, const std::string& sdkinfo = "") {
    auto entry = std::make_shared<VersionInfo>();
    entry->sdk = sdk;
    entry->sdkinfo = sdkinfo;
    entry->orderurl = Url("/order/@pay");
    entry->paycburl = Url("/notify/@pay");
    VersionMgr::Instance().currentVS = entry;
  }
  // Mounts "sdk_switch" with that text.
  void Switches(const std::string& text) {
    // The counter gives each call its own file, so a second set of switches doesn't overwrite a
    // bundle that is already mounted: switch1.uab, then switch2.uab.
    std::string bundle = log->root + "/switch" + std::to_string(++bundles_) + ".uab";
    wf::WriteBundle(bundle, {{"sdk_switch.txt", std::vector<std::uint8_t>(text.begin(), text.end())}});
    wf::Resources::Mount(wf::AssetBundle::LoadFromFile(bundle));
  }
  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Blocks the test without running frames, for up to 10 seconds. Running out of time is not
  // reported; the caller just gets whatever body the request has by then.
  static std::string Await(wf::HttpRequest request) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.Poll() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.body();
  }
  // Queues scripted answers: {"/receipt": [{"body": "system error"}]}.
  static void Answers(const std::string& json) {
    // Waiting for the reply makes sure the server has the answers before the test sends the
    // request they are meant for.
    Await(wf::HttpRequest::PostRaw(Url("/__answers"), json, "application/json"));
  }
  // The requests the server saw for that path since the suite began, oldest first.
  static std::vector<nlohmann::json> Requests(const std::string& path) {
    std::vector<nlohmann::json> out;
    // The log comes as one JSON object per line. Blank lines are skipped because they would not
    // parse, and the path has to match exactly.
    std::istringstream lines(Await(wf::HttpRequest::Get(Url("/__log"))));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      auto entry = nlohmann::json::parse(line);
      if (entry["path"] == path) out.push_back(entry);
    }
    return out;
  }
  // Frames until `done`, with real time passing so that loopback answers arrive.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  std::unique_ptr<GameLog> log;
  std::shared_ptr<app::DesktopHost> host;
  // Static because gtest makes a new fixture object for each test, while the server has to last
  // for the suite.
  static inline wf::testing::SdkServer* server_ = nullptr;
  static inline int port_ = 0;

 private:
  int bundles_ = 0;
};

// A channel plug-in that follows the contract and records what it was asked.
class FakeChannel : public IPluginGameSDK {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  void Init() override {
    // The base class's Init still runs, so the fake is set up as a real plug-in would be; the
    // counter only adds a record of it.
    IPluginGameSDK::Init();
    ++inits;
  }
  SdkForm ReqSDKHttpLogin() override {
    // With SDK login switched off the form is empty. With it on, the form is filled even when no
    // token has arrived yet, and the token field is then empty.
    if (!VersionMgr::Instance().isSdkLogin) return {};
    return {{"cmdID", "6007"}, {"token", token}, {"checkID", CheckID()}, {"userType", UserTypeText()}};
  }
  // Without SDK login a player counts as logged in at once. With it, only a token does; while
  // there is none the answer is false, and the login window is asked for only if the caller wants
  // it.
  bool IsLoginSuccess(bool isOpenUseLogin) override {
    if (!VersionMgr::Instance().isSdkLogin) return true;
    if (!token.empty()) return true;
    if (isOpenUseLogin) OpenUserLogin();
    return false;
  }
  void OpenUserLogin() override { ++opened; }
  void RoleEnterGame(ZEvent&) override { ++roleEvents; }
  void UserPay(ZEvent&) override { ++pays; }
  void OnInitSuccess(const std::string&) override {}
  void OnInitFail(const std::string&) override {}
  // The message is taken whole as the token, so any text that isn't empty makes IsLoginSuccess
  // true from here on.
  void OnLoginSuccess(const std::string& message) override { token = message; }
  void OnLoginFail(const std::string&) override {}
  void OnUserSwitchSuccess(const std::string&) override {}
  void OnUserSwitchFail(const std::string&) override {}
  void OnPaySuccess(const std::string&) override {}
  void OnPayFail(const std::string&) override {}
  void OnExitGameSuccess(const std::string&) override {}
  void OnExitGameFail(const std::string&) override {}
  void OnLogoutSuccess(const std::string&) override {}
  void OnLogoutFail(const std::string&) override {}

  std::string token;
  int inits = 0, opened = 0, roleEvents = 0, pays = 0;
};

// The type is built by the initialiser of Description's member, so it comes into being with the
// Description that Lazy supplies. Naming the base type ties the fake to IPluginGameSDK in the type
// information.
inline const wf::TypeInfo& FakeChannel::Type() {
  struct Description {
    const wf::TypeInfo* info = &wf::TypeBuilder<FakeChannel>("FakeChannel").Base(IPluginGameSDK::Type()).info();
  };
  return *wf::Lazy<Description>().info;
}

// Registers the fake for these plug-in classes.
inline void FakeChannels(std::initializer_list<const char*> classes) {
  // One class stands behind all the names given, so a test can use real channel names and still
  // read the fake's counters.
  for (const char* name : classes) PluginMakers::Instance().Add<FakeChannel>(name);
}

}  // namespace game::testing
