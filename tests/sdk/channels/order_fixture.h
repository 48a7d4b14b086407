// The order-server family against the recording host and the dev server's order endpoint.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "channel_fixture.h"
#include "core/behaviour_util.h"
#include "core/krn.h"
#include "sdk/channels/server_order/order_server_wrapper.h"

namespace game::testing {

using Form = std::vector<std::pair<std::string, std::string>>;

class OrderTest : public ChannelTest {
 protected:
  static constexpr const char* kOrderPath = "/order/@pay";

  void SetUp() override {
    ChannelTest::SetUp();
    PathUtil::slots().LOGIN_URL = Url("/login?");
    ordersBefore = Requests(kOrderPath).size();
    for (const char* ev : {PluginsSdkMgr::SDKLOGINSUCCESS, PluginsSdkMgr::SDKLOGINERROR})
      ZEventCenter::AddEventListener(ev, EventFunc<ZEvent>::Bind<&OrderTest::OnLoginAnswer>(this));
  }
  std::string SettingsText() override {
    return R"({"device": {"id": "dev-42"}, "app": {"productName": "Wavefall"},
               "channels": {"kuaishou": {"merchantName": "Merchant", "appId": "ks-app"}}})";
  }
  // Sends the login message and waits for the game's HTTP login that it starts to be answered.
  bool LogIn(const std::string& message, const char* callback = "OnLoginSuccess") {
    int before = loginAnswers;
    Callback(callback, message);
    return RunUntil([&] { return loginAnswers > before; });
  }
  // The order forms posted since the test began.
  std::vector<Form> OrderForms() const {
    std::vector<Form> out;
    auto all = Requests(kOrderPath);
    for (std::size_t i = ordersBefore; i < all.size(); ++i) {
      Form form;
      for (const auto& pair : all[i]["form"]) form.emplace_back(pair[0], pair[1]);
      out.push_back(std::move(form));
    }
    return out;
  }
  // Frames until the wrapper holds no order request.
  bool Settle(OrderServerWrapper* wrapper) {
    return RunUntil([&] { return !wrapper->payInfo; });
  }
  // The texts of every Java call in order, the method first.
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : host->calls()) {
      std::vector<std::string> texts{call.name};
      for (const auto& arg : call.args) texts.push_back(arg.ToText());
      out.push_back(std::move(texts));
    }
    return out;
  }
  static void ReplyWith(const std::string& answersJson) { Answers(R"({"/order/@pay": )" + answersJson + "}"); }

  std::size_t ordersBefore = 0;
  int loginAnswers = 0;

 private:
  void OnLoginAnswer(ZEvent&) { ++loginAnswers; }
};

}  // namespace game::testing
