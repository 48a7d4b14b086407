// The client-built order channels against the recording host: every HTTP login the manager starts is kept with
// the form it sent, the host's calls read as "Name(a,b,#6)" (an int32 argument marked "#"), and the game can be
// put inside a level, where a logout returns to the login scene instead of running its callback.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "channel_fixture.h"
#include "core/krn.h"
#include "fight/scene_mgr.h"
#include "sdk/channels/common/channel_wrapper.h"

namespace game::testing {

class ClientOrderTest : public ChannelTest {
 protected:
  static constexpr const char* kPayCallback = "http://pay.example:8080/cb";
  static constexpr const char* kNotify = "http-//pay.example-8080/cb";

  void SetUp() override {
    ChannelTest::SetUp();
    VersionMgr::Instance().userType = 0;
    ZEventCenter::AddEventListener(PluginsSdkMgr::LOGIN_SERVER_CONNECTION,
                                   EventFunc<ZEvent>::FromCallable({0xC0, 1}, [this](ZEvent&) {
                                     logins.push_back(wrapper ? wrapper->ReqSDKHttpLogin() : SdkForm{});
                                   }));
  }
  std::string SettingsText() override {
    return R"({"device": {"id": "dev-42"}, "app": {"productName": "Wavefall"},
               "channels": {"miquwan": {"productCode": "MQ00001"}}})";
  }

  // The channel of that key on, with a fixed pay notification endpoint; its host calls start from here.
  ChannelWrapper* Start(const std::string& key, const std::string& sdkinfo = "C|X|Y", bool sdkLogin = true) {
    wrapper = Channel<ChannelWrapper>(key, sdkinfo, sdkLogin);
    VersionMgr::Instance().currentVS->paycburl = kPayCallback;
    host->ClearCalls();
    return wrapper;
  }

  // The host's calls since the last read, rendered.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& call : host->calls()) {
      std::string text = call.name + "(";
      for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) text += ",";
        text += call.args[i].kind() == wf::ValueKind::Int ? "#" + call.args[i].ToText() : call.args[i].ToText();
      }
      out.push_back(text + ")");
    }
    host->ClearCalls();
    return out;
  }

  // "cmdID" "6007" followed by the pairs; checkID and userType are "dev-42" and "3" here.
  static SdkForm Form(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    SdkForm form{{"cmdID", "6007"}};
    for (const auto& pair : pairs) form.push_back(pair);
    return form;
  }

  // A fresh game, for a table of channels in one test.
  void Fresh() {
    TearDown();
    SetUp();
  }
  static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 30))); }
  // A level is loading: a logout from here drops its callback and cancels every delayed call.
  static void InGame() { KRN::SceneMgr()->isloading = true; }
  static void AtLogin() { KRN::SceneMgr()->isloading = false; }

  ChannelWrapper* wrapper = nullptr;
  std::vector<SdkForm> logins;
};

}  // namespace game::testing
