// The fight recorder and player.
#pragma once

#include "platform/base/object.h"

namespace game {

class ReplayMgr : public wf::Object {
 public:
  static ReplayMgr& Instance();
  // Switches the recorder on for the fight being set up.
  void StartREC();
  // Restarts the replay clock: recording or playback of the fight's events starts now.
  void ResetREC();
  bool IsPlayREC() const { return isPlayREC; }

  bool isREC = false;
  bool isPlayREC = false;
  float recStartTime = 0;  // real time of the last restart
};

}  // namespace game
