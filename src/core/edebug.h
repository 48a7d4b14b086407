// The game's levelled logger. This is the part of it the frame loop, the bus and the timers use; the logger's own
// file, levels and overlay replace these bodies.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/log.h"

namespace game {

class EDebug {
 public:
  static void LogError(std::string_view text) { wf::AppLog::Instance().Info("[ERROR]: " + std::string(text)); }
  static void LogWarning(std::string_view text) { wf::AppLog::Instance().Info("[WARNING]: " + std::string(text)); }
  static void Log(std::string_view text) { wf::AppLog::Instance().Info("[INFO]: " + std::string(text)); }
};

}  // namespace game
