// Combat effects by effect id, pooled, with the lists of effects that follow each source unit.
#pragma once

#include "platform/base/object.h"

namespace game {

class EffectMgr : public wf::Object {
 public:
  static EffectMgr& Instance();
  // Stops and clears every pooled effect instance and all per-source lists.
  void Clear();
};

}  // namespace game
