#include "startup/startup_links.h"

#include "core/edebug.h"
#include "platform/base/application.h"

namespace game {

StartupLinks& StartupLinks::Instance() { return wf::Lazy<StartupLinks>(); }

bool StartupLinks::Check(bool present, const char* what) {
  if (present) return true;
  if (Instance().reported_.insert(what).second)
    EDebug::LogError(std::string("start-up: nothing provides ") + what + "; start-up waits here");
  return false;
}

}  // namespace game
