// The fight-point slots: stand places handed out around targets, so that attackers closing in on one unit spread
// over a ring instead of standing on top of each other. Also answers straight-line walkability for pushes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "fight/entity_list.h"
#include "platform/base/maths.h"

namespace game {

class AngleEntity;

class TargetMgr {
 public:
  static constexpr const char* FINDTARGET = "FINDTARGET";

  using AngleList = std::vector<std::shared_ptr<AngleEntity>>;

  struct FightPoint {
    wf::Vector3 mNormalize{0, 0, 0};
    wf::Vector3 targerPos{0, 0, 0};
    std::map<std::int32_t, AngleList> nearAngerDic;
    std::map<std::int32_t, AngleList> farAngerDic;
  };

  static TargetMgr& instance();
  // Kept static for the fight driver, which calls it at set-up.
  static void Init();

  wf::Vector3 CheckTargetPosition(CombatEntity& launchEntity, float distance, float EndToTargetMinDis);
  void ClearTargetFightPoint(const EntityRef& entity);
  std::shared_ptr<FightPoint> GetTargetPoint(const EntityRef& entity) const;
  // Forgets every fight point; the fight scene is being left and its units with it.
  void Clear();

  static bool isConnect(wf::Vector3 startPoint, wf::Vector3 endPoint);
  static wf::Vector3 GetTargetPointInConnect(wf::Vector3 startPoint, wf::Vector3 endPoint);
  // Makes the march-point objects of the fight's level under one holder.
  static void CreateMapPathPoints();
  static wf::Vector3 FromAndToCenterlinePoint(wf::Vector3 form, wf::Vector3 to, float distance);

  std::shared_ptr<FightPoint> AddFightPoint(CombatEntity& launchEntity, std::int32_t nearcount, std::int32_t farcount);
  static AngleList AddAngleEntity(std::int32_t count);
  static float GetAngle(std::int32_t count);

  // Keyed by the target's handle; a handle compares by identity, so a destroyed target's entry stays findable
  // until it is cleared.
  std::vector<std::pair<EntityRef, std::shared_ptr<FightPoint>>> targetFightPointDic;

 private:
  std::shared_ptr<FightPoint>* Find(const EntityRef& entity);
};

}  // namespace game
