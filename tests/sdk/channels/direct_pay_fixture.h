// The direct-pay, overseas and YiJie channels against the recording host: the settings their editions carry,
// and the instance calls on the host activity as (method, texts) in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "channel_fixture.h"

namespace game::testing {

struct JavaCall {
  std::string method;
  std::vector<std::string> args;
  bool operator==(const JavaCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const JavaCall& call) {
  out << call.method << "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << '"' << call.args[i] << '"';
  return out << ")";
}

class DirectPayTest : public ChannelTest {
 protected:
  // Tables of channels start a fresh game per row: the counters start again with it.
  void SetUp() override {
    ChannelTest::SetUp();
    paySuccesses = payFails = 0;
  }
  std::string SettingsText() override {
    return R"({"device": {"id": "dev-42"}, "app": {"productName": "Wavefall"},
               "channels": {"taiqi": {"gameName": "Wave", "vendorName": "Falls Ltd"},
                            "uc": {"paySignKey": "0123456789abcdef0123456789abcdef"},
                            "yijie": {"library": ")" WF_YIJIE_STUB R"("}}})";
  }
  // The activity's calls since the last look, every argument a text (a channel that sent an int would fail here).
  std::vector<JavaCall> TakeCalls() {
    std::vector<JavaCall> out;
    for (const auto& call : host->calls()) {
      if (call.kind != app::DesktopHost::CallKind::Instance) continue;
      JavaCall c{call.name, {}};
      for (const auto& arg : call.args) {
        EXPECT_EQ(arg.kind(), wf::ValueKind::Text) << call.name;
        c.args.push_back(arg.ToText());
      }
      out.push_back(std::move(c));
    }
    host->ClearCalls();
    return out;
  }
  static std::string Notify() { return Url("/notify/@pay"); }
};

}  // namespace game::testing
