// The drop pickups of the current fight.
#pragma once

namespace game {

class EnemyDropMgr {
 public:
  static EnemyDropMgr& Instance();
  void Clear();
  void ClearDrop();
};

}  // namespace game
