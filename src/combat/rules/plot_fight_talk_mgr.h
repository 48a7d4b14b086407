// A unit's fight talk: its talk bubbles on fight events.
#pragma once

#include "platform/base/object.h"

namespace game {

class CombatEntity;

class PlotFightTalkMgr {
 public:
  explicit PlotFightTalkMgr(CombatEntity* owner);
  ~PlotFightTalkMgr();

  wf::Ref<CombatEntity> entity;
  void Clear();
};

}  // namespace game
