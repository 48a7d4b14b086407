// A fresh game for each test: all lazy state goes at the start and the end, the clock steps 1/30 s a frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/scene/scene.h"

namespace wf::testing {

class FreshGame : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    Clock::Instance().SetFixedStep(1.0f / 30);
  }
  void TearDown() override { Application::Reset(); }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) SceneWorld::Instance().Tick(0);
  }
};

// Collects application log lines for a test.
struct LogLines {
  struct Line {
    std::string message;
    LogType type;
  };
  std::vector<Line> lines;
  LogLines() {
    AppLog::Instance().AddHook(AppLog::Hook::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1},
                                                          [this](const std::string& m, const std::string&, LogType t) {
                                                            lines.push_back({m, t});
                                                          }));
  }
  ~LogLines() {
    AppLog::Instance().RemoveHook(AppLog::Hook::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1},
                                                             [](const std::string&, const std::string&, LogType) {}));
  }
  bool Has(const std::string& part) const {
    for (auto& l : lines)
      if (l.message.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace wf::testing
