// The main-thread queue: any thread posts a callback; the every-frame list runs the queue on the main thread once a
// frame, under its lock. A callback that throws ends that frame's pass; those behind it run in the next.
#pragma once

#include <functional>

#include "core/update_list.h"

namespace game {

class WaitMainThread : public IZUpdate {
 public:
  // Any thread: appends under the lock and returns at once.
  static void Wait(std::function<void()> callback);
  // On the main thread, before any worker can post: lists the queue with the every-frame list.
  static void Setup();
  // The pass: every callback queued, also those posted by callbacks during it.
  void ZUpdate() override;
  // Queued and not yet run.
  static std::size_t QueuedCount();
};

}  // namespace game
