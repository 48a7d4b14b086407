// The fight-point slots: stand places handed out around targets.
#pragma once

namespace game {

class TargetMgr {
 public:
  static void Init();
};

}  // namespace game
