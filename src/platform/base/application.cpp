#include "platform/base/application.h"

namespace wf {

namespace {
Application* g_current = nullptr;  // made on first use; never a namespace-scope object with a constructor
}

Application& Application::Current() {
  if (!g_current) g_current = new Application();
  return *g_current;
}

void Application::Reset() {
  if (!g_current) return;
  Application& app = *g_current;
  ++generation_;  // lazy state asked for while it is torn down is not remembered past the end
  // Reverse order of creation; an entry's destructor may still read state made before it.
  while (!app.entries_.empty()) {
    Entry entry = app.entries_.back();
    app.entries_.pop_back();
    for (auto it = app.index_.begin(); it != app.index_.end(); ++it)
      if (it->second == app.entries_.size()) {
        app.index_.erase(it);
        break;
      }
    entry.destroy();
  }
  ++generation_;
  // The hooks stay: they belong to process-wide parts (the log) that outlive every game.
  auto hooks = app.resetHooks_;
  for (auto& hook : hooks) hook();
}

}  // namespace wf
