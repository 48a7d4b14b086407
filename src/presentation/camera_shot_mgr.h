// The player of scripted camera shots inside a fight. While a shot runs, units, AI, effects and the HUD switch to
// their cut-scene behaviour.
#pragma once

#include "platform/base/object.h"

namespace game {

class CameraShotMgr : public wf::Object {
 public:
  static CameraShotMgr& Instance();
  bool isCameraShotRunning = false;  // from a shot's opening to its closing
};

}  // namespace game
