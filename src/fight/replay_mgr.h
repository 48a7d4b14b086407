// The fight recorder and player, made on first read. Start-up makes it before the script layer starts; the
// recording itself waits for the fight flow work.
#pragma once

namespace game {

class ReplayMgr {
 public:
  static ReplayMgr& Instance();
};

}  // namespace game
