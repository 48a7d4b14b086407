// A channel wrapper on "sdks" against the recording desktop host: its switch on, the manager initialised, and the
// game's events and the host's callbacks at hand. What the wrapper asked of the host is in host->calls().
#pragma once

#include <string>
#include <vector>

#include "core/event_bus.h"
#include "sdk/sdk_fixture.h"

namespace game::testing {

class ChannelTest : public SdkTest {
 protected:
  // Switches on the channel of that key (alone), sets the edition's `sdk` to its value and `isSdkLogin` as given,
  // and initialises the manager; gives the wrapper.
  template <class T>
  T* Channel(const std::string& key, const std::string& sdkinfo = "", bool sdkLogin = true) {
    auto row = RowOfKey(key);
    EXPECT_TRUE(row.has_value()) << key;
    Edition(row ? PluginRows()[*row].value : 0, sdkinfo);
    VersionMgr::Instance().isSdkLogin = sdkLogin;
    Switches(R"({")" + key + R"(": 1})");
    PluginsSdkMgr::Instance().Init();
    T* wrapper = PluginsSdkMgr::Instance().Plugin<T>(key);
    EXPECT_NE(wrapper, nullptr) << key;
    return wrapper;
  }

  // The standard purchase and role: every slot a distinct text, so a swapped argument shows.
  static std::vector<std::string> PaySlots() {
    return {"6", "ord-1", "Gems", "3", "r1", "Ann", "10", "s1", "S1", "gem_pack", "Guild", "2", "5", "oid", "60"};
  }
  static std::vector<std::string> RoleSlots() {
    return {"r1",    "Ann", "10", "s1",  "S1",   "1700000000", "1700000100", "99", "2",
            "Guild", "hi",  "g7", "500", "1234", "u9",         "[]",         "tok"};
  }
  static void Raise(const char* event, const std::vector<std::string>& slots) {
    auto args = std::make_shared<wf::ValueArray>();
    for (const auto& text : slots) args->emplace_back(text);
    ZEventCenter::DispatchEvent(ZEvent(event, args));
  }
  static void Pay(const std::vector<std::string>& slots = PaySlots()) { Raise(PluginsSdkMgr::USERPAY, slots); }
  static void Role(const char* event, const std::vector<std::string>& slots = RoleSlots()) { Raise(event, slots); }

  // A host callback to "sdks", delivered between frames as the host's messages are.
  void Callback(const std::string& method, const std::string& text = "") {
    host->Send("sdks", method, text);
    Frames(1);
  }
  // The texts of each call of that Java method, in order.
  std::vector<std::vector<std::string>> CallArgs(const std::string& method) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : host->CallsOf(method)) {
      std::vector<std::string> texts;
      for (const auto& arg : call.args) texts.push_back(arg.ToText());
      out.push_back(std::move(texts));
    }
    return out;
  }
  // How often the pay result events were raised since the fixture began.
  int paySuccesses = 0, payFails = 0;

  void SetUp() override {
    SdkTest::SetUp();
    ZEventCenter::AddEventListener(PluginsSdkMgr::PAY_SUCCESS, EventFunc<ZEvent>::Bind<&ChannelTest::OnPaid>(this));
    ZEventCenter::AddEventListener(PluginsSdkMgr::PAY_FAIL, EventFunc<ZEvent>::Bind<&ChannelTest::OnPayFailed>(this));
  }

 private:
  void OnPaid(ZEvent&) { ++paySuccesses; }
  void OnPayFailed(ZEvent&) { ++payFails; }
};

}  // namespace game::testing
