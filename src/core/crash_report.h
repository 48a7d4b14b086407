// The crash-report service: an exception by name, reason and stack. The default sends nothing; a channel's
// reporting plug-in puts its own in place.
#pragma once

#include <string>

namespace game {

class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void ReportException(const std::string& name, const std::string& reason, const std::string& stack) {
    (void)name;
    (void)reason;
    (void)stack;
  }
};

}  // namespace game
