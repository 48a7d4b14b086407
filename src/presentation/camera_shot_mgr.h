// The player of scripted camera shots inside a fight. While a shot runs, units, AI, effects and the HUD switch to
// their cut-scene behaviour.
#pragma once

#include <cstdint>

#include "platform/base/object.h"

namespace game {

class CombatEntity;

class CameraShotMgr : public wf::Object {
 public:
  static CameraShotMgr& Instance();
  // One parsed step of a shot (camera_shot_vo.h).
  struct CameraShotVO;
  // The id of the first step row of shot `cameraShotId` of checkpoint `mapId`.
  static std::int32_t GetCameraShotId(std::int32_t mapId, std::int32_t cameraShotId);

  bool isCameraShotRunning = false;  // from a shot's opening to its closing

  // Whether the current skill step waits for this effect on this source (the unit's transform id).
  bool isCameraShotSkillFit(std::int32_t effid, std::int32_t scrid) const;

  wf::Ref<CombatEntity> curSkillEntity;  // the unit whose skill the current step shows
  std::int32_t curEffectid = 0;          // the effect that step waits for
};

}  // namespace game
