// The game's log file as a test reads it: a fresh writable folder per test and the lines written so far.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/edebug.h"
#include "core/log_writer.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace game::testing {

struct GameLog {
  std::string root;
  GameLog() {
    // The process id keeps runs of the same test from other checkouts on this machine out of this folder.
    root = ::testing::TempDir() + "wf_log_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    wf::CreateDirectories(root);
    wf::Device::Instance().set_persistentDataPath(root);
  }
  ~GameLog() { std::filesystem::remove_all(root); }
  std::vector<std::string> Lines() const {
    auto text = wf::ReadFile(EDebug::writer().logFilePath()).value_or("");
    return wf::SplitKeepEmpty(text, "\n");
  }
  int Count(const std::string& part) const {
    auto lines = Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
  }
};

}  // namespace game::testing
